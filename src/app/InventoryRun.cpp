/*
 * Carries one calculation of the open inventory through checks, calculation, the front end's
 * product and the save, and reports in a RunOutcome how far it came. CheckInventory reads the
 * session's stored validation input and collects problems and warnings, and can also rehearse the
 * calculation. RunInventory calls it, then the session's calculate, then plan.make, then the
 * session's save. It asks plan.progress before each step and stops at the first failure.
 */
#include "InventoryRun.h"

#include "InventorySession.h"
#include "calc/Validation.h"

namespace sorrelby::app {

RunChecks CheckInventory(InventorySession& session, Rehearsal rehearsal) {
    RunChecks checks;
    try {
        const calc::ValidationInput input = session.storedValidationInput();
        checks.problems = calc::ValidateInventory(input);
        checks.warnings = calc::ValidationWarnings(input);
    } catch (const std::exception& e) {
        // The inputs could not be read: the plot count is unknown, which is a problem itself.
        calc::ValidationInput unknown;
        unknown.kind = session.values().InventoryKind;
        // Validation still runs, over an input that holds only the kind, so the problems it finds
        // in that empty input come first and the engine's message follows as one more line.
        checks.problems = calc::ValidateInventory(unknown) + "-  " + e.what() + "\n";
        return checks;
    }
    // The rehearsal runs only when the checks passed, so its stop replaces problems that are known
    // to be empty.
    if (checks.passed() && rehearsal == Rehearsal::Run)
        if (const calc::CalcOutcome rehearsed = session.checkCalculation(); !rehearsed.ok)
            checks.problems = "-  " + rehearsed.message + "\n";
    return checks;
}

RunOutcome RunInventory(InventorySession& session, const RunPlan& plan) {
    RunOutcome run;
    // With no progress callback every step proceeds; a false answer cancels the run.
    const auto proceed = [&](RunStep step) { return !plan.progress || plan.progress(step); };
    const auto cancelled = [&] {
        run.stage = RunStage::Cancelled;
        run.message = "The calculation was cancelled; nothing of it was stored.";
        return run;
    };
    if (!proceed(RunStep::Checking)) return cancelled();
    const RunChecks checks = CheckInventory(session, Rehearsal::Skip);
    run.warnings = checks.warnings;
    if (!checks.passed()) {
        run.stage = RunStage::Invalid;
        run.message = checks.problems;
        return run;
    }
    if (plan.checked) plan.checked(checks);
    const auto save = [&] {
        // The answer to Saving is ignored, because the results are already written and there is
        // nothing left to cancel.
        if (plan.progress) plan.progress(RunStep::Saving);
        run.saveTried = true;
        run.saved = session.saveInventory();
        return run.saved.ok;
    };
    if (!proceed(RunStep::Calculating)) return cancelled();
    // The Writing question is asked inside calculate, just before results are written, so a false
    // answer there still stores nothing and comes back as calculated.cancelled.
    const calc::CalcOutcome calculated = session.calculate([&] { return proceed(RunStep::Writing); });
    if (calculated.cancelled) return cancelled();
    if (!calculated.ok) {
        run.stage = RunStage::Stopped;
        run.message = calculated.message;
        // The stage stays Stopped whatever this save returns; its result is kept only in
        // run.saved.
        if (plan.save && plan.saveWhenStopped) save();
        return run;
    }
    if (plan.make) {
        if (plan.progress) plan.progress(RunStep::Making);
        try {
            plan.make();
        } catch (const std::exception& e) {
            run.stage = RunStage::NotMade;
            run.message = e.what();
            return run;
        }
    }
    // Only a failed save changes the stage; a successful one leaves Done.
    if (plan.save && !save()) {
        run.stage = RunStage::NotSaved;
        run.message = run.saved.message;
    }
    return run;
}

} // namespace sorrelby::app
