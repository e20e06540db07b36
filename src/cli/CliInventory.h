#pragma once
#include "CliCommand.h"

#include "app/InventorySession.h"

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
    // Validates and calculates in the working copy, as the Calculate command does. kDone,
    // or the exit code after telling why on stderr; FILE is unchanged either way.
    int calculate(const std::string& whenStopped);
    // Saves the working copy into FILE atomically: the last step of a command, so that a
    // command that fails leaves FILE as it was. kDone, or kFileUnusable after telling why.
    int save();

    store::Database& db() { return session_.db(); }
    const app::ProgramValues& values() const { return session_.values(); }

private:
    CliContext& ctx_;
    app::InventorySession session_;
};

} // namespace sorrelby::cli
