/*
 * Writes and reads the small text note that ties a working copy's unsaved edits to their
 * inventory, and takes the lock that marks a working copy as owned by a running program. The note
 * has a fixed first line and then one key and value per line, with paths escaped so each stays on
 * one line. Reading refuses anything it cannot parse with a FileError that names the file. The
 * claim holds an exclusive flock on a file beside the working copy for as long as its descriptor
 * stays open.
 */
#include "UnsavedWorkNote.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sorrelby::store {

namespace {

// Read back must match this exactly: a file with any other first line is refused before its other
// lines are looked at.
constexpr const char* kFirstLine = "sorrelby unsaved work 1";

// A path on one line: a line break or backslash in a file name is written escaped.
std::string escaped(const std::string& text) {
    // A backslash becomes two backslashes and a line break becomes backslash-n, so a name holding
    // one backslash is written with two; unescaped undoes exactly this.
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

// This reverses escaped. A trailing lone backslash, or a backslash followed by anything but a
// backslash or n, makes the whole path unreadable (nullopt).
std::optional<std::string> unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        if (text[i] == '\\') out += '\\';
        else if (text[i] == 'n') out += '\n';
        else return std::nullopt;
    }
    return out;
}

// Every parse failure ends here with EINVAL, and the reason names the part of the note that was
// wrong.
[[noreturn]] void notANote(const fs::path& file, const std::string& why) {
    throw FileError(EINVAL, file.string() + " is not a note of unsaved work (" + why + ").");
}

} // namespace

void WriteUnsavedWorkNote(const fs::path& file, const UnsavedWorkNote& note) {
    std::ostringstream text;
    text << kFirstLine << "\n"
         << "inventory " << escaped(note.inventory.string()) << "\n"
         << "kind " << typeWord(note.kind) << "\n"
         << "file " << (note.file.exists ? 1 : 0) << ' ' << note.file.device << ' ' << note.file.inode << ' '
         << note.file.size << ' ' << note.file.modifiedNs << "\n"
         << "changed " << static_cast<long long>(note.changedAt) << "\n"
         << "site " << (note.siteChanged ? 1 : 0) << "\n"
         << "plots";
    // The plot keys follow the key word, separated by spaces; with no plots the line is just the
    // word plots.
    for (std::int64_t plot : note.plots) text << ' ' << plot;
    text << "\n";
    const std::string bytes = text.str();
    // The whole text is built before this call, and the lambda only writes it to the temporary
    // path that replaceFile gives. A failed write or close leaves the stream failed, and EIO
    // stands in for errno when the stream left errno at zero.
    replaceFile(file, Durability::Durable, [&](const fs::path& temp) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) throw FileError(errno ? errno : EIO, "Cannot write " + file.string() + ": " + std::strerror(errno));
    });
}

std::optional<UnsavedWorkNote> ReadUnsavedWorkNote(const fs::path& file) {
    std::error_code ec;
    // Only a path with nothing at all there counts as having no note; anything else that is there
    // goes on to the checks that follow.
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return std::nullopt;
    requireRegularFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw FileError(errno, "Cannot read " + file.string() + ": " + std::strerror(errno));
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine) notANote(file, "its first line");
    UnsavedWorkNote note;
    bool haveInventory = false, haveKind = false;
    // The key is the text before the first space and the value is the rest; a line with no space
    // has an empty value. Unknown keys are ignored. A repeated key overwrites the earlier value,
    // except plots, which accumulate into the set.
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        std::istringstream fields(value);
        if (key == "inventory") {
            const auto path = unescaped(value);
            if (!path || path->empty()) notANote(file, "the inventory");
            note.inventory = *path;
            haveInventory = true;
        } else if (key == "kind") {
            const auto kind = kindFromTypeWord(value);
            if (!kind) notANote(file, "the kind");
            note.kind = *kind;
            haveKind = true;
        } else if (key == "file") {
            int exists = 0;
            if (!(fields >> exists >> note.file.device >> note.file.inode >> note.file.size >> note.file.modifiedNs))
                notANote(file, "the file's identity");
            note.file.exists = exists != 0;
        } else if (key == "changed") {
            long long t = 0;
            if (!(fields >> t)) notANote(file, "the time");
            note.changedAt = static_cast<std::time_t>(t);
        } else if (key == "site") {
            int changed = 0;
            if (!(fields >> changed)) notANote(file, "the site");
            note.siteChanged = changed != 0;
        } else if (key == "plots") {
            std::int64_t plot = 0;
            while (fields >> plot) note.plots.insert(plot);
            // Extraction stops at the end or at the first non-number, and only reaching the end
            // counts as success: "plots 3 4" gives {3, 4}, "plots" alone gives an empty set, and
            // "plots 3 x" is refused.
            if (!fields.eof()) notANote(file, "the plots");
        }
    }
    // Only the inventory and the kind are required; the file identity, time, site and plots keep
    // their defaults when their lines are absent.
    if (!haveInventory || !haveKind) notANote(file, "cut short");
    return note;
}

WorkingCopyClaim::WorkingCopyClaim(const fs::path& workFile) {
    fs::path lock = workFile;
    lock += ".owner";
    // O_NOFOLLOW refuses a symbolic link at the lock path, and O_CLOEXEC keeps the descriptor, and
    // with it the lock, from passing to programs started through exec.
    fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0)
        throw FileError(errno, "Cannot claim the working copy " + workFile.string() + ": " + lock.string() + ": " +
                                   std::strerror(errno));
    // Released by the system when the process ends, however it ends: a claim never outlives
    // its program.
    // A file system without locks cannot tell; the program's single-instance lock still holds.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd_);
        // Only EWOULDBLOCK, which means another holder has the lock, gives up the claim; any other
        // flock failure keeps the descriptor, so held() reports true.
        fd_ = -1;
    }
}

// Closing the descriptor releases the lock; the .owner file itself stays on disk.
WorkingCopyClaim::~WorkingCopyClaim() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace sorrelby::store
