#include "HeadlessInventory.h"

#include <ostream>
#include <utility>

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

ProgramValues ValuesFor(store::ProgramFiles files, const fs::path& file, store::InventoryKind kind) {
    ProgramValues v;
    v.files = std::move(files);
    v.InventoryKind = kind;
    v.CurrentFile = fs::absolute(file);
    return v;
}

} // namespace

HeadlessInventory::HeadlessInventory(store::ProgramFiles files, const fs::path& file, store::InventoryKind kind,
                                     Settings& settings, std::ostream& err)
    : err_(err), session_(ValuesFor(std::move(files), file, kind), settings) {}

bool HeadlessInventory::open() {
    const fs::path& file = values().CurrentFile;
    // Opening a missing file would start a new inventory under its name; here that is an error.
    // Only a file that is not there is "no such file"; a link loop or a folder that may not
    // be searched is told by the check of the file, with its own cause.
    std::error_code ec;
    if (fs::status(file, ec).type() == fs::file_type::not_found) {
        err_ << file.string() << ": no such file\n";
        return false;
    }
    const FileResult opened = session_.openInventory();
    if (!opened.ok) {
        err_ << file.string() << ": " << opened.message << "\n";
        return false;
    }
    // An older structure is upgraded in the working copy only: said once the save puts it
    // in the file.
    structureUpdated_ = opened.status;
    return true;
}

int HeadlessInventory::validate(std::ostream& out) {
    const RunChecks checks = CheckInventory(session_, Rehearsal::Run);
    if (!checks.passed()) {
        out << "Error Found\n"
            << checks.problems << checks.warnings << "Correct these in " << values().CurrentFile.string()
            << " and validate it again.\n";
        return kValidationProblems;
    }
    // Warnings stop nothing: the inventory can be calculated.
    if (!checks.warnings.empty()) out << "Warning\n" << checks.warnings;
    out << "Inventory OK\n";
    return kDone;
}

int HeadlessInventory::run(const std::string& whenStopped, const std::function<void()>& make) {
    RunPlan plan;
    plan.make = make;
    return told(RunInventory(session_, plan), whenStopped);
}

int HeadlessInventory::calculate(const std::string& whenStopped) {
    RunPlan plan;
    plan.save = false;
    return told(RunInventory(session_, plan), whenStopped);
}

int HeadlessInventory::told(const RunOutcome& run, const std::string& whenStopped) {
    const std::string file = values().CurrentFile.string();
    // Warnings stop nothing: they come after the errors, or alone before the run's output.
    if (run.stage != RunStage::Invalid && !run.warnings.empty()) err_ << "Warning\n" << run.warnings;
    switch (run.stage) {
    case RunStage::Invalid:
        err_ << "Error Found\n" << run.message << run.warnings << whenStopped << "\n";
        return kValidationProblems;
    case RunStage::Stopped:
    case RunStage::NotMade:
    case RunStage::Cancelled:
        err_ << "Error: " << run.message << "\n" << whenStopped << " " << file << " is as it was.\n";
        return kFileUnusable;
    case RunStage::NotSaved: err_ << run.message << "\n" << file << " is as it was.\n"; return kFileUnusable;
    case RunStage::Done: break;
    }
    if (run.saveTried) {
        if (!run.saved.recentListProblem.empty()) err_ << run.saved.recentListProblem << "\n";
        // An older structure was upgraded in the working copy only: said once the save put
        // it in the file.
        if (!structureUpdated_.empty()) err_ << structureUpdated_ << "\n";
    }
    return kDone;
}

} // namespace sorrelby::app
