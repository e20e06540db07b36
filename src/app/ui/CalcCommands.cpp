#include "CalcCommands.h"

#include "BusyCursor.h"
#include "FileCommands.h"
#include "MainWindow.h"
#include "ProgramState.h"
#include "ResultsTab.h"
#include "UserDialogs.h"
#include "app/InventoryRun.h"

#include <QProgressDialog>

#include <optional>

namespace sorrelby::app::ui {

namespace {

QString StepText(RunStep step) {
    switch (step) {
    case RunStep::Checking: return QStringLiteral("Checking the inventory");
    case RunStep::Calculating: return QStringLiteral("Calculating the loadings");
    case RunStep::Writing: return QStringLiteral("Storing the results");
    case RunStep::Making: return QStringLiteral("Writing the output");
    case RunStep::Saving: return QStringLiteral("Saving the inventory");
    }
    return {};
}

} // namespace

CalcCommands::CalcCommands(ProgramState& state, Asker& asker, MainWindow& window)
    : QObject(&window), state_(state), asker_(asker), window_(window) {}

bool CalcCommands::showChecks(const RunChecks& checks) {
    if (!checks.passed()) {
        asker_.tell(&window_, QString::fromStdString(checks.problems + checks.warnings).trimmed(), QMessageBox::Warning,
                    QStringLiteral("Error Found"));
        return true;
    }
    // Warnings stop nothing: told, then the command goes on.
    if (!checks.warnings.empty())
        asker_.tell(&window_, QString::fromStdString(checks.warnings).trimmed(), QMessageBox::Warning,
                    QStringLiteral("Warning"));
    window_.ShowStatus(StatusMode::Information, QStringLiteral("Inventory OK"));
    return false;
}

bool CalcCommands::ValidateInventory() {
    if (!state_.work.isBound()) return true;
    window_.commitPendingEdits();
    BusyCursor busy;
    return showChecks(CheckInventory(state_.session, Rehearsal::Run));
}

bool CalcCommands::bringResultsUpToDate() {
    if (!state_.session.resultsStale()) return true;
    if (!state_.work.isBound()) return false;
    window_.commitPendingEdits();
    std::optional<BusyCursor> busy;
    // Modal: while it runs, nothing else of the program takes input but its Cancel.
    QProgressDialog progress(QStringLiteral("Checking the inventory"), QStringLiteral("Cancel"), 0,
                             static_cast<int>(RunStep::Saving) + 1, &window_);
    progress.setObjectName(QStringLiteral("frmCalculating"));
    progress.setWindowTitle(QStringLiteral("Calculating Loading"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(progressDelay_);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    RunPlan plan;
    plan.progress = [&](RunStep step) {
        progress.setLabelText(StepText(step));
        progress.setValue(static_cast<int>(step));
        return !progress.wasCanceled();
    };
    // What the user typed is saved even when the calculation stops.
    plan.saveWhenStopped = true;
    plan.checked = [&](const RunChecks& checks) {
        showChecks(checks);
        busy.emplace();
        window_.ShowStatus(StatusMode::Information, QStringLiteral("Calculating Loading"));
    };
    // The charts redraw from the session's notice of new results.
    const RunOutcome run = RunInventory(state_.session, plan);
    progress.close();
    busy.reset();
    if (run.stage == RunStage::Cancelled) {
        // Nothing of the run was stored: the results stay stale and Calculate stays offered.
        window_.ShowStatus(StatusMode::Information, QString::fromStdString(run.message));
        return false;
    }
    if (run.stage == RunStage::Invalid) {
        showChecks({run.message, run.warnings});
        return false;
    }
    window_.ShowStatus(StatusMode::Clear, {});
    if (run.stage == RunStage::Stopped) {
        // Nothing of the run was stored: the results stay stale and Calculate stays offered.
        asker_.tell(&window_, QStringLiteral("Error: ") + QString::fromStdString(run.message), QMessageBox::Critical);
        if (run.saveTried) window_.fileCommands().showSaved(run.saved);
        // The charts showed results that these inputs no longer give.
        window_.resultsTab()->clearCharts();
        window_.MarkCalcNeeded();
        return false;
    }
    // The results match the inputs whether or not the save succeeded (it tells its own).
    window_.fileCommands().showSaved(run.saved);
    window_.calcDone();
    return true;
}

void CalcCommands::validate() {
    ValidateInventory();
}

void CalcCommands::calculate() {
    if (!state_.work.isBound()) return;
    window_.commitPendingEdits();
    // Current results: checked and shown, nothing calculated or saved.
    if (!state_.session.resultsStale()) {
        showChecks(CheckInventory(state_.session, Rehearsal::Skip));
        return;
    }
    bringResultsUpToDate();
}

} // namespace sorrelby::app::ui
