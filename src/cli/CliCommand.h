#pragma once
#include "app/HeadlessInventory.h"
#include "app/ProgramValues.h"
#include "app/Settings.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace sorrelby::cli {

using app::Exit;
using enum app::Exit;

// What every command gets: the program folder, the settings, its own arguments and streams.
struct CliContext {
    store::ProgramFiles files;
    // This run's private temporary folder (it holds the working copy).
    std::filesystem::path scratch;
    app::Settings& settings;
    std::vector<std::string> args; // after the command word, global options removed
    std::ostream& out;
    std::ostream& err;
};

using CommandFn = std::function<int(CliContext&)>;

// Each command registers itself from its own file.
struct CommandRegistrar {
    CommandRegistrar(const char* name, const char* usage, CommandFn fn);
};

struct CommandEntry {
    std::string name;
    std::string usage;
    CommandFn fn;
};
std::vector<CommandEntry>& commandTable();

// Options of the form --name or --name VALUE, and the remaining positional words.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    bool has(const std::string& name) const;
    std::string get(const std::string& name, const std::string& def = {}) const;
};
// `valued` lists the options that take a value.
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued);

} // namespace sorrelby::cli
