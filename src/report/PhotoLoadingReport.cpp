#include "PhotoLoadingReport.h"

#include "LoadingColumns.h"
#include "ReportFields.h"
#include "ReportNotes.h"
#include "ReportText.h"
#include "ReportWriter.h"
#include "store/InventoryRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

namespace {

std::string B(const std::string& text, int n, int d) {
    return FormatReportNumber(ReportValue(text), n, d, false);
}

struct BreakLabels {
    std::string L1, L1m, L2, L2p;
};

BreakLabels breakLabels(const store::SiteResults& site) {
    const auto b = BreakInches(site);
    return {b[0], b[0] + "-", b[1], b[1] + "+"};
}

void writeParameters(ReportWriter& w, const ReportSiteValues& site) {
    w.WriteReportLine("Inventory Parameters:", false);
    w.WriteReportLine("", false);
    w.WriteReportLine("Age Class: " + FormatReportText(site.ageClass, 20) + std::string(17, ' ') +
                          "Percent Foliage Retained(%): " + FormatReportText(site.foliageRetainedPercent, 5),
                      true);
    w.WriteReportLine("", false);
    w.WriteReportLine("    3^+ Class Breaks" + std::string(18, ' ') + "0-3^ Fuel Compostion: ", true);
    auto composition = [&](int k) {
        return FormatReportText(site.species[k], 20) + "   " + B(site.speciesPercent[k], 3, 0) + "%    " +
               B(site.speciesDbh[k], 2, 0) + "  Avg DBH";
    };
    w.WriteReportLine("    " + B("3", 2, 0) + "^ - " + B(site.classBreak[0], 2, 0) + "^         " + composition(0),
                      true);
    w.WriteReportLine("    " + B(site.classBreak[0], 2, 0) + "^ - " + B(site.classBreak[1], 2, 0) + "^         " +
                          composition(1),
                      true);
    w.WriteReportLine("    " + B(site.classBreak[1], 2, 0) + "^ + " + std::string(13, ' ') + composition(2), true);
    w.WriteReportLine("\\b0\\ulth " + std::string(100, '_') + "\\ulth0", true);
}

// The plot table's headings, repeated at the top of every page the table continues on.
void writeColumnHeadings(ReportWriter& w, const BreakLabels& b) {
    w.WriteHeading({{"Plots:", false},
                    {std::string(89, ' ') + "Avg.   Avg."},
                    {std::string(28, ' ') + "<" + std::string(20, '-') + " Tons Per Acre " + std::string(22, '-') +
                     ">  Duff   Fuelbed"},
                    {std::string(28, ' ') + "0^-    .25^-   1^-   Total   " + "3^-" + "  " + b.L1m + "  " + " " +
                     "      Total  Total Depth  Depth"},
                    {"\\ulth Plot  Photo Series          .24^    .9^    2.9^ 0^-2.9^" + b.L1 + "   " + b.L2 + "   " +
                     b.L2p + "    3^+   Plot" + " Inches Inches \\ulth0"}});
}

// Writes one entry per plot, in the order the plots were stored.
void writePlotEntries(ReportWriter& w, const std::vector<store::PlotRecord>& plots, int& page) {
    for (const store::PlotRecord& p : plots) {
        const std::string label = p.bookLabel + " " + p.photoLabel;
        const auto& t = p.tpa;
        const std::string values =
            columns({t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}), t[3], t[4], t[5], SumOf({t[3], t[4], t[5]}),
                     SumOf({t[0], t[1], t[2], t[3], t[4], t[5]}), p.duffDepthAvg, p.fuelBedDepthAvg});
        const std::string head = FormatReportNumber(p.numberValue, 2, 0, false) + "   " + FormatReportText(label, 20);
        // A label too long for its column gets a line of its own, the values below it; the
        // two lines stay on one page.
        const bool twoLines = ReportCharacters(label).size() > 20;
        page = w.EnsureRoom(twoLines ? 2 : 1);
        if (twoLines) {
            w.WriteReportLine(head, true);
            w.WriteReportLine(std::string(25, ' ') + values, true);
        } else {
            w.WriteReportLine(head + values, true);
        }
    }
}

void writeStatisticsAndNotes(ReportWriter& w, const store::SiteResults& site, const std::string& notes, int plots,
                             int& page) {
    // The statistics, their key and the needle lines stay together on one page.
    w.setContinuationHeading({});
    page = w.EnsureRoom(kStatisticsBlockLines);
    w.WriteReportLine(" ", false);

    const std::string indent(20, ' ');
    Num t[7];
    for (std::size_t c = 0; c < 7; ++c) t[c] = site.classTpa[c].mean;
    w.WriteReportLine(
        indent + "Mean:" +
            columns({t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}), t[3], t[4], t[5], SumOf({t[3], t[4], t[5], t[6]}),
                     SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}), site.duffDepth.mean, site.fuelBedDepth.mean}),
        true);
    for (const StatisticRow& r : StatisticRows(site, 6, plots))
        w.WriteReportLine(indent + r.label + columns(r.values), true);
    w.WriteReportLine(indent + StatisticsKeyLine(plots), true);

    w.WriteReportLine(" ", false);
    const Num needles = site.needles;
    w.WriteReportLine(std::string(61, ' ') + "Needles(Tons Per Acre):" + "    " + B42(needles), true);
    w.WriteReportLine(std::string(53, ' ') + "Total Area(Mean Tons Per Acre):" + "    " +
                          B42(SumOf({site.plotTotal.mean, needles})),
                      true);

    WriteReportNotes(w, notes);
    page = w.pageNumber();
}

} // namespace

void WritePhotoLoadingReport(store::Database& work, const ReportSiteValues& site,
                             const std::filesystem::path& reportFile) {
    const store::SiteResults results = store::ReadSiteResults(work);
    const std::optional<store::SiteRecord> entries = store::ReadSiteRecord(work);
    const std::vector<store::PlotRecord> plots = store::ReadPlotRecords(work);
    const BreakLabels breaks = breakLabels(results);
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPhotoLoadingTitle);
    writeParameters(w, site);
    writeColumnHeadings(w, breaks);
    writePlotEntries(w, plots, page);
    writeStatisticsAndNotes(w, results, entries ? entries->notes : std::string(), static_cast<int>(plots.size()), page);
    w.CloseReport(page);
}

} // namespace sorrelby::report
