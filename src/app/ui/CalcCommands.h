#pragma once
#include <QObject>

namespace sorrelby::app {
struct RunChecks;
}

namespace sorrelby::app::ui {

struct ProgramState;
class Asker;
class MainWindow;

// Validation and calculation of the open inventory: the commands "Validate Data" and
// "Calculate Fuel Loadings", and bringing the results up to date for the commands that
// show them. Each calculation is the core's one run (RunInventory): checked once,
// calculated, then saved; this class decides only what the user sees of it. A run that
// takes longer than a second shows its steps in a progress window whose Cancel stops it
// while nothing of it is stored.
class CalcCommands : public QObject {
    Q_OBJECT
public:
    CalcCommands(ProgramState& state, Asker& asker, MainWindow& window);

    // "Validate Data": the checks every front end's Validate makes, the calculation's
    // rehearsal included, shown as showChecks does. True when a problem was found.
    bool ValidateInventory();
    // Shows what the checks found: the "Error Found" box listing every problem and then
    // the warnings, or the warnings in their own box and "Inventory OK" on the status
    // line. True when a problem was found.
    bool showChecks(const RunChecks& checks);
    // For commands that show results: when the results are stale, the run (checked,
    // calculated, saved), with every outcome shown; a calculation that stops shows why and
    // leaves the results stale. False when the command must stop.
    bool bringResultsUpToDate();

    // Menu and toolbar commands.
    void validate();
    void calculate();

    // How long (ms) a run goes before its progress window, with its Cancel, shows.
    void setProgressDelay(int ms) { progressDelay_ = ms; }

private:
    ProgramState& state_;
    Asker& asker_;
    MainWindow& window_;
    int progressDelay_ = 1000;
};

} // namespace sorrelby::app::ui
