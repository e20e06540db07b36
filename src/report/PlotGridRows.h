#pragma once
#include "store/Database.h"

#include <array>
#include <string>
#include <vector>

namespace sorrelby::report {

// One row of the plot grid of a planar intercept inventory as displayed: the texts of its
// columns 1 to 10 (plot number, slope, fuelbed depths 1 to 3, duff depths 1 and 2, particle
// counts 0-.24, .25-.9 and 1-2.9 in.).
using PlotGridRow = std::array<std::string, 10>;

// The plot grid's rows as the grid reads them, in its order (by plot number) and formatted
// as it shows them: "General Number" for all but the duff depths, which show one decimal;
// an empty field gives an empty text.
std::vector<PlotGridRow> ReadPlotGridRows(store::Database& db);

} // namespace sorrelby::report
