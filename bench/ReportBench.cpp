// The planar intercept loading report of a large inventory (plots with results and four
// tally lines each), beside a bare pass over the same file in the same run: the same plot
// and species statements stepped through and every value read, with nothing formatted or
// written. The figures are the report's time and the bare pass's time at 1,000 and 10,000
// plots; the report should grow in proportion to the plots.
#include "BenchInventory.h"
#include "report/PlanarLoadingReport.h"
#include "report/ReportSiteValues.h"
#include "store/Database.h"

#include <benchmark/benchmark.h>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

void BM_LoadingReport(benchmark::State& state) {
    bench::BenchInventory& inv = bench::InventoryOf(static_cast<int>(state.range(0)));
    auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
    const auto site = report::ReadReportSiteValues(db);
    const fs::path out = inv.dir / "tmp_rpt.tmp";
    for (auto _ : state) report::WritePlanarLoadingReport(db, site, out);
    state.counters["bytes"] = static_cast<double>(fs::file_size(out));
}

void BM_BarePass(benchmark::State& state) {
    bench::BenchInventory& inv = bench::InventoryOf(static_cast<int>(state.range(0)));
    auto db = store::Database::open(inv.file, store::OpenMode::ReadOnly);
    for (auto _ : state) {
        double sum = 0;
        for (const char* sql :
             {"Select * FROM Plot", "SELECT Species, Sum(TPABkr4) as [T4], Sum(TPABkr5) as [T5], Sum(TPABkr6) as [T6], "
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
