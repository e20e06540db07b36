#pragma once
#include "store/InventoryRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

// One species of the loading report's species delineation: the loading of classes 4 to 7,
// tons per acre, summed over its tally lines; empty where no line of it has a value.
struct SpeciesLoading {
    std::string species;
    std::array<std::optional<double>, 4> tpa{};
};

struct SpeciesDelineation {
    std::vector<SpeciesLoading> species;
    std::array<std::optional<double>, 4> total{}; // over every tally line
};

// The stored line loadings by species. Only lines of a plot of the inventory that name a
// species count for a species; names that differ only in the case of ASCII letters are one
// species, named as its first line (in the order the lines were made) names it, and the
// species come in that case-blind order. The total takes every line, also those of no
// species and of a plot that is gone. Sums are taken in the order the lines were made.
SpeciesDelineation DelineateSpecies(const std::vector<store::PlotRecord>& plots,
                                    const std::vector<store::TallyLine>& lines);

// The tally lines in the order they were made (by key).
std::vector<const store::TallyLine*> InOrderMade(const std::vector<store::TallyLine>& lines);

// Whether a tally line's species holds anything but blanks: a line never given a species
// holds none, a cleared one blanks.
bool NamesSpecies(const store::TallyLine& line);

} // namespace sorrelby::report
