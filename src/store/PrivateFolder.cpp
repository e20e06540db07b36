/*
 * Creates a per-process scratch folder in the system temporary folder and removes the ones left by
 * dead processes. The constructor checks the temporary folder, sweeps stale folders with the same
 * prefix, then makes its own folder with mkdtemp. The destructor removes that folder recursively
 * and ignores errors. Whether a folder is stale is judged from the process id in its name.
 */
#include "PrivateFolder.h"

#include "FileCopy.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sorrelby::store {

namespace {

[[noreturn]] void noPrivateFolder(const fs::path& folder, const std::string& why) {
    // Every failure here is reported with ENOENT, whatever the underlying cause.
    throw FileError(ENOENT, "No private temporary folder can be made in " + folder.string() + " (" + why +
                                "). Set TMPDIR to a folder you may write; nothing was read or written.");
}

// The process id in `<prefix>-<pid>-<random>`, or 0 when the name is not of that form.
pid_t ownerOf(const std::string& name, const std::string& prefix) {
    // With prefix "fm", "fm-123-ab" gives 123, while "fm-ab" and "fm-123" give 0 because the
    // digits must be followed by '-'.
    if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size() + 1, prefix + "-") != 0) return 0;
    const char* digits = name.c_str() + prefix.size() + 1;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '-' || pid <= 0) return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

fs::path systemTempFolder() {
    const char* env = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    const fs::path folder = env && *env ? fs::path(env) : fs::path("/tmp");
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) noPrivateFolder(folder, std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) noPrivateFolder(folder, "not a folder");
    // Write and search permission are both needed to create a folder inside it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) noPrivateFolder(folder, std::strerror(errno));
    return folder;
}

int removeStalePrivateFolders(const fs::path& parent, const std::string& prefix) {
    int removed = 0;
    std::error_code ec;
    // Any iteration error ends the loop, returning the count removed so far.
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = ownerOf(it->path().filename().string(), prefix);
        // Folders of this very process are kept.
        if (pid == 0 || pid == ::getpid()) continue;
        struct stat st {};
        // lstat does not follow symlinks, so only real folders owned by the effective user are
        // considered.
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
        // A process that exists under another user answers EPERM: still running.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        fs::remove_all(it->path(), rm);
        // A folder counts only when its removal reported no error.
        if (!rm) ++removed;
    }
    return removed;
}

PrivateFolder::PrivateFolder(const std::string& prefix) {
    const fs::path parent = systemTempFolder();
    removeStalePrivateFolders(parent, prefix);
    // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700.
    std::string name = (parent / (prefix + "-" + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(name.data())) noPrivateFolder(parent, std::strerror(errno));
    path_ = name;
}

PrivateFolder::~PrivateFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
}

} // namespace sorrelby::store
