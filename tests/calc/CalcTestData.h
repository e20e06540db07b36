#pragma once
#include "TestFolder.h"
#include "store/Database.h"

#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sorrelby::test {

using FieldValues = std::vector<std::pair<std::string, store::Value>>;

// One species row of a made-up lookup table. Slots 1-3 slash, 4-6 natural fuel.
struct SpeciesData {
    int code = 0;
    std::string name;
    std::array<double, 4> gravity{};
    std::array<double, 6> slot{};
    std::array<double, 12> foliage{};
};

// A lookup database written row by row in the given (stored) order.
std::filesystem::path WriteLookup(const std::filesystem::path& file, const std::vector<SpeciesData>& rows);

// A made-up table of `count` rows: row n has code 1000 + n, name "sp<n>", and slot s of
// row n = n + s / 10; row 20 is the mixed row. Foliage column c of every row holds c.
std::vector<SpeciesData> NumberedSpecies(int count);

// A fresh inventory from the build's template in a test folder.
class TestInventory {
public:
    explicit TestInventory(const TestFolder& folder, const std::string& name = "test.spi");
    store::Database& db() { return db_; }
    const std::filesystem::path& path() const { return path_; }

    void SetSite(const FieldValues& fields);
    std::int64_t AddPlot(const FieldValues& fields);
    std::int64_t AddLine(std::int64_t plotId, const std::string& species, std::initializer_list<int> diameters);

    // One field of a row; nothing for NULL.
    std::optional<double> Site(const std::string& field);
    std::optional<double> PlotValue(std::int64_t plotId, const std::string& field);
    std::optional<double> LineValue(std::int64_t lineId, const std::string& field);

private:
    std::filesystem::path path_;
    store::Database db_;
};

} // namespace sorrelby::test
