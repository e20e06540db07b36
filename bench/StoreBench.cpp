// Opening (copy to the working copy) and saving (atomic, flushed replace) of a 10,000-plot
// inventory, beside a plain copy of the same file in the same run. The figure is the ratio.
#include "store/Database.h"
#include "store/FileCopy.h"
#include "store/Schema.h"
#include "store/WorkingCopy.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace fs = std::filesystem;
using namespace sorrelby::store;

namespace {

// A temporary program folder holding the template and lookup databases and a 10,000-plot inventory
// with four identical tally lines per plot. The inventory is built once and shared by all three
// benchmarks.
struct Fixture {
    fs::path dir;
    fs::path inventory;
    Fixture() {
        std::string t = (fs::temp_directory_path() / "sorrelby-bench-XXXXXX").string();
        dir = ::mkdtemp(t.data());
        for (const char* f : {"MasterInv.Mdb", "LUInvent.mdb"})
            fs::copy_file(fs::path(SORRELBY_BUILD_PROGRAM_DIR) / f, dir / f);
        inventory = dir / "big.spi";
        auto db = Database::open(inventory, OpenMode::Create);
        createInventorySchema(db);
        // All 10,000 plots and 40,000 tally lines go in as one transaction, committed at the end.
        Transaction tx(db);
        auto plot = db.prepare("INSERT INTO Plot (PlotNumber, TrnsSlope, ParticleCount0_25, ParticleCount25_1, "
                               "ParticleCount1_3, FuelBedDepth1, DuffDepth1) VALUES (?, 20, 30, 12, 4, 5, 1.5)");
        auto line = db.prepare("INSERT INTO Material3Plus (PlotID, Species, SpeciesCode, dia1, dia2, dia3, dia4) "
                               "VALUES (?, 'Douglas-fir', 202, 4, 7, 12, 22)");
        for (int p = 1; p <= 10000; ++p) {
            // Only the plot number changes from plot to plot; the slope, counts and depths are
            // literals.
            plot.bind(1, p).run();
            plot.reset();
            const auto id = db.lastInsertId();
            for (int l = 0; l < 4; ++l) {
                // Only PlotID is bound, so each plot's four lines are the same Douglas-fir line.
                line.bind(1, id).run();
                line.reset();
            }
        }
        tx.commit();
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The local static is built on the first call, which comes before the first benchmark's timed
// loop, and it is destroyed at exit.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PlainCopy(benchmark::State& state) {
    auto& f = fixture();
    // overwrite_existing lets each pass replace the copy made by the pass before it.
    for (auto _ : state) fs::copy_file(f.inventory, f.dir / "plain.copy", fs::copy_options::overwrite_existing);
    state.counters["bytes"] = static_cast<double>(fs::file_size(f.inventory));
}

void BM_OpenInventory(benchmark::State& state) {
    auto& f = fixture();
    // The working copy uses f.dir as its program folder, where the template and lookup databases
    // were copied.
    WorkingCopy work(ProgramFiles{f.dir});
    for (auto _ : state) {
        auto r = work.open(f.inventory);
        if (!r.ok) state.SkipWithError(r.message.c_str());
    }
}

void BM_SaveInventory(benchmark::State& state) {
    auto& f = fixture();
    WorkingCopy work(ProgramFiles{f.dir});
    // The inventory is opened once, outside the loop, so only the saves are timed, each one to the
    // same target.
    work.open(f.inventory);
    const fs::path target = f.dir / "saved.spi";
    for (auto _ : state) work.save(target);
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenInventory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInventory)->Unit(benchmark::kMillisecond);
// Prints each benchmark as usual, then the ratios that are the figures of this benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Stores the adjusted real time of each run under its name, e.g. "BM_PlainCopy", after
    // printing as usual.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // operator[] gives 0 for a benchmark that did not run, so without the plain copy no ratios
        // are printed; a missing open or save prints a ratio of 0.
        const double plain = times_["BM_PlainCopy"];
        if (plain <= 0) return;
        std::printf("open / plain copy: %.2f\nsave / plain copy: %.2f (target: under 1.5)\n",
                    times_["BM_OpenInventory"] / plain, times_["BM_SaveInventory"] / plain);
    }

private:
    std::map<std::string, double> times_;
};

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // Passing the reporter in is what makes the two ratios appear after the usual table.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
