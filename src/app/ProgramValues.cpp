/*
 * Finds and prepares the program folder at start-up. ResolveProgramFolder takes the first that
 * applies: the option, SORRELBY_HOME, a writable executable folder holding MasterInv.Mdb, or the
 * per-user folder synced from the installed resources. PrepareProgramFolder then creates the data
 * and photo folders and seeds the example inventories.
 */
#include "ProgramValues.h"

#include "UserProgramFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

bool writableFolder(const fs::path& folder) {
    // POSIX access() must grant both write and search; an empty path is refused.
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

} // namespace

fs::path ResolveProgramFolder(const fs::path& executableFolder, const std::string& homeOption) {
    if (!homeOption.empty()) return fs::absolute(homeOption);
    // An empty variable counts as unset.
    if (const char* env = std::getenv("SORRELBY_HOME"); env && *env) return fs::absolute(env);
    if (writableFolder(executableFolder) && fs::exists(executableFolder / "MasterInv.Mdb")) return executableFolder;
    const fs::path user = UserProgramFolder();
    SyncProgramFolder(InstalledResources(executableFolder), user);
    return user;
}

fs::path PrepareProgramFolder(const store::ProgramFiles& files) {
    std::error_code ec;
    fs::create_directories(files.dataFolder(), ec);
    fs::create_directories(files.photoImagesFolder(), ec);
    for (const char* example : {"PIExample.spi", "PSExample.sps"}) {
        const fs::path target = files.dataFolder() / example;
        // An existing copy is never overwritten, so a user's changes to the examples survive a
        // restart; errors land in ec and are ignored.
        if (!fs::exists(target, ec)) fs::copy_file(files.folder / example, target, ec);
    }
    return files.dataFolder();
}

std::string FileNamePart(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    // For example, "a/b\c.spi" gives "c.spi", and a path that ends in a separator gives "".
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

} // namespace sorrelby::app
