#pragma once
#include "store/UnsavedWorkNote.h"
#include "store/WorkingCopy.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace sorrelby::app {

// The window program's unsaved edits, kept recoverable: while the working copy is ahead of
// its inventory file, a note beside it says which inventory it is, when it was last edited
// and which plots changed; the note goes when the edits are saved or given up. A program
// that dies leaves the note, and the next start offers the edits back. Only the program
// that claimed the working copy writes or reads the note, so one running program never
// takes another's live work.
class UnsavedWork {
public:
    explicit UnsavedWork(store::ProgramFiles files) : files_(std::move(files)) {}
    UnsavedWork(const UnsavedWork&) = delete;
    UnsavedWork& operator=(const UnsavedWork&) = delete;

    // Claims the working copy for this process; false when another running program holds
    // it. Throws store::FileError when the claim cannot be made at all.
    bool claim();
    bool claimed() const { return claim_ && claim_->held(); }

    // What a program that ended without saving left in the working copy; nothing when this
    // process has not claimed it or no note is there. Throws store::FileError when the note
    // cannot be read.
    std::optional<store::UnsavedWorkNote> left() const;

    // What the edits are of: the inventory file, its kind, and the file as the working copy
    // was last opened from or saved to it.
    struct Inventory {
        std::filesystem::path file;
        store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
        store::FileIdentity identity;
    };
    // One edit of plot `plotId` (0: of no plot in particular), or of the site row.
    void editedPlot(const Inventory& inventory, std::int64_t plotId);
    void editedSite(const Inventory& inventory);
    // The edits of a note taken back into the working copy: unsaved still, as before.
    void resume(const store::UnsavedWorkNote& note);
    // The working copy holds nothing unsaved any more (opened, saved, or given up).
    void clear();
    // The note as it stands (nothing when nothing is unsaved).
    const std::optional<store::UnsavedWorkNote>& note() const { return note_; }

private:
    void edited(const Inventory& inventory, std::int64_t plotId, bool site);
    void write();
    store::ProgramFiles files_;
    std::unique_ptr<store::WorkingCopyClaim> claim_;
    std::optional<store::UnsavedWorkNote> note_;
    // The note as last written whole, to write again only when what it says changes.
    std::optional<store::UnsavedWorkNote> written_;
};

// The start-up question for a note: "Sorrelby closed without saving Bear Creek.spi (12
// plots changed at 14:32). Recover those changes?", the time local, with its day when it was
// not today (`now`).
std::string UnsavedWorkQuestion(const store::UnsavedWorkNote& note, std::time_t now);

} // namespace sorrelby::app
