#pragma once
#include "ReportFields.h"
#include "store/InventoryRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

// What the two loading reports share: their bold 4.2 loading fields and the rows of
// statistics under the plot lines.
using Num = std::optional<double>;

// A loading or depth as a bold 7-wide field, "###0.00", kept clear of the field before it
// (FormatReportColumn).
std::string B42(Num v);
// Fields side by side, separated by single blanks that end the bold codes.
std::string columns(const std::vector<Num>& values);

// The three class breaks of a planar intercept inventory as the column headings print
// them: those the calculation split the pieces at (PlanarBreaksUsed), right-aligned in
// three characters and followed by the inch mark ("  6^").
std::array<std::string, 3> BreakInches(const store::SiteResults& site);

struct StatisticRow {
    const char* label; // "S.D.:", "S.E.:", "%Err:"
    std::vector<Num> values;
};

// The S.D., S.E. and %Err rows of `site`: classes 1 to 3, their total, classes 4 to
// lastClass, their total, the plot total, duff and fuelbed depth. With fewer than two plots
// the S.E. and %Err rows are blank: one plot says nothing of precision.
std::vector<StatisticRow> StatisticRows(const store::SiteResults& site, int lastClass, int plots);

// The line under the statistics: how many plots they rest on, and what S.E. and %Err are.
std::string StatisticsKeyLine(int plots);

// What the statistics say of the depths when some plots gave none (a photo series book may
// give no depth for a photo, and such a plot is left out of that depth's figures): one line
// naming how many plots each depth is over; none when every plot gave both.
std::vector<std::string> DepthsGivenLines(const store::SiteResults& site, int plots);

// Lines of the statistics block, from the blank line above the means to the total loading
// line: kept together on one page.
inline constexpr int kStatisticsBlockLines = 9;

} // namespace sorrelby::report
