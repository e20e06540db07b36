// The planar intercept loading report of a large inventory (plots with results and four
// tally lines each), beside a bare pass over the same file in the same run: the same plot
// and species statements stepped through and every value read, with nothing formatted or
// written. The figures are the report's time and the bare pass's time at 1,000 and 10,000
// plots; the report should grow in proportion to the plots.
#include "report/PlanarLoadingReport.h"
#include "report/ReportSiteValues.h"
#include "store/Database.h"
#include "store/Schema.h"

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
        std::string t = (fs::temp_directory_path() / "sorrelby-reportbench-XXXXXX").string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
        dir = t;
        file = dir / "big.spi";
        auto db = store::Database::open(file, store::OpenMode::Create);
        store::createInventorySchema(db);
        store::Transaction tx(db);
        db.exec("UPDATE InventoryArea SET LocationName = 'Bench Unit', TrnsLen0_25 = 6, TrnsLen25_1 = 6, "
                "TrnsLen1_3 = 12, TrnsLen3 = 35, LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, TPABrk1 = 0.2, "
                "TPABrk4 = 1.5, StdTPABrk1 = 0.1, tpatotal = 9.5, tpaneedles = 0.4");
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

void BM_LoadingReport(benchmark::State& state) {
    Inventory& inv = inventory(static_cast<int>(state.range(0)));
    auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
    const auto site = report::ReadReportSiteValues(db);
    const fs::path out = inv.dir / "tmp_rpt.tmp";
    for (auto _ : state) report::WritePlanarLoadingReport(db, site, out);
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}

void BM_BarePass(benchmark::State& state) {
    Inventory& inv = inventory(static_cast<int>(state.range(0)));
    auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
    for (auto _ : state) {
        double sum = 0;
        for (const char* sql : {"Select * FROM Plot",
                                "SELECT Species, Sum(TPABkr4) as [T4], Sum(TPABkr5) as [T5], Sum(TPABkr6) as [T6], "
                                "Sum(TPABkr7) AS [T7] FROM [QryMaterialsOutput] GROUP BY [species];"}) {
            auto st = db.prepare(sql);
            while (st.step())
                for (int c = 0; c < st.columnCount(); ++c) sum += st.isNull(c) ? 0.0 : st.getDouble(c);
        }
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_LoadingReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
