// PDF printouts of a 10,000-plot planar intercept inventory beside its rich-text report in
// the same run: the loading report written as rich text (the baseline), the same report
// written and printed to one PDF, and both graph sets printed to PDF. The counters give each
// file's size. The report's PDF should stay within three times the rich-text time.
#include "BenchInventory.h"
#include "OffscreenBenchMain.h"
#include "report/PlanarLoadingReport.h"
#include "report/ReportSiteValues.h"
#include "report/ui/GraphPrinting.h"
#include "report/ui/ReportPrinting.h"
#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "store/Database.h"

#include <QPainter>
#include <QPrinter>

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

// Each call opens the database read-only and reads the site values again, so every timed pass
// includes that work.
void WriteRtf(const bench::BenchInventory& inv, const fs::path& out) {
    auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
    report::WritePlanarLoadingReport(db, report::ReadReportSiteValues(db), out);
}

// The baseline: only the rich-text report is written, and "bytes" is the size of the last file
// written.
void BM_RtfReport(benchmark::State& state) {
    bench::BenchInventory& inv = bench::InventoryOf(static_cast<int>(state.range(0)));
    const fs::path out = inv.dir / "tmp_rpt.tmp";
    for (auto _ : state) WriteRtf(inv, out);
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}

// Each pass writes the rich text again and then prints that file, so this time contains the work
// of BM_RtfReport; the gap between the two is the cost of printing.
void BM_PdfReport(benchmark::State& state) {
    bench::BenchInventory& inv = bench::InventoryOf(static_cast<int>(state.range(0)));
    const fs::path rtf = inv.dir / "tmp_rpt.tmp", pdf = inv.dir / "report.pdf";
    int pages = 0;
    for (auto _ : state) {
        WriteRtf(inv, rtf);
        // A new printer on each pass writes a whole new PDF over report.pdf.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        const auto result = report::ui::PrintReportFile(printer, rtf, inv.dir / "__TempCM.tmp");
        if (!result.error.isEmpty()) state.SkipWithError(result.error.toStdString().c_str());
        // After the loop, "pages" holds the sheet count from the last pass.
        pages = result.sheets;
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
    state.counters["pages"] = pages;
}

void BM_GraphsPdf(benchmark::State& state) {
    bench::BenchInventory& inv = bench::InventoryOf(static_cast<int>(state.range(0)));
    // A second argument of 0 selects the loading graphs; any other value selects the statistics
    // graphs.
    const auto set = state.range(1) == 0 ? report::ui::GraphSet::Loading : report::ui::GraphSet::Statistics;
    const fs::path pdf = inv.dir / "graphs.pdf";
    for (auto _ : state) {
        auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
        report::ui::ResultChartInputs in;
        in.db = &db;
        // The lambda copies in, and in points at this pass's db; charts is declared after db, so
        // it is destroyed first.
        report::ui::ResultCharts charts([in] { return in; });
        // The three charts are sized before drawAll, so they are laid out at 1040 by 560.
        for (auto* chart : {charts.chtTotal(), charts.chtFines(), charts.chtLarge()}) chart->resize(1040, 560);
        charts.drawAll();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        // With full-page drawing, painter coordinates start at the paper's edge and not at the
        // margins.
        printer.setFullPage(true);
        QPainter painter(&printer);
        report::ui::DrawGraphPages(painter, printer, set, charts, {QStringLiteral("Bench Unit"), QString(), QString()},
                                   true);
        // Ending the painter finishes the PDF before the next pass writes to the same file and
        // before file_size reads it.
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}

BENCHMARK(BM_RtfReport)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfReport)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphsPdf)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

} // namespace

// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another one.
int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv);
}
