// Editing one cell of the plot grid: the edit goes through the inventory session, is kept
// for Undo and reads back its one row, so its time must not grow with the plot count.
#include "BenchInventory.h"
#include "app/InventorySession.h"
#include "app/ui/GridTableModel.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

using namespace sorrelby;

namespace {

void BM_EditPlotCell(benchmark::State& state) {
    bench::BenchInventory& inv = bench::InventoryOf(static_cast<int>(state.range(0)));
    app::MemorySettings settings;
    app::ProgramValues values;
    values.files = store::ProgramFiles{SORRELBY_BUILD_PROGRAM_DIR, inv.dir / "W_O_R_K.MDB"};
    values.CurrentFile = inv.file;
    values.InventoryKind = store::InventoryKind::PlanarIntercept;
    app::InventorySession session(values, settings);
    if (!session.openInventory().ok) {
        state.SkipWithError("the inventory did not open");
        return;
    }
    app::ui::PlotTableModel model(session);
    model.reload();
    QUndoStack undo;
    model.setEditRecorder([&undo](QUndoCommand* edit) { undo.push(edit); });
    const QModelIndex cell = model.index(model.rowCount() / 2, model.column(store::PlotField::TrnsSlope));
    int i = 0;
    for (auto _ : state) {
        if (!model.setData(cell, QString::number(10 + (i++ % 2)))) state.SkipWithError("the edit was refused");
    }
    state.counters["plots"] = static_cast<double>(model.rowCount());
}
BENCHMARK(BM_EditPlotCell)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
