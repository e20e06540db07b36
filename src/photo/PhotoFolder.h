#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Where the photo folder is: the setting PhotoDir, else "photoimages/" on the first
// mounted optical disc, else the program folder's own PhotoImages folder.
namespace sorrelby::photo {

// One line of the platform's mount table.
struct MountEntry {
    std::string device;
    std::string mountPoint;
    std::string type;
};
using MountTable = std::vector<MountEntry>;

// Parses the text of a mount table in the /proc/self/mounts layout (octal escapes such as
// \040 for a blank are decoded).
MountTable ParseMountTable(std::string_view text);
// The running system's mount table; empty when it cannot be read.
MountTable ReadMountTable(const std::filesystem::path& file = "/proc/self/mounts");

// The root of the first mounted optical disc (type iso9660 or udf), ending in "/"; empty
// text when there is none.
std::string FirstOpticalRoot(const MountTable& mounts);

// The photo folder from the value of the PhotoDir setting (empty when absent). Without a
// setting or a disc it is `localFolder` (the program folder's PhotoImages) as an absolute
// path ending in "/", so a fresh install finds its images without a warning.
std::string ReadPhotoFolder(const std::string& photoDirSetting, const MountTable& mounts,
                            const std::filesystem::path& localFolder);

} // namespace sorrelby::photo
