#pragma once
#include "app/InventoryFiles.h"
#include "app/ProgramValues.h"
#include "app/Settings.h"
#include "store/WorkingCopy.h"

#include <filesystem>
#include <iosfwd>
#include <string>

namespace sorrelby::print {

// Exit codes, those of sorrelby-cli.
enum Exit { kDone = 0, kFileUnusable = 1, kUsage = 2, kValidationProblems = 3 };

// One inventory file opened into a private working copy, as the program opens it, and
// brought up to date as the Reports menu does before a loading report or graphs.
class PrintInventory {
public:
    PrintInventory(store::ProgramFiles files, const std::filesystem::path& file, store::InventoryKind kind,
                   app::Settings& settings, std::ostream& err);
    PrintInventory(const PrintInventory&) = delete;
    PrintInventory& operator=(const PrintInventory&) = delete;

    // Checks (upgrading an older structure) and opens the file; false after telling why.
    bool open();
    // An opened file's results are stale until calculated here: validation and the
    // calculation into the working copy, the steps sorrelby-cli calc runs. kDone, or the
    // exit code after telling why.
    int calculate();
    // The calculated results saved into the file; the last step, so a printout that failed
    // leaves the file as it was. kDone, or kFileUnusable after telling why.
    int save();

    store::Database& db() { return work_.db(); }
    const app::ProgramValues& values() const { return values_; }

private:
    std::ostream& err_;
    app::ProgramValues values_;
    store::WorkingCopy work_;
    app::InventoryFiles files_;
};

} // namespace sorrelby::print
