/*
 * Manages the single connection to the working copy. create and open copy the template or an
 * inventory over the working copy file and bind to it; recover rebinds a working copy left by an
 * earlier run; save copies the bound database out over an inventory. create, open and recover drop
 * any earlier binding before they replace or reopen the file, and on a later failure they close
 * again, so db_, source_ and sourceIdentity_ are cleared together. When the disk is full, the
 * message names the working copy's folder.
 */
#include "WorkingCopy.h"

#include <sqlite3.h>

#include <cerrno>

namespace sorrelby::store {

namespace {

// A disk-full failure can come from either layer. The low byte of an SQLite extended result code
// is its primary code, so every SQLITE_FULL variant matches; a FileError matches on ENOSPC or a
// filled quota.
bool noRoom(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return (db->code() & 0xff) == SQLITE_FULL;
    if (const auto* file = dynamic_cast<const FileError*>(&e)) return file->code() == ENOSPC || file->code() == EDQUOT;
    return false;
}

} // namespace

// Any other failure passes its own text through. The TMPDIR hint appears only when
// workFileOverride is set, and the sentence that the inventory was left unchanged appears only
// when an inventory was named.
std::string WorkingCopy::whyNoWorkingCopy(const std::exception& e, const std::filesystem::path& inventory) const {
    if (!noRoom(e)) return e.what();
    // The folder that holds the working copy is full, not the inventory's: said so, naming both.
    const std::filesystem::path work = files_.workFile();
    return "There is no room in " + work.parent_path().string() + " for the working copy of " +
           (inventory.empty() ? std::string("a new inventory") : inventory.string()) + " (" + e.what() +
           "): free space there" + (files_.workFileOverride.empty() ? "" : " or set TMPDIR to a folder with room") +
           (inventory.empty() ? "." : ". The inventory was left unchanged.");
}

void WorkingCopy::bind() {
    // Replacing the unique_ptr releases any earlier connection; the file opened is whatever
    // workFile() names at this moment.
    db_ = std::make_unique<Database>(Database::open(files_.workFile(), OpenMode::ReadWrite));
}

Database& WorkingCopy::db() {
    // SQLITE_MISUSE marks a call with nothing bound, such as after close or a refused open.
    if (!db_) throw DbError(SQLITE_MISUSE, "No inventory is open.");
    return *db_;
}

void WorkingCopy::close() {
    db_.reset();
    source_.clear();
    // The source path and its identity are cleared together with the connection, because save
    // compares against source_ to decide whether it is writing back to the opened file.
    sourceIdentity_ = {};
}

void WorkingCopy::discard() {
    close();
    std::error_code ec;
    // Removal errors are ignored, so a working copy that is already gone is not a failure.
    std::filesystem::remove(files_.workFile(), ec);
    removeDatabaseSideFiles(files_.workFile());
}

void WorkingCopy::create(InventoryKind kind, const std::string& organization) {
    // The connection is dropped first, so the work file is not held open while the template is
    // copied over it.
    close();
    std::error_code ec;
    if (!std::filesystem::exists(files_.templateFile(), ec))
        throw FileError(ENOENT, "The inventory template " + files_.templateFile().string() + " is missing.");
    try {
        copyDatabase(files_.templateFile(), files_.workFile(), Durability::Scratch);
    } catch (const std::exception& e) {
        // Only a disk-full failure is reworded, through whyNoWorkingCopy with no inventory; any
        // other error propagates unchanged.
        if (!noRoom(e)) throw;
        throw FileError(ENOSPC, whyNoWorkingCopy(e, {}));
    }
    bind();
    try {
        // Both updates commit together or not at all. On any failure the connection is dropped, so
        // create leaves nothing bound, but the copied file stays on disk.
        Transaction tx(*db_);
        if (kind == InventoryKind::PlanarIntercept)
            db_->exec("UPDATE InventoryArea SET LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20");
        db_->prepare("UPDATE InventoryArea SET Organization = ?").bind(1, organization).run();
        tx.commit();
    } catch (...) {
        close();
        throw;
    }
}

OpenResult WorkingCopy::open(const std::filesystem::path& inventory) {
    OpenResult result;
    // The structure is checked before the current binding is closed; a refused file returns at
    // once with the checker's message and ok false.
    const StructureCheck check = CheckStructure(inventory);
    if (!check.accepted()) {
        result.message = check.message;
        return result;
    }
    close();
    // A missing file is not an error. The template is copied instead, the checker's message still
    // reaches the user, and source_ becomes the missing path while sourceIdentity_ stays empty.
    const bool missing = check.outcome == StructureCheck::Missing;
    if (missing) result.message = check.message;
    try {
        copyDatabase(missing ? files_.templateFile() : inventory, files_.workFile(), Durability::Scratch);
        // The identity is taken right after the copy, so a later save to the same path can be
        // checked against the file as it was read.
        sourceIdentity_ = missing ? FileIdentity{} : identityOf(inventory);
        bind();
    } catch (const std::exception& e) {
        close();
        result.message = whyNoWorkingCopy(e, inventory);
        return result;
    }
    // The upgrade runs on the working copy only; the inventory file itself is not written here.
    if (check.outcome == StructureCheck::Older) {
        try {
            UpgradeStructure(*db_);
        } catch (const std::exception& e) {
            // Kept from the original behaviour: a file that cannot be upgraded is refused.
            close();
            result.message = std::string(kDatabaseErrorMessage) + "\n" + e.what();
            return result;
        }
        result.status = kStructureUpdatedStatus;
    }
    source_ = inventory;
    result.ok = true;
    return result;
}

OpenResult WorkingCopy::recover(const std::filesystem::path& inventory, const FileIdentity& identity) {
    close();
    OpenResult result;
    const std::filesystem::path work = files_.workFile();
    std::error_code ec;
    // Only a path with nothing at all there is reported as gone; anything else goes on to be
    // opened and checked.
    if (std::filesystem::symlink_status(work, ec).type() == std::filesystem::file_type::not_found) {
        result.message = "The working copy " + work.string() + " is gone.";
        return result;
    }
    StructureCheck check;
    try {
        // Opened for writing and read first: a change the program was in the middle of is
        // rolled back, so what comes back is the last edit that was stored whole.
        bind();
        db_->exec("SELECT count(*) FROM sqlite_master");
        // The structure check reads the file on disk while the connection is still open, after the
        // read above has let the engine settle any half-made change.
        check = CheckStructure(work);
        if (!check.accepted()) {
            close();
            result.message = check.message;
            return result;
        }
        // An upgrade failure lands in the same catch as a damaged file, so both give the Database
        // Error message with the working copy's path.
        if (check.outcome == StructureCheck::Older) UpgradeStructure(*db_);
    } catch (const std::exception& e) {
        close();
        result.message = std::string(kDatabaseErrorMessage) + "\n" + work.string() + ": " + e.what();
        return result;
    }
    source_ = inventory;
    // The identity comes from the caller and not from the file as it is now, so a save still
    // checks the inventory against how it was when the ended program last opened or saved it.
    sourceIdentity_ = identity;
    result.ok = true;
    return result;
}

void WorkingCopy::save(const std::filesystem::path& inventory) {
    // This throws DbError when nothing is bound.
    Database& db = this->db();
    // A copy taken inside an open transaction could miss or half-hold its changes.
    if (!sqlite3_get_autocommit(db.handle()))
        throw DbError(SQLITE_BUSY, "The working copy is in the middle of a change; save again when it ends.");
    // Both paths are made absolute and their . and .. parts are resolved lexically; links are not
    // followed. Only a save to the opened file passes the remembered identity on for checking.
    const bool sameFile = !source_.empty() && std::filesystem::absolute(inventory).lexically_normal() ==
                                                  std::filesystem::absolute(source_).lexically_normal();
    // source_ and sourceIdentity_ change only after copyDatabase returns, so a save that throws
    // leaves both as they were.
    sourceIdentity_ = copyDatabase(db, inventory, Durability::Durable, sameFile ? &sourceIdentity_ : nullptr);
    source_ = inventory;
}

} // namespace sorrelby::store
