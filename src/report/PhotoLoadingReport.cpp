#include "PhotoLoadingReport.h"

#include "ClassLabels.h"
#include "LoadingColumns.h"
#include "ReportFields.h"
#include "ReportNotes.h"
#include "ReportText.h"
#include "ReportWriter.h"
#include "store/InventoryRecords.h"
#include "store/PlotPhotoValues.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

namespace {

std::string B(const std::string& text, int n, int d) {
    return FormatReportNumber(ReportValue(text), n, d, false);
}

// The large wood as the plot table shows it: one column per class of 3 in. and over that
// the inventory's breaks make (none when there is only the one class, or when the plots come
// from several books, whose classes differ), then the 3-inch-plus total of all four classes.
struct LargeColumns {
    LargeClasses classes;
    int shown = 0;
};

LargeColumns largeColumns(const store::SiteResults& site, bool multipleBooks) {
    LargeColumns c{LargeClasses(site.largeBreaks), 0};
    if (!multipleBooks && c.classes.count() > 1) c.shown = c.classes.count();
    return c;
}

// A class bound as the parameter block and the two-break headings print it: bold or plain,
// right-aligned in three characters.
std::string boundField(double inches, bool bold) {
    std::string t = InchesText(inches);
    if (t.size() < 3) t.insert(0, 3 - t.size(), ' ');
    return bold ? "\\b " + t + "\\b0" : t;
}

void writeParameters(ReportWriter& w, const ReportSiteValues& site, const LargeColumns& large) {
    w.WriteReportLine("Inventory Parameters:", false);
    w.WriteReportLine("", false);
    w.WriteReportLine("Age Class: " + FormatReportTextWithRoom(site.ageClass, 20, 17) +
                          "Percent Foliage Retained(%): " + FormatReportText(site.foliageRetainedPercent, 5),
                      true);
    w.WriteReportLine("", false);
    w.WriteReportLine("    3^+ Class Breaks" + std::string(18, ' ') + "0-3^ Fuel Compostion: ", true);
    auto composition = [&](int k) {
        return FormatReportText(site.species[k], 20) + "   " + B(site.speciesPercent[k], 3, 0) + "%    " +
               B(site.speciesDbh[k], 2, 0) + "  Avg DBH";
    };
    // One row per class shown (the one class 3 in. and over when none is), beside the three
    // composition rows.
    const LargeClasses& c = large.classes;
    const int classRows = std::max(large.shown, 1);
    for (int k = 0; k < std::max(classRows, 3); ++k) {
        std::string row = "    ";
        if (k >= classRows) row += std::string(24, ' ');
        else if (large.shown == 0) row += boundField(3, true) + "^ + " + std::string(13, ' ');
        else if (const auto up = c.upper(k))
            row += boundField(c.lower(k), true) + "^ - " + boundField(*up, true) + "^         ";
        else row += boundField(c.lower(k), true) + "^ + " + std::string(13, ' ');
        if (k < 3) row += composition(k);
        w.WriteReportLine(row, true);
    }
    w.WriteReportLine("\\b0\\ulth " + std::string(100, '_') + "\\ulth0", true);
}

// Where the plot table's value columns end: each is seven characters wide and the first
// starts after the plot number and the photo label (25 characters).
constexpr int kLabelColumns = 25;
constexpr int kValueWidth = 7;
// The widest label a line of its own holds.
constexpr std::size_t kLongLabelColumns = 100;

// Headings right-aligned over the value columns, after `prefix`; an empty heading leaves its
// column blank.
std::string alignedHeadings(std::string prefix, const std::vector<std::string>& headings) {
    int at = static_cast<int>(prefix.size());
    for (std::size_t j = 0; j < headings.size(); ++j) {
        if (headings[j].empty()) continue;
        const int end = kLabelColumns + kValueWidth * static_cast<int>(j + 1);
        const int len = static_cast<int>(headings[j].size());
        prefix.append(static_cast<std::size_t>(std::max(1, end - at - len)), ' ');
        prefix += headings[j];
        at = static_cast<int>(prefix.size());
    }
    return prefix;
}

// The plot table's headings, repeated at the top of every page the table continues on.
std::vector<ReportHeadingLine> columnHeadings(const LargeColumns& large) {
    const LargeClasses& c = large.classes;
    if (large.shown == 3) {
        // Two breaks: the layout the report has always had.
        const std::string L1 = boundField(c.lower(1), false) + "^", L2 = boundField(c.lower(2), false) + "^";
        return {{"Plots:", false},
                {std::string(89, ' ') + "Avg.   Avg."},
                {std::string(28, ' ') + "<" + std::string(20, '-') + " Tons Per Acre " + std::string(22, '-') +
                 ">  Duff   Fuelbed"},
                {std::string(28, ' ') + "0^-    .25^-   1^-   Total   " + "3^-" + "  " + L1 + "-" + "  " + " " +
                 "      Total  Total Depth  Depth"},
                {"\\ulth Plot  Photo Series          .24^    .9^    2.9^ 0^-2.9^" + L1 + "   " + L2 + "   " + L2 + "+" +
                 "    3^+   Plot" + " Inches Inches \\ulth0"}};
    }
    std::vector<std::string> top = {"0^-", ".25^-", "1^-", "Total"};
    std::vector<std::string> bottom = {".24^", ".9^", "2.9^", "0^-2.9^"};
    for (int k = 0; k < large.shown; ++k) {
        const auto up = c.upper(k);
        top.push_back(up ? InchesText(c.lower(k)) + "^-" : std::string());
        bottom.push_back(up ? InchesText(*up) + "^" : InchesText(c.lower(k)) + "^+");
    }
    const std::size_t tons = top.size() + 2; // and the 3-inch-plus and plot totals
    top.insert(top.end(), {"Total", "Total", "Depth", "Depth"});
    bottom.insert(bottom.end(), {"3^+", "Plot", "Inches", "Inches"});
    std::vector<std::string> avg(tons, std::string());
    avg.insert(avg.end(), {"Avg.", "Avg."});
    std::vector<std::string> depth = avg;
    depth[tons] = "Duff";
    depth[tons + 1] = "Fuelbed";
    // The tons per acre arrow spans the loading columns.
    const int arrowStart = 28;
    const int arrowWidth = kLabelColumns + kValueWidth * static_cast<int>(tons) - arrowStart;
    const std::string title = " Tons Per Acre ";
    const int dashes = arrowWidth - 2 - static_cast<int>(title.size());
    const std::string arrow = "<" + std::string(static_cast<std::size_t>(dashes / 2), '-') + title +
                              std::string(static_cast<std::size_t>(dashes - dashes / 2), '-') + ">";
    return {{"Plots:", false},
            {alignedHeadings("", avg)},
            {alignedHeadings(std::string(arrowStart, ' ') + arrow, depth)},
            {alignedHeadings("", top)},
            {"\\ulth " + alignedHeadings("Plot  Photo Series", bottom) + " \\ulth0"}};
}

// The label a plot entry names its photo by: the book and the photo, the book only once
// when the photo's own label begins with it ("PPLP-2 5B", not "PPLP-2 PPLP-2 5B").
std::string photoLabel(const store::PlotRecord& p) {
    if (p.bookLabel.empty()) return p.photoLabel;
    if (p.photoLabel.rfind(p.bookLabel + " ", 0) == 0) return p.photoLabel;
    return p.bookLabel + " " + p.photoLabel;
}

// A row's values: the fine classes and their total, the classes shown, the 3-inch-plus total
// of all four classes, the plot total of all seven, the two depths.
std::vector<Num> rowValues(const std::array<Num, 7>& t, int shown, Num total3Plus, Num total, Num duff, Num fuelBed) {
    std::vector<Num> v = {t[0], t[1], t[2], SumOf({t[0], t[1], t[2]})};
    for (int k = 0; k < shown; ++k) v.push_back(t[3 + static_cast<std::size_t>(k)]);
    v.insert(v.end(), {total3Plus, total, duff, fuelBed});
    return v;
}

// Writes one entry per plot, in the order the plots were stored.
void writePlotEntries(ReportWriter& w, const std::vector<store::PlotRecord>& plots, const LargeColumns& large,
                      int& page) {
    for (const store::PlotRecord& p : plots) {
        const std::string label = photoLabel(p);
        const auto& t = p.tpa;
        const std::string values =
            columns(rowValues(t, large.shown, SumOf({t[3], t[4], t[5], t[6]}),
                              SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}), p.duffDepthAvg, p.fuelBedDepthAvg));
        // A label too long for its column gets a line of its own, the values below it; the
        // two lines stay on one page.
        const std::size_t length = ReportCharacters(label).size();
        const bool twoLines = length > 20;
        const std::string head =
            FormatReportNumber(p.numberValue, 2, 0, false) + "   " +
            FormatReportText(label, twoLines ? static_cast<int>(std::min<std::size_t>(length, kLongLabelColumns)) : 20);
        page = w.EnsureRoom(twoLines ? 2 : 1);
        if (twoLines) {
            w.WriteReportLine(head, true);
            w.WriteReportLine(std::string(kLabelColumns, ' ') + values, true);
        } else {
            w.WriteReportLine(head + values, true);
        }
    }
}

void writeStatisticsAndNotes(ReportWriter& w, const store::SiteResults& site, const LargeColumns& large,
                             const std::string& notes, int plots, int& page) {
    const std::vector<std::string> depthsKey = DepthsGivenLines(site, plots);
    // The statistics, their key and the needle lines stay together on one page.
    w.setContinuationHeading({});
    page = w.EnsureRoom(kStatisticsBlockLines + static_cast<int>(depthsKey.size()));
    w.WriteReportLine(" ", false);

    const std::string indent(20, ' ');
    std::array<Num, 7> t;
    for (std::size_t c = 0; c < 7; ++c) t[c] = site.classTpa[c].mean;
    w.WriteReportLine(indent + "Mean:" +
                          columns(rowValues(t, large.shown, SumOf({t[3], t[4], t[5], t[6]}),
                                            SumOf({t[0], t[1], t[2], t[3], t[4], t[5], t[6]}), site.duffDepth.mean,
                                            site.fuelBedDepth.mean)),
                      true);
    for (const StatisticRow& r : StatisticRows(site, 3 + large.shown, plots))
        w.WriteReportLine(indent + r.label + columns(r.values), true);
    w.WriteReportLine(indent + StatisticsKeyLine(plots), true);
    for (const std::string& line : depthsKey) w.WriteReportLine(indent + line, true);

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
    const LargeColumns large = largeColumns(results, store::ReadPhotoSeriesSite(work).inventoryType == "MB");
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPhotoLoadingTitle);
    writeParameters(w, site, large);
    w.WriteHeading(columnHeadings(large));
    writePlotEntries(w, plots, large, page);
    writeStatisticsAndNotes(w, results, large, entries ? entries->notes : std::string(), static_cast<int>(plots.size()),
                            page);
    w.CloseReport(page);
}

} // namespace sorrelby::report
