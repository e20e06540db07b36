#pragma once
#include "app/Settings.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// The book manager's commands without windows, for scripts:
//   albumtool [--home DIR] --list | --install FOLDER [--replace] | --remove LABEL | --photo-dir PATH
namespace sorrelby::albumtool {

// Exit codes, as sorrelby-cli's: 0 done, 1 a file could not be used (or the book is
// already installed, or not installed), 2 usage error, 3 the book folder has problems.
enum Exit { kDone = 0, kFileUnusable = 1, kUsage = 2, kBookProblems = 3 };

struct AlbumContext {
    std::filesystem::path programFolder; // holds photo.mdb and PhotoImages
    app::Settings& settings;
};

// True when `args` (after the program name, --home removed) ask for a windowless command.
bool IsCommand(const std::vector<std::string>& args);

// Runs one command; messages go to `out` and problems to `err`.
int RunAlbumCommand(const std::vector<std::string>& args, const AlbumContext& ctx, std::ostream& out,
                    std::ostream& err);

std::string UsageText();

} // namespace sorrelby::albumtool
