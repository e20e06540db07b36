#pragma once
#include "Database.h"
#include "FileCopy.h"
#include "InventoryKind.h"
#include "StructureUpgrade.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sorrelby::store {

// Names of the files the program keeps in its program folder.
struct ProgramFiles {
    std::filesystem::path folder;
    // Where the working copy lives when not W_O_R_K.MDB in the folder: the command-line
    // tool keeps a private one so it never overwrites the open program's working copy.
    std::filesystem::path workFileOverride = {};

    std::filesystem::path workFile() const {
        return workFileOverride.empty() ? folder / "W_O_R_K.MDB" : workFileOverride;
    }
    // Beside the working copy while it holds unsaved edits: what they belong to.
    std::filesystem::path unsavedWorkNote() const {
        std::filesystem::path note = workFile();
        return note += ".unsaved";
    }
    std::filesystem::path templateFile() const { return folder / "MasterInv.Mdb"; }
    std::filesystem::path lookupFile() const { return folder / "LUInvent.mdb"; }
    std::filesystem::path photoFile() const { return folder / "photo.mdb"; }
    std::filesystem::path dataFolder() const { return folder / "Data"; }
    std::filesystem::path photoImagesFolder() const { return folder / "PhotoImages"; }
    std::filesystem::path reportFile() const { return folder / "tmp_rpt.tmp"; }
};

// Outcome of opening an inventory file into the working copy.
struct OpenResult {
    bool ok = false;
    // A message the user must see: why the file was refused, or "Database Error" when the
    // file did not exist and the inventory starts from the template under its name.
    std::string message;
    // Status line text ("File structure updated" after an upgrade).
    std::string status;
};

// The open inventory's working copy W_O_R_K.MDB and the one connection bound to it.
// Every edit and calculation writes the working copy; only save() and saveAs() copy it
// over an inventory file, and always atomically.
class WorkingCopy {
public:
    explicit WorkingCopy(ProgramFiles files) : files_(std::move(files)) {}

    const ProgramFiles& files() const { return files_; }

    // A new inventory from the template. Planar intercept: class breaks 6, 9, 20. Both
    // kinds: Organization from the caller's setting. Throws FileError or DbError; on
    // failure nothing is bound.
    void create(InventoryKind kind, const std::string& organization);

    // Checks `inventory`, then copies it, or the template when it does not exist, to the
    // working copy, upgrades the copy when the file is of an older structure, and binds it.
    // The file itself is not written. A refused file leaves nothing bound.
    OpenResult open(const std::filesystem::path& inventory);

    // Replaces `inventory` by the working copy atomically; the binding stays. Throws
    // FileError or DbError; the old file and the working copy are then both intact. Saving
    // to the file that was opened (or last saved) requires the path to still hold that
    // file as it was then: otherwise FileChangedError, with the working copy kept beside it.
    void save(const std::filesystem::path& inventory);

    // Binds the working copy as a program that ended without saving left it: the unsaved
    // state of `inventory`, which was `identity` when that program last opened or saved it
    // (saving then replaces only that file). An older structure is upgraded. A working copy
    // that is missing or damaged leaves nothing bound and says why.
    OpenResult recover(const std::filesystem::path& inventory, const FileIdentity& identity);

    // Releases the connection; the working copy stays on disk.
    void close();
    // Releases the connection and removes the working copy (and the engine's side files).
    void discard();

    bool isBound() const { return db_ != nullptr; }
    // The file the working copy was opened from or last saved to, as it was then; nothing
    // (an empty path) for a new inventory never saved.
    const std::filesystem::path& source() const { return source_; }
    const FileIdentity& sourceIdentity() const { return sourceIdentity_; }
    // The bound connection; throws DbError when nothing is bound.
    Database& db();

private:
    void bind();
    // The message of a failure to make the working copy of `inventory` (none: of a new one):
    // the engine's or the system's, or, when its folder has no room, one that names it.
    std::string whyNoWorkingCopy(const std::exception& e, const std::filesystem::path& inventory) const;
    ProgramFiles files_;
    std::unique_ptr<Database> db_;
    // The inventory file the working copy came from or was last saved to, and how it was.
    std::filesystem::path source_;
    FileIdentity sourceIdentity_;
};

} // namespace sorrelby::store
