/*
 * Opens one inventory file into a private working copy, validates and calculates it, and saves the
 * results back, reporting each failure on err_. The calls go open, then calculate, then save; the
 * last two work on the database that open filled.
 */
#include "PrintInventory.h"

#include "calc/CalculateInventory.h"
#include "calc/Validation.h"

#include <ostream>

namespace fs = std::filesystem;

namespace sorrelby::print {

PrintInventory::PrintInventory(store::ProgramFiles files, const fs::path& file, store::InventoryKind kind,
                               app::Settings& settings, std::ostream& err)
    : err_(err), work_(files), files_(values_, work_, settings) {
    values_.files = std::move(files);
    values_.InventoryKind = kind;
    values_.CurrentFile = fs::absolute(file);
}

bool PrintInventory::open() {
    // Opening a missing file would start a new inventory under its name; here that is an error.
    std::error_code ec;
    // An error while checking counts as a missing file, so open fails rather than starting a new
    // inventory.
    if (!fs::exists(values_.CurrentFile, ec)) {
        err_ << values_.CurrentFile.string() << ": no such file\n";
        return false;
    }
    const app::FileResult opened = files_.OpenInventory();
    if (!opened.ok) {
        err_ << values_.CurrentFile.string() << ": " << opened.message << "\n";
        return false;
    }
    // A status line is reported, but the open still succeeds.
    if (!opened.status.empty()) err_ << opened.status << "\n";
    return true;
}

int PrintInventory::calculate() {
    const std::string problems = calc::ValidateInventory(calc::ReadValidationInput(db(), values_.InventoryKind));
    // Any validation problem stops before the calculation, so the working copy is left untouched.
    if (!problems.empty()) {
        err_ << "Error Found\n" << problems << "Nothing was printed.\n";
        return kValidationProblems;
    }
    const calc::CalcOutcome outcome = calc::CalculateInventory(db(), values_.LookupFile(), values_.InventoryKind);
    if (!outcome.ok) {
        err_ << "Error: " << outcome.message << "\nNothing was printed. " << values_.CurrentFile.string()
             << " is as it was.\n";
        return kFileUnusable;
    }
    return kDone;
}

int PrintInventory::save() {
    const app::FileResult saved = files_.SaveInventory();
    if (!saved.ok) {
        err_ << saved.message << "\n" << values_.CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    }
    // A problem with the recent-files list is reported, but the save still counts as done.
    if (!saved.recentListProblem.empty()) err_ << saved.recentListProblem << "\n";
    return kDone;
}

} // namespace sorrelby::print
