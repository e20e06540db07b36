// The planar intercept calculation of a large inventory (plots with four tally lines of
// twenty pieces each), beside a bare pass over the same file in the same run: the same
// records read and the same results written by the store, with no arithmetic. The figures
// are the calculation's time, the bare pass's time and their ratio, at 1,000 and 10,000
// plots. Beside them, what the results tab's Precision page does after each calculation:
// read the stored site results and work out every mean's intervals and plots needed.
#include "BenchInventory.h"
#include "calc/CalculateInventory.h"
#include "report/SitePrecision.h"
#include "store/Database.h"
#include "store/InventoryRecords.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

// The calculation's reads and writes without its arithmetic: the lookup rows, the site,
// plot and tally line records, then a result for every line and plot and the site, written
// as the calculation writes them.
void BarePass(store::Database& db, const fs::path& lookupFile) {
    const auto species = store::ReadSpeciesRows(lookupFile, store::SpeciesColumns::All);
    benchmark::DoNotOptimize(species.data());
    const auto site = store::ReadSiteRecord(db);
    const auto plots = store::ReadPlotRecords(db);
    const auto lines = store::ReadTallyLines(db);
    store::InventoryResults results;
    results.siteRowid = site->rowid;
    for (const auto& line : lines) {
        auto& r = results.lines.emplace_back();
        r.id = line.id;
        r.tpa.fill(line.dia[0].value_or(0));
        r.cfpa.fill(line.dia[1]);
    }
    for (const auto& plot : plots) {
        auto& r = results.plots.emplace_back();
        r.id = plot.id;
        r.total = r.total0to3 = r.total3Plus = plot.count[0].value.value_or(0);
        store::PlotLoadings loads;
        loads.tpa.fill(r.total);
        loads.cfpa.fill(r.total);
        r.loadings = loads;
    }
    results.site.classTpa.fill({1.0, 1.0, 1.0, 1.0});
    results.site.classCfpa.fill(1.0);
    results.site.total0to3 = results.site.total3Plus = results.site.plotTotal = {1.0, 1.0, 1.0, 1.0};
    results.site.duffDepth = results.site.fuelBedDepth = {1.0, 1.0, 1.0, 1.0};
    results.site.needles = results.site.volumeTotal = 1.0;
    store::WriteResults(db, results);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_CalculatePlanarIntercept(benchmark::State& state) {
    const bench::BenchInventory& inv =
        bench::InventoryOf(static_cast<int>(state.range(0)), bench::BenchContents::Inputs);
    const fs::path lookup = fs::path(SORRELBY_BUILD_PROGRAM_DIR) / "LUInvent.mdb";
    auto db = store::Database::open(inv.file);
    double calcTotal = 0, bareTotal = 0, precisionTotal = 0;
    for (auto _ : state) {
        // Each pass starts from a heap handed back to the system, as a calculation in a
        // program that has just opened the inventory does. Otherwise whichever pass runs
        // second reuses the pages the first one freed, and the allocator's trimming rule
        // decides which of the two pays for fresh pages (about a quarter of either pass at
        // 10,000 plots).
        malloc_trim(0);
        auto t0 = std::chrono::steady_clock::now();
        const auto outcome = calc::CalculateInventory(db, lookup, store::InventoryKind::PlanarIntercept);
        auto t1 = std::chrono::steady_clock::now();
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        const auto p0 = std::chrono::steady_clock::now();
        const auto rows = report::SitePrecision(store::ReadSiteResults(db), store::InventoryKind::PlanarIntercept,
                                                report::PrecisionTarget{});
        benchmark::DoNotOptimize(rows.data());
        precisionTotal += Seconds(std::chrono::steady_clock::now() - p0);
        malloc_trim(0);
        auto t2 = std::chrono::steady_clock::now();
        BarePass(db, lookup);
        auto t3 = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        calcTotal += Seconds(t1 - t0);
        bareTotal += Seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTotal / n * 1000.0;
    state.counters["ratio"] = calcTotal / bareTotal;
    state.counters["plots"] = static_cast<double>(state.range(0));
    state.counters["precision_ms"] = precisionTotal / n * 1000.0;
}

BENCHMARK(BM_CalculatePlanarIntercept)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
