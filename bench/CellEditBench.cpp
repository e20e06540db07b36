// Editing one cell of the plot grid and taking it back: the edit is a command that keeps
// the cell's old and new value, made and undone through the inventory session, and the
// grid reads back its one row, so neither step may grow with the plot count.
#include "BenchInventory.h"
#include "app/InventorySession.h"
#include "app/ui/GridTableModel.h"
#include "app/ui/InventoryEdits.h"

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
    app::ui::InventoryEdits edits(session);
    app::ui::PlotTableModel model(edits);
    model.reload();
    const QModelIndex cell = model.index(model.rowCount() / 2, model.column(store::PlotField::TrnsSlope));
    const bool undo = state.range(1) != 0;
    // Undone each time, the cell is back at its stored value before every edit.
    const QString stored = model.data(cell, Qt::EditRole).toString();
    const qint64 plot = model.rowId(cell.row());
    int i = 0;
    for (auto _ : state) {
        const QString typed = undo ? (stored == "77" ? "78" : "77") : QString::number(10 + (i++ % 2));
        if (!model.setData(cell, typed)) state.SkipWithError("the edit was refused");
        if (undo) {
            edits.stack().undo();
            model.followRowChanged(plot); // the grid reads the row back, as its notice makes it
        }
    }
    state.counters["plots"] = static_cast<double>(model.rowCount());
}
// Arguments: plots, and whether each edit is undone too.
BENCHMARK(BM_EditPlotCell)
    ->ArgNames({"plots", "undo"})
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Args({100, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
