#include "HeadlessInventory.h"

#include "calc/Validation.h"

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
    const calc::ValidationInput input = session_.storedValidationInput();
    std::string problems = session_.validate(input);
    const std::string warnings = calc::ValidationWarnings(input);
    if (problems.empty())
        if (const calc::CalcOutcome checked = session_.checkCalculation(); !checked.ok)
            problems = "-  " + checked.message + "\n";
    if (!problems.empty()) {
        out << "Error Found\n"
            << problems << warnings << "Correct these in " << values().CurrentFile.string()
            << " and validate it again.\n";
        return kValidationProblems;
    }
    // Warnings stop nothing: the inventory can be calculated.
    if (!warnings.empty()) out << "Warning\n" << warnings;
    out << "Inventory OK\n";
    return kDone;
}

int HeadlessInventory::calculate(const std::string& whenStopped) {
    const RunOutcome run = session_.validateAndCalculate();
    // Warnings stop nothing: they come after the errors, or alone before the run's output.
    if (run.stage != RunStage::Invalid && !run.warnings.empty()) err_ << "Warning\n" << run.warnings;
    switch (run.stage) {
    case RunStage::Invalid:
        err_ << "Error Found\n" << run.message << run.warnings << whenStopped << "\n";
        return kValidationProblems;
    case RunStage::Stopped:
        err_ << "Error: " << run.message << "\n"
             << whenStopped << " " << values().CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    case RunStage::Done: break;
    }
    return kDone;
}

int HeadlessInventory::save() {
    const FileResult saved = session_.saveInventory();
    if (!saved.ok) {
        err_ << saved.message << "\n" << values().CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    }
    if (!saved.recentListProblem.empty()) err_ << saved.recentListProblem << "\n";
    if (!structureUpdated_.empty()) err_ << structureUpdated_ << "\n";
    return kDone;
}

} // namespace sorrelby::app
