#pragma once
#include "store/InventoryKind.h"
#include "store/WorkingCopy.h"

#include <filesystem>
#include <string>

namespace sorrelby::app {

// The values the running program keeps from start to end, in one place.
struct ProgramValues {
    store::ProgramFiles files;         // program folder and the files in it
    std::filesystem::path CurrentFile; // inventory being edited (or being chosen)
    store::InventoryKind InventoryKind = store::InventoryKind::PlanarIntercept;
    int LargeClassCount = 4; // classes of 3 in. and over shown, 1 to 4

    std::filesystem::path LookupFile() const { return files.lookupFile(); }
    std::filesystem::path DataFolder() const { return files.dataFolder(); }
    std::filesystem::path WorkFile() const { return files.workFile(); }
};

// The program folder: --home DIR, else SORRELBY_HOME, else the executable's folder when it
// is writable and holds the template (a build tree), else the per-user folder of an
// installed copy, kept in line with the resources under <prefix>/share/sorrelby
// (UserProgramFolder.h).
std::filesystem::path ResolveProgramFolder(const std::filesystem::path& executableFolder,
                                           const std::string& homeOption);

// Start-up preparation, failures ignored: Data and PhotoImages folders, the example
// inventories copied into Data once. Returns the data folder.
std::filesystem::path PrepareProgramFolder(const store::ProgramFiles& files);

// What follows the last path separator ("/" or "\") of a path.
std::string FileNamePart(const std::string& path);

} // namespace sorrelby::app
