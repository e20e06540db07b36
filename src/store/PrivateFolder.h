#pragma once
#include <filesystem>
#include <string>

namespace sorrelby::store {

// The system's folder for temporary files: TMPDIR when set, else /tmp. Throws FileError
// naming the folder and what to do when it is missing or cannot be written.
std::filesystem::path systemTempFolder();

// A folder of this process's own in the system's temporary folder, named
// `<prefix>-<process id>-<random>`, removed with everything in it when the object goes.
// Making one first removes the folders of the same prefix whose process is gone (left by a
// run that was killed); a folder of a running process is never touched.
class PrivateFolder {
public:
    // Throws FileError with a message for the user when no such folder can be made.
    explicit PrivateFolder(const std::string& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Removes the folders `<prefix>-<pid>-*` in `parent` whose process no longer runs and that
// belong to this user. Returns how many were removed.
int removeStalePrivateFolders(const std::filesystem::path& parent, const std::string& prefix);

} // namespace sorrelby::store
