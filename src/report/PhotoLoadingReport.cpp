#include "PhotoLoadingReport.h"

#include "LoadingColumns.h"
#include "ReportFields.h"
#include "ReportNotes.h"
#include "ReportText.h"
#include "ReportWriter.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

namespace {

std::string B(const std::string& text, int n, int d) { return FormatReportNumber(ReportValue(text), n, d, false); }


std::string textOf(const store::Statement& st, int col) {
    if (col < 0 || st.isNull(col)) return {};
    return st.getText(col);
}

struct BreakLabels {
    std::string L1, L1m, L2, L2p;
};

BreakLabels readBreakLabels(store::Database& work) {
    const auto b = ReadBreakInches(work);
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
    w.WriteHeading(
        {{"Plots:", false},
         {std::string(89, ' ') + "Avg.   Avg."},
         {std::string(28, ' ') + "<" + std::string(20, '-') + " Tons Per Acre " + std::string(22, '-') +
          ">  Duff   Fuelbed"},
         {std::string(28, ' ') + "0^-    .25^-   1^-   Total   " + "3^-" + "  " + b.L1m + "  " + " " +
          "      Total  Total Depth  Depth"},
         {"\\ulth Plot  Photo Series          .24^    .9^    2.9^ 0^-2.9^" + b.L1 + "   " + b.L2 + "   " + b.L2p +
          "    3^+   Plot" + " Inches Inches \\ulth0"}});
}

// Writes one entry per plot; gives back how many.
int writePlotEntries(ReportWriter& w, store::Database& work, int& page) {
    auto st = work.prepare("Select * FROM Plot");
    std::array<int, 6> tpa{};
    int plotNumber = -1, duff = -1, fuelbed = -1, book = -1, photo = -1;
    int plots = 0;
    while (st.step()) {
        if (plots == 0) {
            for (int c = 0; c < 6; ++c) tpa[c] = st.column("TPABrk" + std::to_string(c + 1));
            plotNumber = st.column("PlotNumber");
            duff = st.column("DuffDepthAvg");
            fuelbed = st.column("FuelBedDepthAvg");
            book = st.findColumn("BookLabel");
            photo = st.findColumn("PhotoLabel");
        }
        ++plots;
        const std::string label = textOf(st, book) + " " + textOf(st, photo);
        Num t[6];
        for (int c = 0; c < 6; ++c) t[c] = num(st, tpa[c]);
        const std::string values =
            columns({t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}), t[3], t[4], t[5], SumOf({t[3], t[4], t[5]}),
                     SumOf({t[0], t[1], t[2], t[3], t[4], t[5]}), num(st, duff), num(st, fuelbed)});
        const std::string head =
            FormatReportNumber(st.getValue(plotNumber), 2, 0, false) + "   " + FormatReportText(label, 20);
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
    return plots;
}

void writeStatisticsAndNotes(ReportWriter& w, store::Database& work, int plots, int& page) {
    auto st = work.prepare("Select * FROM InventoryArea");
    const bool row = st.step();
    auto f = [&](const std::string& name) { return row ? num(st, st.findColumn(name)) : Num(); };

    // The statistics, their key and the needle lines stay together on one page.
    w.setContinuationHeading({});
    page = w.EnsureRoom(kStatisticsBlockLines);
    w.WriteReportLine(" ", false);

    const std::string indent(20, ' ');
    Num t[7];
    for (int c = 0; c < 7; ++c) t[c] = f("TPABrk" + std::to_string(c + 1));
    w.WriteReportLine(indent + "Mean:" +
                          columns({t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}), t[3], t[4], t[5],
                                   SumOf({t[3], t[4], t[5], t[6]}), SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}),
                                   f("DuffDepthAvg"), f("FuelBedDepthAvg")}),
                      true);
    for (const StatisticRow& r : StatisticRows(f, 6, plots))
        w.WriteReportLine(indent + r.label + columns(r.values), true);
    w.WriteReportLine(indent + StatisticsKeyLine(plots), true);

    w.WriteReportLine(" ", false);
    const Num needles = f("tpaneedles");
    w.WriteReportLine(std::string(61, ' ') + "Needles(Tons Per Acre):" + "    " + B42(needles), true);
    w.WriteReportLine(std::string(53, ' ') + "Total Area(Mean Tons Per Acre):" + "    " +
                          B42(SumOf({f("tpatotal"), needles})),
                      true);

    WriteReportNotes(w, row ? textOf(st, st.findColumn("Notes")) : std::string());
    page = w.pageNumber();
}

} // namespace

void WritePhotoLoadingReport(store::Database& work, const ReportSiteValues& site,
                             const std::filesystem::path& reportFile) {
    const BreakLabels breaks = readBreakLabels(work);
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPhotoLoadingTitle);
    writeParameters(w, site);
    writeColumnHeadings(w, breaks);
    const int plots = writePlotEntries(w, work, page);
    writeStatisticsAndNotes(w, work, plots, page);
    w.CloseReport(page);
}

} // namespace sorrelby::report
