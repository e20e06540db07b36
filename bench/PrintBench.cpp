// PDF printouts of a 10,000-plot planar intercept inventory beside its rich-text report in
// the same run: the loading report written as rich text (the baseline), the same report
// written and printed to one PDF, and both graph sets printed to PDF. The counters give each
// file's size. The report's PDF should stay within three times the rich-text time.
#include "report/PlanarLoadingReport.h"
#include "report/ReportSiteValues.h"
#include "report/ui/GraphPrinting.h"
#include "report/ui/ReportPrinting.h"
#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

const char* const kSpecies[] = {"Douglas-fir", "ponderosa pine", "lodgepole pine", "western larch"};

struct Inventory {
    fs::path dir, file;
    explicit Inventory(int plots) {
        std::string t = (fs::temp_directory_path() / "sorrelby-printbench-XXXXXX").string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
        dir = t;
        file = dir / "big.spi";
        auto db = store::Database::open(file, store::OpenMode::Create);
        store::createInventorySchema(db);
        store::Transaction tx(db);
        db.exec("UPDATE InventoryArea SET LocationName = 'Bench Unit', TrnsLen0_25 = 6, TrnsLen25_1 = 6, "
                "TrnsLen1_3 = 12, TrnsLen3 = 35, LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, TPABrk1 = 0.2, "
                "TPABrk2 = 0.5, TPABrk3 = 1.25, TPABrk4 = 1.5, TPABrk5 = 0.4, TPABrk6 = 3.5, TPABrk7 = 1, "
                "StdTPABrk1 = 0.1, SerrTPABrk1 = 0.01, PerrTPABrk1 = 5, tpatotal = 9.5, tpaneedles = 0.4, "
                "DuffDepthAvg = 1.2, FuelBedDepthAvg = 4");
        auto plot = db.prepare("INSERT INTO Plot (PlotNumber, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, "
                               "TPABrk7, DuffDepthAvg, FuelBedDepthAvg) VALUES (?, ?, 0.5, 1.25, ?, 0, 3.5, 1, 1.2, 4)");
        auto line = db.prepare("INSERT INTO Material3Plus (PlotID, Species, TPABkr4, TPABkr5, TPABkr6, TPABkr7) "
                               "VALUES (?, ?, 0.001, 0.002, 0.003, 0.004)");
        for (int p = 1; p <= plots; ++p) {
            plot.bindAll(p % 1000, 0.01 * (p % 50), 0.1 * (p % 30)).run();
            plot.reset();
            const auto id = db.lastInsertId();
            for (const char* s : kSpecies) {
                line.bindAll(id, s).run();
                line.reset();
            }
        }
        tx.commit();
    }
    ~Inventory() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Inventory& inventory(int plots) {
    static std::map<int, std::unique_ptr<Inventory>> made;
    auto& slot = made[plots];
    if (!slot) slot = std::make_unique<Inventory>(plots);
    return *slot;
}

void WriteRtf(Inventory& inv, const fs::path& out) {
    auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
    report::WritePlanarLoadingReport(db, report::ReadReportSiteValues(db), out);
}

void BM_RtfReport(benchmark::State& state) {
    Inventory& inv = inventory(static_cast<int>(state.range(0)));
    const fs::path out = inv.dir / "tmp_rpt.tmp";
    for (auto _ : state) WriteRtf(inv, out);
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}

void BM_PdfReport(benchmark::State& state) {
    Inventory& inv = inventory(static_cast<int>(state.range(0)));
    const fs::path rtf = inv.dir / "tmp_rpt.tmp", pdf = inv.dir / "report.pdf";
    int pages = 0;
    for (auto _ : state) {
        WriteRtf(inv, rtf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        const auto result = report::ui::PrintReportFile(printer, rtf, inv.dir / "__TempCM.tmp");
        if (!result.error.isEmpty()) state.SkipWithError(result.error.toStdString().c_str());
        pages = result.sheets;
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
    state.counters["pages"] = pages;
}

void BM_GraphsPdf(benchmark::State& state) {
    Inventory& inv = inventory(static_cast<int>(state.range(0)));
    const auto set = state.range(1) == 0 ? report::ui::GraphSet::Loading : report::ui::GraphSet::Statistics;
    const fs::path pdf = inv.dir / "graphs.pdf";
    for (auto _ : state) {
        report::ui::ResultChartInputs in;
        in.workFile = inv.file;
        in.breaks = {"6", "9", "20"};
        report::ui::ResultCharts charts([in] { return in; });
        for (auto* chart : {charts.chtTotal(), charts.chtFines(), charts.chtLarge()}) chart->resize(1040, 560);
        charts.drawAll();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        printer.setFullPage(true);
        QPainter painter(&printer);
        report::ui::DrawGraphPages(painter, printer, set, charts, {QStringLiteral("Bench Unit"), QString()}, true);
        painter.end();
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}

BENCHMARK(BM_RtfReport)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfReport)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphsPdf)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
