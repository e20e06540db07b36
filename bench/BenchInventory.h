#pragma once
#include <filesystem>

// The planar intercept inventories the benchmarks share, each in a temporary folder removed
// with it.
namespace sorrelby::bench {

enum class BenchContents {
    // Site results, and plots with results and four tally lines each: what reports and
    // printing read.
    Results,
    // Site inputs, and plots with their measurements and four tally lines of twenty pieces
    // each: what the calculation reads.
    Inputs,
};

struct BenchInventory {
    std::filesystem::path dir, file;
    BenchInventory(int plots, BenchContents contents);
    ~BenchInventory();
    BenchInventory(const BenchInventory&) = delete;
    BenchInventory& operator=(const BenchInventory&) = delete;
};

// The inventory of that many plots, made on first use and kept for the whole run.
BenchInventory& InventoryOf(int plots, BenchContents contents = BenchContents::Results);

} // namespace sorrelby::bench
