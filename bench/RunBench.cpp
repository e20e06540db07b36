// The window's Calculate beside the command line's run of the same stale inventory, in the
// same process: each pass opens a fresh copy of the file and runs the one core run (checks,
// calculation, save); the window also lays out its grids and draws its charts. The counter
// "ratio" is the window's time over the command line's (target: at most 1.5), "open_ms"
// the window's part before Calculate.
#include "BenchInventory.h"
#include "OffscreenBenchMain.h"
#include "app/HeadlessInventory.h"
#include "app/ui/CalcCommands.h"
#include "app/ui/FileCommands.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramState.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

// Dialogs nobody answers: a run that asks anything is a failed pass.
struct SilentDialogs : app::ui::FileDialogs, app::ui::Asker {
    int asked = 0;
    std::optional<QString> openFile(QWidget*, const Request&) override { return ++asked, std::nullopt; }
    std::optional<QString> saveFile(QWidget*, const Request&) override { return ++asked, std::nullopt; }
    bool askYesNo(QWidget*, const QString&, QMessageBox::Icon, const QString&, QMessageBox::StandardButton) override {
        return ++asked, false;
    }
    bool askKeepOrGiveUp(QWidget*, const QString&, const QString&, const QString&) override { return ++asked, true; }
    void tell(QWidget*, const QString&, QMessageBox::Icon, const QString&) override { ++asked; }
};

// A program folder of the bench's own: the template, lookup and photo databases.
fs::path ProgramFolder() {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("sorrelby-runbench-" + std::to_string(::getpid()));
        fs::create_directories(f);
        for (const char* name : {"MasterInv.Mdb", "LUInvent.mdb", "photo.mdb"})
            fs::copy_file(fs::path(SORRELBY_BUILD_PROGRAM_DIR) / name, f / name, fs::copy_options::overwrite_existing);
        return f;
    }();
    return folder;
}

fs::path FreshCopy(const bench::BenchInventory& inv) {
    const fs::path file = ProgramFolder() / "run.spi";
    fs::copy_file(inv.file, file, fs::copy_options::overwrite_existing);
    return file;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double HeadlessRun(const bench::BenchInventory& inv, benchmark::State& state) {
    const fs::path file = FreshCopy(inv);
    app::MemorySettings settings;
    std::ostringstream err;
    const auto t0 = std::chrono::steady_clock::now();
    app::HeadlessInventory inventory(store::ProgramFiles{ProgramFolder(), ProgramFolder() / "cli" / "W_O_R_K.MDB"},
                                     file, store::InventoryKind::PlanarIntercept, settings, err);
    if (!inventory.open() || inventory.run("") != app::kDone) state.SkipWithError(err.str().c_str());
    return Seconds(std::chrono::steady_clock::now() - t0);
}

void BM_WindowCalculate(benchmark::State& state) {
    const bench::BenchInventory& inv =
        bench::InventoryOf(static_cast<int>(state.range(0)), bench::BenchContents::Inputs);
    fs::create_directories(ProgramFolder() / "cli");
    app::MemorySettings settings;
    app::ui::ProgramState program(ProgramFolder(), settings);
    SilentDialogs dialogs;
    app::ui::MainWindow window(program, {dialogs, dialogs});
    double windowTotal = 0, cliTotal = 0, openTotal = 0;
    for (auto _ : state) {
        program.values.CurrentFile = FreshCopy(inv);
        program.values.InventoryKind = store::InventoryKind::PlanarIntercept;
        const auto t0 = std::chrono::steady_clock::now();
        window.fileCommands().OpenInventory();
        const auto t1 = std::chrono::steady_clock::now();
        window.calcCommands().calculate();
        const double windowSeconds = Seconds(std::chrono::steady_clock::now() - t0);
        openTotal += Seconds(t1 - t0);
        if (dialogs.asked || program.session.resultsStale()) {
            state.SkipWithError("the window's run did not go through");
            break;
        }
        const double cliSeconds = HeadlessRun(inv, state);
        state.SetIterationTime(windowSeconds);
        windowTotal += windowSeconds;
        cliTotal += cliSeconds;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cli_ms"] = cliTotal / n * 1000.0;
    state.counters["open_ms"] = openTotal / n * 1000.0;
    state.counters["ratio"] = windowTotal / cliTotal;
    state.counters["plots"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_WindowCalculate)->Arg(1000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunOffscreenBenchmarks(argc, argv, [] { fs::remove_all(ProgramFolder()); });
}
