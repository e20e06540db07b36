#pragma once
#include "InventoryRun.h"
#include "InventorySession.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

namespace sorrelby::app {

// Exit codes of the programs without windows (sorrelby-cli, sorrelby-print).
enum Exit { kDone = 0, kFileUnusable = 1, kUsage = 2, kValidationProblems = 3 };

// One inventory file opened into this run's private working copy, as the program opens it,
// for a program without windows: every refusal and stop is told on `err`, naming the file.
class HeadlessInventory {
public:
    HeadlessInventory(store::ProgramFiles files, const std::filesystem::path& file, store::InventoryKind kind,
                      Settings& settings, std::ostream& err);
    HeadlessInventory(const HeadlessInventory&) = delete;
    HeadlessInventory& operator=(const HeadlessInventory&) = delete;

    // Checks and opens the file (an older structure is upgraded in the working copy, not in
    // the file); false after telling why.
    bool open();
    // The checks made before every calculation, then the calculation itself as far as it
    // goes before storing anything, so that whatever would stop a run is found: "Inventory
    // OK" on `out`, or the problems there and kValidationProblems. Nothing is written.
    int validate(std::ostream& out);
    // The run (RunInventory): validates and calculates in the working copy, makes the
    // program's product of the results (`make`, whose std::exception stops the run), then
    // saves the working copy into the file atomically. kDone, or the exit code after
    // telling why, ending with `whenStopped`; a run that fails leaves the file as it was.
    int run(const std::string& whenStopped, const std::function<void()>& make = {});
    // Validates and calculates in the working copy only, nothing saved.
    int calculate(const std::string& whenStopped);

    store::Database& db() { return session_.db(); }
    InventorySession& session() { return session_; }
    const ProgramValues& values() const { return session_.values(); }

private:
    int told(const RunOutcome& run, const std::string& whenStopped);
    std::ostream& err_;
    InventorySession session_;
    std::string structureUpdated_;
};

} // namespace sorrelby::app
