/*
 * Carries out create, open and save of an inventory through the working copy and turns failures
 * into a FileResult for the window to show. describe maps the store's error types to a code and
 * text, and ErrorBoxText formats them. After a successful save the file is recorded in the
 * recent-file list; a failure there is reported beside the save and does not fail it.
 * SaveInventoryAs changes CurrentFile only after the save succeeds, then reopens the new file.
 */
#include "InventoryFiles.h"

#include "RecentFileList.h"
#include "store/FileCopy.h"

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

// Number and description of whatever the store threw.
std::pair<int, std::string> describe(const std::exception& e) {
    // The store's file and database errors carry their own code; any other exception is numbered
    // -1.
    if (auto* f = dynamic_cast<const store::FileError*>(&e)) return {f->code(), f->what()};
    if (auto* d = dynamic_cast<const store::DbError*>(&e)) return {d->code(), d->what()};
    return {-1, e.what()};
}

} // namespace

std::string ErrorBoxText(const std::string& prefix, int number, const std::string& description) {
    return prefix + "\nError: " + std::to_string(number) + " " + description;
}

FileResult InventoryFiles::CreateInventory() {
    FileResult r;
    try {
        work_.create(values_.InventoryKind, settings_.value(settings::Org, settings::kOrgDefault));
    } catch (const std::exception& e) {
        auto [n, d] = describe(e);
        r.ok = false;
        r.message = ErrorBoxText("Error while creating New file:", n, d);
    }
    return r;
}

FileResult InventoryFiles::SetPhotoSeriesBasis(const store::PhotoSeriesBasis& basis) {
    FileResult r;
    try {
        // A failure here is reported with the same prefix as CreateInventory.
        store::WritePhotoSeriesBasis(work_.db(), basis);
    } catch (const std::exception& e) {
        auto [n, d] = describe(e);
        r.ok = false;
        r.message = ErrorBoxText("Error while creating New file:", n, d);
    }
    return r;
}

FileResult InventoryFiles::OpenInventory() {
    FileResult r;
    // No exception is caught here: open reports refusal through its own result, whose ok, message
    // and status are copied as they stand.
    const store::OpenResult o = work_.open(values_.CurrentFile);
    r.ok = o.ok;
    r.message = o.message;
    r.status = o.status;
    return r;
}

void InventoryFiles::recordRecent(const fs::path& path, FileResult& result) {
    try {
        RecordRecentFile(values_.files.folder, path.string(), store::typeWord(values_.InventoryKind));
    } catch (const RecentFileError& e) {
        result.recentListProblem = "Problem saving to KTR list\n" + std::to_string(e.code()) + "-" + e.what();
    }
}

FileResult InventoryFiles::SaveInventory() {
    FileResult r;
    // With no bound file there is nothing to save, so error 91 is returned before the store is
    // touched.
    if (!work_.isBound()) {
        r.ok = false;
        r.message = ErrorBoxText("Error while saving file: ", ProgramError::NoInventoryOpen,
                                 "No inventory is open; nothing was saved.");
        return r;
    }
    try {
        work_.save(values_.CurrentFile);
    } catch (const store::ReadOnlyFileError& e) {
        r.ok = false;
        r.readOnly = true;
        r.message = e.what();
        return r;
    } catch (const std::exception& e) {
        auto [n, d] = describe(e);
        r.ok = false;
        r.message = ErrorBoxText("Error while saving file: ", n, d);
        return r;
    }
    // A failure to record the recent file fills recentListProblem only; r.ok stays true.
    recordRecent(values_.CurrentFile, r);
    return r;
}

FileResult InventoryFiles::SaveInventoryAs(const fs::path& path) {
    FileResult r;
    if (!work_.isBound()) {
        r.ok = false;
        r.message = ErrorBoxText("Error while saving file: ", ProgramError::NoInventoryOpen,
                                 "No inventory is open; nothing was saved.");
        return r;
    }
    try {
        work_.save(path);
    } catch (const store::ReadOnlyFileError& e) {
        r.ok = false;
        r.readOnly = true;
        r.message = e.what();
        return r;
    } catch (const std::exception& e) {
        auto [n, d] = describe(e);
        r.ok = false;
        r.message = ErrorBoxText("Error while saving file: ", n, d);
        return r;
    }
    recordRecent(path, r);
    // CurrentFile moves only after the save succeeded, so a failed Save As leaves the old file
    // current.
    values_.CurrentFile = path;
    FileResult opened = OpenInventory();
    // The reopen's result replaces r, so the recent-list problem is copied over; otherwise it
    // would be lost.
    opened.recentListProblem = r.recentListProblem;
    return opened;
}

fs::path ProposeNewFileName(const fs::path& folder, store::InventoryKind kind) {
    const std::string stem = kind == store::InventoryKind::PhotoSeries ? "Photo" : "Intercept";
    std::error_code ec;
    // No upper bound: the loop stops at the first name that does not exist. An error from exists
    // counts as not existing, so that name is proposed.
    for (int n = 1;; ++n) {
        fs::path candidate = folder / (stem + std::to_string(n) + store::extension(kind));
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

} // namespace sorrelby::app
