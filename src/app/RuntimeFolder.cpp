/*
 * Sets XDG_RUNTIME_DIR to /tmp/runtime-<user> when it is unset or empty, and only if that path is
 * a directory owned by the effective user with no group or other permission bits.
 */
#include "RuntimeFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sorrelby::app {

void ProvideRuntimeFolder() {
    if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set && *set) return;
    const uid_t uid = ::geteuid();
    std::string user;
    if (const passwd* pw = ::getpwuid(uid); pw && pw->pw_name) user = pw->pw_name;
    else user = std::to_string(uid);
    const std::string folder = "/tmp/runtime-" + user;
    ::mkdir(folder.c_str(), 0700); // may exist already; checked below
    struct stat st {};
    // lstat does not follow a symlink placed at the path.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 0077) != 0)
        return;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

} // namespace sorrelby::app
