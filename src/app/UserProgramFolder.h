#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace sorrelby::app {

// An installed copy keeps its read-only resources (template, lookup and photo databases,
// example inventories, help, demonstration photos) under <prefix>/share/sorrelby and runs
// with a per-user program folder made from them.

// The per-user program folder: $XDG_DATA_HOME/Sorrelby when that is an absolute path, else
// $HOME/.local/share/Sorrelby (the home folder from the user database when HOME is unset).
std::filesystem::path UserProgramFolder();

// The installed resources of a program in `executableFolder`: <prefix>/share/sorrelby
// beside <prefix>/bin, wherever the prefix lies.
std::filesystem::path InstalledResources(const std::filesystem::path& executableFolder);

// Name of the file in the resources whose one line tells one edition of them from another.
inline constexpr const char* kResourcesStampFile = "data-version";
// Name of the file in the per-user folder recording what was copied there, and from which
// edition: the stamp, then one line per file, "<hash> <relative path>".
inline constexpr const char* kSeedRecordFile = ".seeded";

// What one pass of SyncProgramFolder did, relative paths.
struct SyncOutcome {
    std::vector<std::filesystem::path> copied;   // absent from the folder, copied
    std::vector<std::filesystem::path> upgraded; // replaced by a newer edition
    std::vector<std::filesystem::path> kept;     // changed by the user, left as they are
};

// Brings `folder` in line with the installed `resources`, never touching a file the
// resources do not hold (the user's inventories, settings, reports, working copy):
// - a resource file missing from the folder is copied, unless it is a photo image under
//   PhotoImages/ that was copied before (the user removed its book);
// - when the resources' stamp differs from the one recorded at the last pass (a new
//   edition installed), a file still as it was copied is replaced by the new edition; a
//   file the user changed since (photo.mdb with books the user installed, an edited
//   help page) is kept as it is, except the lookup database, which takes the new edition
//   with the user's species choices carried over (kept as it is if they cannot be read);
//   a file the record does not know is taken as copied when it is as installed, else it
//   is the user's.
// Failures of single files are passed over (the file stays as it was); the record is
// rewritten at the end. Returns what was done.
SyncOutcome SyncProgramFolder(const std::filesystem::path& resources, const std::filesystem::path& folder);

} // namespace sorrelby::app
