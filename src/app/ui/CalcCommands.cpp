#include "CalcCommands.h"

#include "BusyCursor.h"
#include "FileCommands.h"
#include "MainWindow.h"
#include "ProgramState.h"
#include "ResultsTab.h"
#include "UserDialogs.h"
#include "calc/Validation.h"

#include <QScopedValueRollback>

namespace sorrelby::app::ui {

CalcCommands::CalcCommands(ProgramState& state, Asker& asker, MainWindow& window)
    : QObject(&window), state_(state), asker_(asker), window_(window) {}

bool CalcCommands::ValidateInventory() {
    if (!state_.work.isBound()) return true;
    window_.commitPendingEdits();
    std::string problems;
    std::string warnings;
    try {
        const calc::ValidationInput input = state_.session.storedValidationInput();
        problems = state_.session.validate(input);
        warnings = calc::ValidationWarnings(input);
    } catch (const std::exception& e) {
        // The inputs could not be read: the plot count is unknown, which is a problem itself.
        calc::ValidationInput unknown;
        unknown.kind = state_.values.InventoryKind;
        problems = state_.session.validate(unknown) + e.what() + "\r";
    }
    if (!problems.empty()) {
        asker_.tell(&window_,
                    QString::fromStdString(problems + warnings).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed(),
                    QMessageBox::Warning, QStringLiteral("Error Found"));
        return true;
    }
    // Warnings stop nothing: told, then the run goes on.
    if (!warnings.empty() && !warningsTold_)
        asker_.tell(&window_, QString::fromStdString(warnings).trimmed(), QMessageBox::Warning,
                    QStringLiteral("Warning"));
    window_.ShowStatus(StatusMode::Information, QStringLiteral("Inventory OK"));
    return false;
}

bool CalcCommands::CalcLoading() {
    if (!state_.session.resultsStale()) return true;
    {
        // Every run is validated first: its warnings were told already.
        const QScopedValueRollback quiet(warningsTold_, true);
        window_.fileCommands().save();
    }
    if (!state_.work.isBound()) return false;
    calc::CalcOutcome outcome;
    {
        BusyCursor busy;
        window_.ShowStatus(StatusMode::Information, QStringLiteral("Calculating Loading"));
        // The charts redraw from the session's notice of new results.
        outcome = state_.session.calculate();
        window_.ShowStatus(StatusMode::Clear, {});
    }
    if (!outcome.ok) {
        // Nothing of the run was stored: the results stay stale and Calculate stays offered.
        asker_.tell(&window_, QStringLiteral("Error: ") + QString::fromStdString(outcome.message),
                    QMessageBox::Critical);
        // The charts showed results that these inputs no longer give.
        window_.resultsTab()->clearCharts();
        window_.MarkCalcNeeded();
        return false;
    }
    window_.ShowStatus(StatusMode::Clear, {});
    window_.calcDone();
    return true;
}

bool CalcCommands::bringResultsUpToDate() {
    if (!state_.session.resultsStale()) return true;
    if (ValidateInventory()) return false;
    return CalcLoading();
}

void CalcCommands::validate() {
    ValidateInventory();
}

void CalcCommands::calculate() {
    if (!state_.work.isBound()) return;
    window_.commitPendingEdits();
    if (ValidateInventory()) return;
    CalcLoading();
}

} // namespace sorrelby::app::ui
