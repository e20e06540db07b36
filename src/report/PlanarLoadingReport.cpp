#include "PlanarLoadingReport.h"

#include "PlanarParameterBlock.h"
#include "LoadingColumns.h"
#include "ReportFields.h"
#include "ReportWriter.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

namespace {



struct BreakLabels {
    std::string L1, L1m, L2, L2m, L3, L3p;
};

BreakLabels readBreakLabels(store::Database& work) {
    const auto b = ReadBreakInches(work);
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

// Writes one line per plot; gives back how many.
int writePlotLines(ReportWriter& w, store::Database& work, int& page) {
    auto st = work.prepare("Select * FROM Plot");
    std::array<int, 7> tpa{};
    int plotNumber = -1, duff = -1, fuelbed = -1;
    int plots = 0;
    std::vector<Num> values(12);
    while (st.step()) {
        if (plots == 0) {
            for (int c = 0; c < 7; ++c) tpa[c] = st.column("TPABrk" + std::to_string(c + 1));
            plotNumber = st.column("PlotNumber");
            duff = st.column("DuffDepthAvg");
            fuelbed = st.column("FuelBedDepthAvg");
        }
        ++plots;
        page = w.EnsureRoom(1);
        Num t[7];
        for (int c = 0; c < 7; ++c) t[c] = num(st, tpa[c]);
        values = {t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}),
                  t[3], t[4], t[5], t[6],
                  SumOf({t[3], t[4], t[5], t[6]}), SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}),
                  num(st, duff), num(st, fuelbed)};
        w.WriteReportLine(FormatReportNumber(st.getValue(plotNumber), 2, 0, false) + "   " + columns(values), true);
    }
    return plots;
}

void writeStatistics(ReportWriter& w, store::Database& work, int plots, int& page) {
    auto st = work.prepare("Select * FROM InventoryArea");
    const bool row = st.step();
    auto f = [&](const std::string& name) { return row ? num(st, name.c_str()) : Num(); };

    // The statistics, their key, the needle lines and the sound and rotten line stay
    // together on one page.
    w.setContinuationHeading({});
    page = w.EnsureRoom(kStatisticsBlockLines + 1); // and the sound and rotten line
    w.WriteReportLine(" ", false);

    Num t[7];
    for (int c = 0; c < 7; ++c) t[c] = f("TPABrk" + std::to_string(c + 1));
    w.WriteReportLine("Mean:" + columns({t[0], t[1], t[2], SumOf({t[0], t[1], t[2]}), t[3], t[4], t[5], t[6],
                                         SumOf({t[3], t[4], t[5], t[6]}),
                                         SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}), f("DuffDepthAvg"),
                                         f("FuelBedDepthAvg")}),
                      true);

    for (const StatisticRow& r : StatisticRows(f, 7, plots)) w.WriteReportLine(r.label + columns(r.values), true);
    w.WriteReportLine(StatisticsKeyLine(plots), true);

    w.WriteReportLine(" ", false);
    const Num needles = f("tpaneedles");
    w.WriteReportLine(std::string(33, ' ') + "Needle Loading (Tons Per Acre):" + "    " + B42(needles), true);
    w.WriteReportLine(std::string(13, ' ') + "Total Needle and Dead Down Loading (Tons Per Acre):" + "    " +
                          B42(SumOf({f("tpatotal"), needles})),
                      true);
    // The 3-inch-plus loading split by the condition of the wood.
    w.WriteReportLine(std::string(22, ' ') + "3^+ Sound: " + B42(f("TPA3PlusSound")) + "   Rotten: " +
                          B42(f("TPA3PlusRotten")) + "   (Tons Per Acre)",
                      true);
}

// A species, or the total line: the name in a 36-wide field, the four classes of 3 in. and
// larger and their sum.
std::string speciesLine(const std::string& nameField, Num t4, Num t5, Num t6, Num t7) {
    return nameField + "   " + B42(t4) + "     " + B42(t5) + "   " + B42(t6) + "     " + B42(t7) + "   " +
           B42(SumOf({t4, t5, t6, t7}));
}

bool blankSpecies(const store::Value& v) {
    const auto* s = std::get_if<std::string>(&v);
    if (s) return s->find_first_not_of(' ') == std::string::npos;
    return std::holds_alternative<std::monostate>(v);
}

void writeSpeciesDelineation(ReportWriter& w, store::Database& work, const BreakLabels& b, int& page) {
    auto st = work.prepare("SELECT Species, Sum(TPABkr4) as [T4], Sum(TPABkr5) as [T5], Sum(TPABkr6) as [T6], "
                           "Sum(TPABkr7) AS [T7] FROM [QryMaterialsOutput] GROUP BY [species];");
    struct Line {
        store::Value species;
        Num t4, t5, t6, t7;
    };
    // Lines with no species (never chosen, or cleared to blanks) name no species.
    std::vector<Line> lines;
    while (st.step()) {
        store::Value species = st.getValue("Species");
        if (blankSpecies(species)) continue;
        lines.push_back({std::move(species), num(st, "T4"), num(st, "T5"), num(st, "T6"), num(st, "T7")});
    }
    if (lines.empty()) return;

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
    for (const Line& l : lines) {
        page = w.EnsureRoom(1);
        w.WriteReportLine(speciesLine(FormatReportText(l.species, 36), l.t4, l.t5, l.t6, l.t7), true);
    }
    page = w.EnsureRoom(2);
    w.WriteReportLine(" ", false);
    auto total = work.prepare("SELECT Sum(TPABkr4) as [T4], Sum(TPABkr5) as [T5], Sum(TPABkr6) as [T6], "
                              "Sum(TPABkr7) AS [T7] FROM [material3plus]");
    Num t4, t5, t6, t7;
    if (total.step()) {
        t4 = num(total, "T4");
        t5 = num(total, "T5");
        t6 = num(total, "T6");
        t7 = num(total, "T7");
    }
    w.WriteReportLine(speciesLine(FormatReportText(std::string_view("Total: "), 36), t4, t5, t6, t7), true);
    w.setContinuationHeading({});
}

} // namespace

void WritePlanarLoadingReport(store::Database& work, const ReportSiteValues& site,
                              const std::filesystem::path& reportFile) {
    const BreakLabels breaks = readBreakLabels(work);
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPlanarLoadingTitle);
    WritePlanarParameterBlock(w, site, kLoadingParameterHeading);
    writeColumnHeadings(w, breaks);
    const int plots = writePlotLines(w, work, page);
    writeStatistics(w, work, plots, page);
    writeSpeciesDelineation(w, work, breaks, page);
    w.CloseReport(page);
}

} // namespace sorrelby::report
