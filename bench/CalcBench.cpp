// The planar intercept calculation of a large inventory (plots with four tally lines of
// twenty pieces each), beside a bare pass over the same file in the same run: the same
// rows read with the same statements and the same number of result fields written, in one
// transaction, with no arithmetic. The figures are the calculation's time, the bare pass's
// time and their ratio, at 1,000 and 10,000 plots.
#include "calc/CalculateInventory.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

const char* const kSpecies[] = {"Douglas-fir", "ponderosa pine", "lodgepole pine", "western larch"};

struct Inventory {
    fs::path dir, file, lookup;
    explicit Inventory(int plots) {
        std::string t = (fs::temp_directory_path() / "sorrelby-calcbench-XXXXXX").string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
        dir = t;
        lookup = fs::path(SORRELBY_BUILD_PROGRAM_DIR) / "LUInvent.mdb";
        file = dir / "big.spi";
        auto db = store::Database::open(file, store::OpenMode::Create);
        store::createInventorySchema(db);
        store::Transaction tx(db);
        db.exec("UPDATE InventoryArea SET TrnsLen0_25 = 6, TrnsLen25_1 = 6, TrnsLen1_3 = 12, TrnsLen3 = 35, "
                "LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, AgeClass = 2, Species1 = 202, SpeciesPercent1 = 60, "
                "Species1DBH = 14, Species2 = 122, SpeciesPercent2 = 30, Species2DBH = 18, "
                "NeedlesRetainedPercent = 60");
        auto plot = db.prepare("INSERT INTO Plot (PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, "
                               "DuffDepth1, DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3) "
                               "VALUES (?, ?, 3, 5, 8, 0.4, 2.1, ?, 15, 9)");
        std::string lineSql = "INSERT INTO Material3Plus (PlotID, Species, SpeciesCode";
        for (int i = 1; i <= 20; ++i) lineSql += ", dia" + std::to_string(i);
        lineSql += ") VALUES (?, ?, 0";
        for (int i = 1; i <= 20; ++i) lineSql += ", ?";
        auto line = db.prepare(lineSql + ")");
        for (int p = 1; p <= plots; ++p) {
            plot.bindAll(p, p % 60, 10 + p % 40).run();
            plot.reset();
            const auto id = db.lastInsertId();
            for (int l = 0; l < 4; ++l) {
                line.bind(1, id).bind(2, kSpecies[l]);
                for (int i = 1; i <= 20; ++i) line.bind(2 + i, 3 + (p + l * 7 + i * 5) % 27);
                line.run();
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

Inventory& InventoryOf(int plots) {
    static std::map<int, std::unique_ptr<Inventory>> made;
    auto& slot = made[plots];
    if (!slot) slot = std::make_unique<Inventory>(plots);
    return *slot;
}

std::string Assignments(const char* stem, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += std::string(out.empty() ? "" : ", ") + stem + std::to_string(i) + " = ?";
    return out;
}

// The calculation's reads and writes without its arithmetic: site row, lookup rows, plot
// rows, each plot's lines, then 8 fields per line, 19 per plot and the site's 18 + 39.
void BarePass(store::Database& db, const fs::path& lookupFile) {
    {
        auto lookup = store::Database::open(lookupFile, store::OpenMode::ReadOnly);
        auto st = lookup.prepare("SELECT * FROM Species ORDER BY SortOrder");
        double sink = 0;
        while (st.step()) sink += st.getDouble(st.column("SpGravitySizeCls_4"));
        benchmark::DoNotOptimize(sink);
    }
    store::Transaction tx(db);
    auto site = db.prepare("SELECT rowid, TrnsLen0_25, TrnsLen25_1, TrnsLen1_3, TrnsLen3, LrgeBrk1, LrgeBrk2, LrgeBrk3, "
                           "AgeClass, Species1, Species2, Species3, SpeciesPercent1, SpeciesPercent2, SpeciesPercent3 "
                           "FROM InventoryArea ORDER BY rowid LIMIT 1");
    site.step();
    const auto siteRow = site.getInt(0);
    struct Plot {
        std::int64_t id;
        double v;
    };
    std::vector<Plot> plots;
    {
        auto st = db.prepare("SELECT ID, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, "
                             "DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3, tpaneedles "
                             "FROM Plot ORDER BY rowid");
        while (st.step()) plots.push_back({st.getInt(0), st.getDouble(7)});
    }
    std::string linesSql = "SELECT ID, Species";
    for (int i = 1; i <= 20; ++i) linesSql += ", dia" + std::to_string(i);
    auto lines = db.prepare(linesSql + " FROM Material3Plus WHERE PlotID = ? ORDER BY ID");
    auto updateLine = db.prepare("UPDATE Material3Plus SET " + Assignments("TPABkr", 4, 7) + ", " +
                                 Assignments("CFPABrk", 4, 7) + " WHERE ID = ?");
    auto updatePlot = db.prepare("UPDATE Plot SET " + Assignments("TPABrk", 1, 7) + ", " + Assignments("CFPABrk", 1, 7) +
                                 ", DuffDepthAvg = ?, FuelBedDepthAvg = ?, TotTPA0to3 = ?, TotTPA3Plus = ?, "
                                 "TotTPAPlot = ? WHERE ID = ?");
    std::vector<std::pair<std::int64_t, double>> read;
    for (const Plot& p : plots) {
        read.clear();
        lines.reset();
        lines.bind(1, p.id);
        while (lines.step()) {
            double d = 0;
            for (int i = 0; i < 20; ++i) d += lines.getInt(2 + i);
            benchmark::DoNotOptimize(lines.getText(1));
            read.emplace_back(lines.getInt(0), d);
        }
        for (const auto& [id, d] : read) {
            updateLine.reset();
            for (int f = 1; f <= 8; ++f) updateLine.bind(f, d);
            updateLine.bind(9, id).run();
        }
        updatePlot.reset();
        for (int f = 1; f <= 19; ++f) updatePlot.bind(f, p.v);
        updatePlot.bind(20, p.id).run();
    }
    auto siteUpdate = db.prepare("UPDATE InventoryArea SET " + Assignments("TPABrk", 1, 7) + ", " +
                                 Assignments("CFPABrk", 1, 7) +
                                 ", DuffDepthAvg = ?, FuelBedDepthAvg = ?, tpatotal = ?, CFPATotal = ? WHERE rowid = ?");
    for (int f = 1; f <= 18; ++f) siteUpdate.bind(f, 1.0);
    siteUpdate.bind(19, siteRow).run();
    std::string summary = "UPDATE InventoryArea SET TotTPA0to3 = ?, TotTPA3Plus = ?, tpaneedles = ?";
    for (const char* prefix : {"Std", "Serr", "Perr"}) {
        for (int c = 1; c <= 7; ++c) summary += std::string(", ") + prefix + "TPABrk" + std::to_string(c) + " = ?";
        for (const char* q : {"DuffDepth", "FuelBedDepth", "tottpa0to3", "tottpa3plus", "tottpaPlot"})
            summary += std::string(", ") + prefix + q + " = ?";
    }
    auto summaryUpdate = db.prepare(summary + " WHERE rowid = ?");
    for (int f = 1; f <= 39; ++f) summaryUpdate.bind(f, 1.0);
    summaryUpdate.bind(40, siteRow).run();
    tx.commit();
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_CalculatePlanarIntercept(benchmark::State& state) {
    Inventory& inv = InventoryOf(static_cast<int>(state.range(0)));
    auto db = store::Database::open(inv.file);
    double calcTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const auto outcome = calc::CalculateInventory(db, inv.lookup, store::InventoryKind::PlanarIntercept);
        auto t1 = std::chrono::steady_clock::now();
        if (!outcome.ok) {
            state.SkipWithError(outcome.message.c_str());
            break;
        }
        BarePass(db, inv.lookup);
        auto t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        calcTotal += Seconds(t1 - t0);
        bareTotal += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareTotal / n * 1000.0;
    state.counters["ratio"] = calcTotal / bareTotal;
    state.counters["plots"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_CalculatePlanarIntercept)->Arg(1000)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
