/*
 * Writes the inventory parameter block shared by the planar reports, line by line, to the writer.
 * It prints the age class and foliage line, then the caller's heading. Three rows follow, each
 * pairing a fine size class with its transect length, one class of the large pieces and one
 * fuel-composition species. A fourth row holds only the open-ended largest class, and a rule
 * closes the block. Every value is a site text run through the report field helpers.
 */
#include "PlanarParameterBlock.h"

#include "ReportFields.h"

#include <string>

namespace sorrelby::report {

namespace {

// An entry text as a bold number field of n integer digits and d decimals; text that is no number
// is printed as typed.
std::string B(const std::string& text, int n, int d) {
    return FormatReportNumber(ReportValue(text), n, d, false);
}

} // namespace

void WritePlanarParameterBlock(ReportWriter& w, const ReportSiteValues& site, std::string_view heading) {
    w.WriteReportLine("Inventory Parameters:", false);
    w.WriteReportLine("", false);
    w.WriteReportLine("Age Class: " + FormatReportTextWithRoom(site.ageClass, 20, 16) +
                          "Percent Foliage Retained(%): " + FormatReportText(site.foliageRetainedPercent, 5),
                      true);
    w.WriteReportLine("", false);
    w.WriteReportLine(heading, true);

    static const char* const kLabels[] = {"  0^-.24^: ", ".25^- .9^: ", "  1^-2.9^: ", "      3^+: "};
    // Lower edge of each large-piece class: the first starts at 3 and each later one at the
    // previous break, so row 1 reads break 1 to break 2.
    const std::string lowerBreak[] = {"3", site.classBreak[0], site.classBreak[1]};
    // Transect lengths of metric planes keep their decimals (6.56 ft).
    const auto length = [](const std::string& text) { return FormatReportMeasure(ReportValue(text), 3, 2); };
    // Rows 0 to 2 take their species, percent and DBH from the same index as their size class.
    for (int row = 0; row < 3; ++row) {
        w.WriteReportLine(kLabels[row] + length(site.transectLength[row]) + std::string(19, ' ') +
                              B(lowerBreak[row], 2, 0) + "^ - " + B(site.classBreak[row], 2, 0) + "^         " +
                              FormatReportText(site.species[row], 20) + "   " + B(site.speciesPercent[row], 3, 0) +
                              "% " + B(site.speciesDbh[row], 2, 0) + "  Avg DBH (in.)",
                          true);
    }
    // The last row has no species and no upper break: the largest class runs on from the third
    // break.
    w.WriteReportLine(kLabels[3] + length(site.transectLength[3]) + std::string(19, ' ') + B(site.classBreak[2], 2, 0) +
                          "^ + ",
                      true);
    // Bold is switched off before the rule of 100 underscores, drawn with a thick underline.
    w.WriteReportLine("\\b0\\ulth " + std::string(100, '_') + "\\ulth0", true);
}

} // namespace sorrelby::report
