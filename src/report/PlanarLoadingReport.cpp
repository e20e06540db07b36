#include "PlanarLoadingReport.h"

#include "LoadingColumns.h"
#include "PlanarParameterBlock.h"
#include "ReportFields.h"
#include "ReportWriter.h"
#include "SpeciesDelineation.h"
#include "store/InventoryRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

namespace {

struct BreakLabels {
    std::string L1, L1m, L2, L2m, L3, L3p;
};

BreakLabels breakLabels(const store::SiteResults& site) {
    const auto b = BreakInches(site);
    return {b[0], b[0] + "-", b[1], b[1] + "-", b[2], b[2] + "+"};
}

// The plot table's headings, repeated at the top of every page the table continues on.
void writeColumnHeadings(ReportWriter& w, const BreakLabels& b) {
    w.WriteHeading(
        {{"Fuel Loading and Depth Results:"},
         {std::string(77, ' ') + "Avg.   Avg."},
         {"        <" + std::string(27, '-') + "Tons Per Acre" + std::string(22, '-') + ">    Duff   Fuelbed"},
         {"        0^-    .25^-   1^-   Total   " + std::string("3^-") + "  " + b.L1m + "  " + b.L2m + "  " + " " +
          "             Plot  Depth  Depth"},
         {"\\ulth Plot    .24^    .9^    2.9^ 0^-2.9^" + b.L1 + "   " + b.L2 + "   " + b.L3 + "   " + b.L3p +
          "    3^+  Total" + " Inches Inches \\ulth0"},
         {"", false}});
}

// Writes one line per plot, in the order the plots were stored.
void writePlotLines(ReportWriter& w, const std::vector<store::PlotRecord>& plots, int& page) {
    std::vector<Num> values(12);
    for (const store::PlotRecord& p : plots) {
        page = w.EnsureRoom(1);
        const auto& t = p.tpa;
        values = {t[0],
                  t[1],
                  t[2],
                  SumOf({t[0], t[1], t[2]}),
                  t[3],
                  t[4],
                  t[5],
                  t[6],
                  SumOf({t[3], t[4], t[5], t[6]}),
                  SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}),
                  p.duffDepthAvg,
                  p.fuelBedDepthAvg};
        w.WriteReportLine(FormatReportNumber(p.numberValue, 2, 0, false) + "   " + columns(values), true);
    }
}

void writeStatistics(ReportWriter& w, const store::SiteResults& site, int plots, int& page) {
    // The statistics, their key, the needle lines and the sound and rotten line stay
    // together on one page.
    w.setContinuationHeading({});
    page = w.EnsureRoom(kStatisticsBlockLines + 1); // and the sound and rotten line
    w.WriteReportLine(" ", false);

    Num t[7];
    for (std::size_t c = 0; c < 7; ++c) t[c] = site.classTpa[c].mean;
    w.WriteReportLine("Mean:" +
                          columns({t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}), t[3], t[4], t[5], t[6],
                                   SumOf({t[3], t[4], t[5], t[6]}), SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}),
                                   site.duffDepth.mean, site.fuelBedDepth.mean}),
                      true);

    for (const StatisticRow& r : StatisticRows(site, 7, plots)) w.WriteReportLine(r.label + columns(r.values), true);
    w.WriteReportLine(StatisticsKeyLine(plots), true);

    w.WriteReportLine(" ", false);
    const Num needles = site.needles;
    w.WriteReportLine(std::string(33, ' ') + "Needle Loading (Tons Per Acre):" + "    " + B42(needles), true);
    w.WriteReportLine(std::string(13, ' ') + "Total Needle and Dead Down Loading (Tons Per Acre):" + "    " +
                          B42(SumOf({site.plotTotal.mean, needles})),
                      true);
    // The 3-inch-plus loading split by the condition of the wood.
    w.WriteReportLine(std::string(22, ' ') + "3^+ Sound: " + B42(site.sound3Plus.mean) +
                          "   Rotten: " + B42(site.rotten3Plus.mean) + "   (Tons Per Acre)",
                      true);
}

// A species, or the total line: the name in a 36-wide field, the four classes of 3 in. and
// larger and their sum.
std::string speciesLine(const std::string& nameField, Num t4, Num t5, Num t6, Num t7) {
    return nameField + "   " + B42(t4) + "     " + B42(t5) + "   " + B42(t6) + "     " + B42(t7) + "   " +
           B42(SumOf({t4, t5, t6, t7}));
}

void writeSpeciesDelineation(ReportWriter& w, const SpeciesDelineation& d, const BreakLabels& b, int& page) {
    // Lines with no species (never chosen, or cleared to blanks) name no species.
    if (d.species.empty()) return;

    // The section's heading never stands alone at the foot of a page: it comes with its
    // first species line.
    page = w.EnsureRoom(7);
    w.WriteReportLine(" ", false);
    w.WriteReportLine("\\ulth " + std::string(99, '_') + " \\ulth0", true);
    w.WriteReportLine("Species Delineation:", false);
    w.WriteReportLine(std::string(37, ' ') + "Tons Per Acre", true);
    w.WriteReportLine(" ", false);
    w.WriteHeading({{"\\ulth " + std::string(40, ' ') + "3^-" + b.L1 + "  " + b.L1m + b.L2 + "  " + b.L2m + b.L3 +
                     "  " + " " + b.L3p + "    Total \\ulth0"}});
    for (const SpeciesLoading& s : d.species) {
        page = w.EnsureRoom(1);
        w.WriteReportLine(speciesLine(FormatReportText(s.species, 36), s.tpa[0], s.tpa[1], s.tpa[2], s.tpa[3]), true);
    }
    page = w.EnsureRoom(2);
    w.WriteReportLine(" ", false);
    const auto& t = d.total;
    w.WriteReportLine(speciesLine(FormatReportText(std::string_view("Total: "), 36), t[0], t[1], t[2], t[3]), true);
    w.setContinuationHeading({});
}

} // namespace

void WritePlanarLoadingReport(store::Database& work, const ReportSiteValues& site,
                              const std::filesystem::path& reportFile) {
    const store::SiteResults results = store::ReadSiteResults(work);
    const std::vector<store::PlotRecord> plots = store::ReadPlotRecords(work);
    const SpeciesDelineation species =
        DelineateSpecies(plots, store::ReadTallyLines(work, store::TallyColumns::Loadings));
    const BreakLabels breaks = breakLabels(results);
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPlanarLoadingTitle);
    WritePlanarParameterBlock(w, site, kLoadingParameterHeading);
    writeColumnHeadings(w, breaks);
    writePlotLines(w, plots, page);
    writeStatistics(w, results, static_cast<int>(plots.size()), page);
    writeSpeciesDelineation(w, species, breaks, page);
    w.CloseReport(page);
}

} // namespace sorrelby::report
