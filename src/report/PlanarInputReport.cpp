#include "PlanarInputReport.h"

#include "PlanarParameterBlock.h"
#include "ReportFields.h"
#include "ReportNotes.h"
#include "ReportWriter.h"

#include <array>
#include <string>

namespace sorrelby::report {

namespace {

std::string B(const std::string& text, int n, int d) { return FormatReportNumber(ReportValue(text), n, d, false); }

void writePlotData(ReportWriter& w, const std::vector<PlotGridRow>& rows, int& page) {
    // The headings come with the first plot line, and again on every continuation page.
    page = w.EnsureRoom(rows.empty() ? 3 : 4);
    w.WriteHeading({{"Plot Data:", false},
                    {std::string(19, ' ') + "Fuel Bed Depth (in.)" + std::string(8, ' ') + "Duff Depth (in.)" + "  " +
                     "<" + std::string(6, '-') + "Particle Count" + std::string(5, '-') + ">"},
                    {"\\ulth Plot     Slope      1      2      3              1       2       0-.24^    .25^-.9^   "
                     "1^-2.9^ \\ulth0"}});

    // Spaces before each column and its integer digits and decimals.
    struct Column {
        int gap, n, d;
    };
    static constexpr std::array<Column, 10> kColumns{
        {{0, 3, 0}, {6, 3, 0}, {5, 3, 0}, {4, 3, 0}, {4, 3, 0}, {12, 3, 1}, {5, 3, 1}, {8, 3, 0}, {8, 3, 0}, {7, 3, 0}}};
    std::string line;
    for (const PlotGridRow& row : rows) {
        page = w.EnsureRoom(1);
        line.clear();
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            line.append(kColumns[c].gap, ' ');
            line += B(row[c], kColumns[c].n, kColumns[c].d);
        }
        w.WriteReportLine(line, true);
    }
    w.setContinuationHeading({});
}

bool hasSpecies(const store::Value& v) {
    const auto* s = std::get_if<std::string>(&v);
    // A line never given a species is NULL; a cleared one holds blanks.
    return s && s->find_first_not_of(' ') != std::string::npos;
}

void writeLargeMaterial(ReportWriter& w, store::Database& work, int& page) {
    auto st = work.prepare("Select * FROM Plot INNER JOIN Material3Plus ON Plot.ID = Material3Plus.PlotID");
    int plotNumber = -1, species = -1;
    std::array<int, 20> dia{};
    std::vector<std::string> lines;
    std::string line;
    while (st.step()) {
        if (plotNumber < 0) {
            plotNumber = st.column("PlotNumber");
            species = st.column("Species");
            for (int i = 0; i < 20; ++i) dia[i] = st.column("dia" + std::to_string(i + 1));
        }
        const store::Value name = st.getValue(species);
        if (!hasSpecies(name)) continue;
        line = FormatReportNumber(st.getValue(plotNumber), 3, 0, false) + "   " + FormatReportText(name, 20) + "  ";
        for (int i = 0; i < 20; ++i) {
            if (i) line += ' ';
            line += FormatReportMeasure(st.getValue(dia[i]), 3, 1);
        }
        lines.push_back(line);
    }

    // The section's heading comes with its first line, never alone at the foot of a page.
    page = w.EnsureRoom(lines.empty() ? 4 : 5);
    w.WriteReportLine(" ", false);
    w.WriteReportLine("3^+ Material:", false);
    w.WriteReportLine(" ", false);
    w.WriteHeading({{"\\ulth Plot   Species" + std::string(36, ' ') + "Diameters" + std::string(44, ' ') + ".\\ulth0"}});
    for (const std::string& l : lines) {
        page = w.EnsureRoom(1);
        w.WriteReportLine(l, true);
    }
    w.setContinuationHeading({});
}

std::string readNotes(store::Database& work) {
    auto st = work.prepare("Select * FROM InventoryArea");
    if (!st.step()) return {};
    const int col = st.column("Notes");
    return st.isNull(col) ? std::string() : st.getText(col);
}

} // namespace

void WritePlanarInputReport(store::Database& work, const ReportSiteValues& site,
                            const std::vector<PlotGridRow>& plotRows, const std::filesystem::path& reportFile) {
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPlanarInputTitle);
    WritePlanarParameterBlock(w, site, kInputParameterHeading);
    writePlotData(w, plotRows, page);
    writeLargeMaterial(w, work, page);
    WriteReportNotes(w, readNotes(work));
    w.CloseReport(w.pageNumber());
}

} // namespace sorrelby::report
