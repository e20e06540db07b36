#pragma once
#include "InventoryExport.h"
#include "calc/SpeciesCoefficients.h"

#include <string>
#include <vector>

// The fuelbed loadings file the consumption models read: a generator line, their header,
// and one row for the site (and one per plot when asked), in tons per acre and inches.
// The wood of 3 in. and more goes into their classes of 3-9, 9-20 and over 20 in., sound
// and rotten.
namespace sorrelby::exchange {

struct ConsumeLoadings {
    std::string text;
    // Columns of the layout the inventory does not measure: written as 0, as the layout
    // expects a number in every column.
    std::vector<std::string> notMeasured;
    // Size classes of a photo series book that do not nest in the layout's classes, each
    // with the class it was written in.
    std::vector<std::string> unsplit;
};

// The layout's columns an inventory of `kind` does not measure: written as 0.
std::vector<std::string> ConsumeColumnsNotMeasured(store::InventoryKind kind);

// `species` is the lookup's coefficients the inventory is calculated with: a planar
// intercept inventory's pieces are split by their own diameters with the calculation's own
// formula. `generatorVersion` and `dateCreated` (MM/DD/YYYY) go into the first line.
// Throws what the calculation throws.
ConsumeLoadings MakeConsumeLoadings(const ExportInputs& in, const calc::SpeciesCoefficients& species, bool perPlot,
                                    const std::string& generatorVersion, const std::string& dateCreated);

} // namespace sorrelby::exchange
