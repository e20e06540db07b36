#pragma once
#include "CliCommand.h"

#include "app/InventoryFiles.h"

#include <filesystem>

namespace sorrelby::cli {

// FILE's inventory kind: --kind spi|sps when given, else the extension. Throws
// std::invalid_argument (a usage error) when neither tells.
store::InventoryKind KindOf(const ParsedArgs& args, const std::filesystem::path& file);

// One inventory file opened into this run's working copy, as the program opens it.
class CliInventory {
public:
    CliInventory(CliContext& ctx, const std::filesystem::path& file, store::InventoryKind kind);
    CliInventory(const CliInventory&) = delete;
    CliInventory& operator=(const CliInventory&) = delete;

    // Checks (upgrading an older structure) and opens FILE; the reason goes to stderr.
    bool open();
    // Validates, calculates and saves the results into FILE, as the Calculate command does.
    // kDone, or the exit code after telling why on stderr; FILE is unchanged unless kDone.
    int calculateAndSave(const std::string& whenStopped);

    store::Database& db() { return work_.db(); }
    const app::ProgramValues& values() const { return values_; }

private:
    CliContext& ctx_;
    app::ProgramValues values_;
    store::WorkingCopy work_;
    app::InventoryFiles files_;
};

} // namespace sorrelby::cli
