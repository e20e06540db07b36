#pragma once
#include "InventorySession.h"

#include <filesystem>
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
    // Validates and calculates in the working copy, as the Calculate command does. kDone,
    // or the exit code after telling why, ending with `whenStopped`; the file is unchanged
    // either way.
    int calculate(const std::string& whenStopped);
    // Saves the working copy into the file atomically: the last step of a run, so that a
    // run that fails leaves the file as it was. kDone, or kFileUnusable after telling why.
    int save();

    store::Database& db() { return session_.db(); }
    InventorySession& session() { return session_; }
    const ProgramValues& values() const { return session_.values(); }

private:
    std::ostream& err_;
    InventorySession session_;
    std::string structureUpdated_;
};

} // namespace sorrelby::app
