/*
 * Decides the photo folder: the PhotoDir setting, else photoimages/ on a mounted optical disc,
 * else the local PhotoImages folder. A mount table's text is split into entries of its first three
 * blank-separated fields with octal escapes undone. FirstOpticalRoot takes the first iso9660 or
 * udf entry in table order.
 */
#include "PhotoFolder.h"

#include <fstream>
#include <sstream>

namespace sorrelby::photo {

namespace {

// A backslash followed by three octal digits becomes one byte, so "My\040Disc" gives "My Disc";
// any other backslash is kept as it stands.
std::string unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string oct = field.substr(i + 1, 3);
            if (oct.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(oct, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

MountTable ParseMountTable(std::string_view text) {
    MountTable out;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        MountEntry e;
        // Lines with fewer than three fields are skipped.
        if (!(fields >> e.device >> e.mountPoint >> e.type)) continue;
        e.device = unescape(e.device);
        e.mountPoint = unescape(e.mountPoint);
        out.push_back(std::move(e));
    }
    return out;
}

MountTable ReadMountTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    // An unreadable table gives no entries, so no disc is found.
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return ParseMountTable(s.str());
}

std::string FirstOpticalRoot(const MountTable& mounts) {
    for (const auto& m : mounts) {
        if (m.type == "iso9660" || m.type == "udf") {
            std::string root = m.mountPoint;
            // "/media/cd" becomes "/media/cd/", so "photoimages/" can be appended directly.
            if (root.empty() || root.back() != '/') root += '/';
            return root;
        }
    }
    return {};
}

std::string ReadPhotoFolder(const std::string& photoDirSetting, const MountTable& mounts,
                            const std::filesystem::path& localFolder) {
    // A set value is used exactly as written; no trailing slash is added.
    if (!photoDirSetting.empty()) return photoDirSetting;
    if (const std::string disc = FirstOpticalRoot(mounts); !disc.empty()) return disc + "photoimages/";
    std::error_code ec;
    std::filesystem::path local = std::filesystem::absolute(localFolder, ec);
    // If the absolute path cannot be formed, the given path is used as it stands.
    if (ec) local = localFolder;
    // Appending an empty part adds the trailing separator after the normalized path.
    return (local.lexically_normal() / "").string();
}

} // namespace sorrelby::photo
