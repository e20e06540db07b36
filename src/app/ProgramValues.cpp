#include "ProgramValues.h"

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

bool writableFolder(const fs::path& folder) {
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Copies the shipped resources into a fresh per-user program folder, file by file, never
// over a file that is already there.
void seedFrom(const fs::path& resources, const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(resources, ec)) return;
    fs::copy(resources, folder, fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
}

} // namespace

fs::path ResolveProgramFolder(const fs::path& executableFolder, const std::string& homeOption) {
    if (!homeOption.empty()) return fs::absolute(homeOption);
    if (const char* env = std::getenv("SORRELBY_HOME"); env && *env) return fs::absolute(env);
    if (writableFolder(executableFolder) && fs::exists(executableFolder / "MasterInv.Mdb")) return executableFolder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path user = xdg && *xdg ? fs::path(xdg) / "Sorrelby"
                                : fs::path(home ? home : ".") / ".local" / "share" / "Sorrelby";
    seedFrom(executableFolder.parent_path() / "share" / "sorrelby", user);
    return user;
}

fs::path PrepareProgramFolder(const store::ProgramFiles& files) {
    std::error_code ec;
    fs::create_directories(files.dataFolder(), ec);
    fs::create_directories(files.photoImagesFolder(), ec);
    for (const char* example : {"PIExample.spi", "PSExample.sps"}) {
        const fs::path target = files.dataFolder() / example;
        if (!fs::exists(target, ec)) fs::copy_file(files.folder / example, target, ec);
    }
    return files.dataFolder();
}

std::string FileNamePart(const std::string& path) {
    const auto pos = path.find_last_of("/\\");
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

} // namespace sorrelby::app
