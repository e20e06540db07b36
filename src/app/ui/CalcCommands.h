#pragma once
#include <QObject>

namespace sorrelby::app::ui {

struct ProgramState;
class Asker;
class MainWindow;

// Validation and calculation of the open inventory: the commands "Validate Data" and
// "Calculate Fuel Loadings", CalcLoading (the one place a calculation runs), and bringing
// the results up to date for the commands that show them.
class CalcCommands : public QObject {
    Q_OBJECT
public:
    CalcCommands(ProgramState& state, Asker& asker, MainWindow& window);

    // Checks the inventory and shows the outcome: the "Error Found" box listing every
    // problem, or "Inventory OK" on the status line. True when a problem was found.
    bool ValidateInventory();
    // Saves, calculates and redraws the charts when the results are stale. A calculation
    // that stops or fails shows why and leaves the results marked stale. True when the
    // stored results match the inputs afterwards.
    bool CalcLoading();
    // For commands that show results: validates and calculates when the results are stale.
    // False when the command must stop.
    bool bringResultsUpToDate();

    // Menu and toolbar commands.
    void validate();
    void calculate();

private:
    ProgramState& state_;
    Asker& asker_;
    MainWindow& window_;
    bool warningsTold_ = false; // the run's validation warnings were shown already
};

} // namespace sorrelby::app::ui
