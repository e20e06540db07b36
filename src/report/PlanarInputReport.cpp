/*
 * Writes the planar intercept input report in page order: the header, the parameter block, the
 * plot data table taken from the grid rows, the 3 in. and over material lines from the tally, then
 * the notes. Each section calls EnsureRoom before its lines, so a page break repeats that
 * section's heading. When the section ends it clears the continuation heading, so the next
 * section's pages do not carry it.
 */
#include "PlanarInputReport.h"

#include "PlanarParameterBlock.h"
#include "ReportFields.h"
#include "ReportNotes.h"
#include "ReportWriter.h"
#include "SpeciesDelineation.h"
#include "store/InventoryRecords.h"

#include <array>
#include <string>
#include <unordered_map>

namespace sorrelby::report {

namespace {

std::string B(const std::string& text, int n, int d) {
    return FormatReportNumber(ReportValue(text), n, d, false);
}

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
    // The ten columns read row[0] to row[9] in order. Column 0 is the plot number with no gap
    // before it, and columns 5 and 6, the two duff depths, are the only ones with one decimal.
    static constexpr std::array<Column, 10> kColumns{{{0, 3, 0},
                                                      {6, 3, 0},
                                                      {5, 3, 0},
                                                      {4, 3, 0},
                                                      {4, 3, 0},
                                                      {12, 3, 1},
                                                      {5, 3, 1},
                                                      {8, 3, 0},
                                                      {8, 3, 0},
                                                      {7, 3, 0}}};
    std::string line;
    for (const PlotGridRow& row : rows) {
        page = w.EnsureRoom(1);
        // The buffer is reused for every row instead of building a new string.
        line.clear();
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            line.append(kColumns[c].gap, ' ');
            line += B(row[c], kColumns[c].n, kColumns[c].d);
        }
        w.WriteReportLine(line, true);
    }
    // Without this the plot headings would top the pages of the next section.
    w.setContinuationHeading({});
}

// Each line of a plot of the inventory that names a species, in the order the lines were
// made.
void writeLargeMaterial(ReportWriter& w, const std::vector<store::PlotRecord>& plots,
                        const std::vector<store::TallyLine>& tally, int& page) {
    // The map points into `plots`, so each tally line finds its plot's number without a search.
    std::unordered_map<std::int64_t, const store::PlotRecord*> plotById;
    plotById.reserve(plots.size());
    for (const store::PlotRecord& p : plots) plotById.emplace(p.id, &p);
    // The lines are built first so the room check below knows whether any first line follows the
    // heading.
    std::vector<std::string> lines;
    std::string line;
    for (const store::TallyLine* l : InOrderMade(tally)) {
        const auto plot = plotById.find(l->plotId);
        // A tally line whose plot is not among the stored plots, or which names no species, is
        // left out.
        if (plot == plotById.end() || !NamesSpecies(*l)) continue;
        line = FormatReportNumber(plot->second->numberValue, 3, 0, false) + "   " + FormatReportText(l->species, 20) +
               "  ";
        for (std::size_t i = 0; i < l->dia.size(); ++i) {
            if (i) line += ' ';
            // Diameters stand side by side; the first has the name's gap before it.
            line += FormatReportMeasure(l->dia[i], 3, 1, i > 0);
        }
        lines.push_back(line);
    }

    // The section's heading comes with its first line, never alone at the foot of a page.
    page = w.EnsureRoom(lines.empty() ? 4 : 5);
    w.WriteReportLine(" ", false);
    w.WriteReportLine("3^+ Material:", false);
    w.WriteReportLine(" ", false);
    w.WriteHeading(
        {{"\\ulth Plot   Species" + std::string(36, ' ') + "Diameters" + std::string(44, ' ') + ".\\ulth0"}});
    for (const std::string& l : lines) {
        page = w.EnsureRoom(1);
        w.WriteReportLine(l, true);
    }
    w.setContinuationHeading({});
}

} // namespace

void WritePlanarInputReport(store::Database& work, const ReportSiteValues& site,
                            const std::vector<PlotGridRow>& plotRows, const std::filesystem::path& reportFile) {
    const std::optional<store::SiteRecord> entries = store::ReadSiteRecord(work);
    const std::vector<store::PlotRecord> plots = store::ReadPlotRecords(work);
    const std::vector<store::TallyLine> tally = store::ReadTallyLines(work);
    ReportWriter w(site);
    w.OpenReport(reportFile, 18);
    int page = w.ReportPageHeader(true, kPlanarInputTitle);
    WritePlanarParameterBlock(w, site, kInputParameterHeading);
    writePlotData(w, plotRows, page);
    writeLargeMaterial(w, plots, tally, page);
    WriteReportNotes(w, entries ? entries->notes : std::string());
    // WriteReportNotes may start new pages without updating `page`, so the writer's own page
    // number is passed to CloseReport.
    w.CloseReport(w.pageNumber());
}

} // namespace sorrelby::report
