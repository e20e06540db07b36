#pragma once
#include "InventoryFiles.h"

#include <functional>
#include <string>

namespace sorrelby::app {

class InventorySession;

// What the checks before a calculation found: problems stop a run, warnings do not. Each
// line ends with a line break, problems and warnings in their fixed order.
struct RunChecks {
    std::string problems;
    std::string warnings;
    bool passed() const { return problems.empty(); }
};

// Whether the checks go on to the calculation itself, as far as it goes before storing
// anything: what the Validate command of every front end asks, so that whatever would stop
// a run is found. A run needs no rehearsal: its calculation tells the same stop.
enum class Rehearsal { Skip, Run };

// The checks made before every calculation, of the open inventory's stored inputs (species
// composition, percent total, class breaks, plots, measured values; repeated plot numbers
// as a warning). Inputs that cannot be read are a problem, named with the engine's message.
RunChecks CheckInventory(InventorySession& session, Rehearsal rehearsal);

// How far a run came.
enum class RunStage {
    Done,      // calculated, made and (when asked) saved
    Invalid,   // the checks found problems: nothing was calculated or saved
    Stopped,   // the calculation stopped: nothing of it was stored
    NotMade,   // the front end's product of the results failed: nothing was saved
    NotSaved,  // everything but the save succeeded
    Cancelled, // the front end stopped the run before its results were written
};

// The steps of a run, in their order, as a front end shows its progress.
enum class RunStep {
    Checking,    // the checks before the calculation
    Calculating, // reading the inventory and calculating its results
    Writing,     // writing the results into the working copy
    Making,      // the front end's product of the results
    Saving,      // the working copy into the inventory file
};

struct RunOutcome {
    RunStage stage = RunStage::Done;
    // The problems found, the calculation's stop, or why the product failed.
    std::string message;
    // The checks' warnings, which stop nothing.
    std::string warnings;
    // The save, when one was made (saveTried).
    bool saveTried = false;
    FileResult saved;
};

// What a front end asks of the one run: validate → calculate → make → save.
struct RunPlan {
    // Runs once the checks have passed, before the calculation (the window tells the
    // warnings and shows that it calculates).
    std::function<void(const RunChecks&)> checked;
    // Told as each step begins. False cancels the run while nothing of it is stored, that
    // is up to the writing of the results (RunStage::Cancelled); later it is not asked.
    std::function<bool(RunStep)> progress;
    // The front end's product of the new results (a report, a printout, the printed
    // table), made before they are saved; a std::exception it throws ends the run as
    // NotMade with its message, the file left as it was.
    std::function<void()> make;
    // Save the working copy into the inventory file at the end.
    bool save = true;
    // Save also when the calculation stopped: the window keeps what the user typed even
    // then; a program without windows leaves the file as it was.
    bool saveWhenStopped = false;
};

// The one run path of the window, sorrelby-cli and sorrelby-print over the open inventory.
RunOutcome RunInventory(InventorySession& session, const RunPlan& plan = {});

} // namespace sorrelby::app
