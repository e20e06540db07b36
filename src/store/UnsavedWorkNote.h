#pragma once
#include "FileCopy.h"
#include "InventoryKind.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace sorrelby::store {

// What the unsaved edits in a working copy belong to, kept in a small file beside it while
// they are unsaved, so that a program that dies with them (killed, or the machine going
// down) leaves enough for the next start to offer them back.
struct UnsavedWorkNote {
    // The inventory file the edits are for (it need not exist yet: a new inventory).
    std::filesystem::path inventory;
    InventoryKind kind = InventoryKind::PlanarIntercept;
    // The file as it was when the working copy was last opened from or saved to it; a save
    // of the recovered edits refuses to replace a file that has changed since.
    FileIdentity file;
    // When the last edit was made.
    std::time_t changedAt = 0;
    // The plots added, changed or deleted, by their keys; and whether the site row changed.
    std::set<std::int64_t> plots;
    bool siteChanged = false;

    bool operator==(const UnsavedWorkNote&) const = default;
};

// Replaces the note at `file` atomically and durably. Throws FileError.
void WriteUnsavedWorkNote(const std::filesystem::path& file, const UnsavedWorkNote& note);
// The note at `file`; nothing when there is none. Throws FileError naming the file when it
// cannot be read or is not such a note.
std::optional<UnsavedWorkNote> ReadUnsavedWorkNote(const std::filesystem::path& file);

// The lock that says a running program owns a working copy: held from claim to release (or
// the end of the process, however it ends). A program that cannot get it must leave that
// working copy alone: its unsaved edits are another program's live work.
class WorkingCopyClaim {
public:
    // Tries to claim; held() tells whether it was got. Throws FileError when the lock file
    // beside the working copy cannot be made at all.
    explicit WorkingCopyClaim(const std::filesystem::path& workFile);
    ~WorkingCopyClaim();
    WorkingCopyClaim(const WorkingCopyClaim&) = delete;
    WorkingCopyClaim& operator=(const WorkingCopyClaim&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace sorrelby::store
