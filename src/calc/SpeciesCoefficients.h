#pragma once
#include "store/CoefficientSets.h"
#include "store/InventoryRecords.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::calc {

// At most this many rows of the lookup table Species are used; later rows are ignored.
inline constexpr int kSpeciesRows = 26;
// The mixed-species row: the unnamed share of the fine fuels, unmatched composition
// species, and the specific gravities of the fine-class volumes.
inline constexpr int kMixedSpeciesRow = 20;

// One row of the lookup table's coefficients. Units: specific gravity is dimensionless;
// a fine-class slot is the whole per-intercept factor (in.² × specific gravity × 11.64).
struct CoefficientRow {
    std::int16_t code = 0;
    std::string name;
    std::array<double, 4> specificGravity{}; // classes 1, 2, 3, then pieces of 3 in. and more
    // Slots 1-3: slash coefficients of classes 1-3; 4-6: natural fuel; 7: needle to branch
    // ratio (loaded, never used). Index 0 is unused so slot numbers read as written.
    std::array<double, 8> slot{};
    // Foliage classes 1 to 12 at indexes 1 to 12 (index 0 unused).
    std::array<double, 13> foliage{};
    // Measured secants (nonhorizontal corrections) of natural fuels, classes 1, 2, 3 and
    // pieces of 3 in. and more; nothing where the row has none.
    std::array<std::optional<double>, 4> secant{};
    // Specific gravity of rotten pieces of 3 in. and more; nothing where the row has none.
    std::optional<double> rottenGravity;
};

// The lookup table's rows 1 to 26 in stored order (Species.SortOrder). The calculation
// refers to rows by number, so the order must be the stored one; unfilled rows are zero.
class SpeciesCoefficients {
public:
    // Row 1 to 26.
    const CoefficientRow& row(int n) const { return rows_.at(static_cast<std::size_t>(n - 1)); }
    CoefficientRow& row(int n) { return rows_.at(static_cast<std::size_t>(n - 1)); }
    // Number of rows the lookup table filled (0 to 26).
    int filledRows() const { return filled_; }
    void setFilledRows(int n) { filled_ = n; }
    // The set's nonhorizontal factors by age class; none: the program's own table
    // (NonHorizontalFactors).
    const std::vector<store::AgeClassRule>& ageClassRules() const { return ageClassRules_; }
    void setAgeClassRules(std::vector<store::AgeClassRule> rules) { ageClassRules_ = std::move(rules); }

private:
    std::array<CoefficientRow, kSpeciesRows> rows_{};
    int filled_ = 0;
    std::vector<store::AgeClassRule> ageClassRules_;
};

// The coefficients of the lookup table's first 26 rows in stored order; later rows are
// ignored. Codes out of the 16-bit range stop the run (CalcStop naming the field).
SpeciesCoefficients SpeciesCoefficientsOf(const std::vector<store::SpeciesRow>& rows);

// Reads the table Species of a lookup database. full: every coefficient (planar
// intercept); otherwise codes and foliage only (the summary of a photo series). Empty
// fields count as 0. Throws store::DbError when the table cannot be read.
SpeciesCoefficients LoadSpeciesCoefficients(store::Database& lookup, bool full);
// Opens the lookup database read-only for the load.
SpeciesCoefficients LoadSpeciesCoefficients(const std::filesystem::path& lookupFile, bool full);

} // namespace sorrelby::calc
