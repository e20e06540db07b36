#pragma once
#include <filesystem>

// The planar intercept inventory the report and print benchmarks share: site results, and
// plots with results and four tally lines each, in a temporary folder removed with it.
namespace sorrelby::bench {

struct BenchInventory {
    std::filesystem::path dir, file;
    explicit BenchInventory(int plots);
    ~BenchInventory();
    BenchInventory(const BenchInventory&) = delete;
    BenchInventory& operator=(const BenchInventory&) = delete;
};

// The inventory of that many plots, made on first use and kept for the whole run.
BenchInventory& InventoryOf(int plots);

} // namespace sorrelby::bench
