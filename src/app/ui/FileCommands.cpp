/*
 * Carries out the inventory file commands of the main window. It picks files through the dialogs,
 * asks before replacing, and drives the session's create, open, recover, save and save-as while
 * keeping the window's grid binding, layout and undo stack in step. A replacement follows one
 * order: clear the undo stack where needed, unload the photo windows, unbind the grids, let the
 * session act, then rebind and apply the layout. If the session fails, the window is marked as
 * having no inventory instead. The menu commands save the open inventory first and put back the
 * previous kind and file when the user cancels. Each FileResult's texts reach the user through
 * report.
 */
#include "FileCommands.h"

#include "BusyCursor.h"
#include "CalcCommands.h"
#include "MainWindow.h"
#include "ProgramState.h"
#include "app/InventoryRun.h"

#include <QDir>
#include <QUndoStack>

namespace fs = std::filesystem;

namespace sorrelby::app::ui {

namespace {

QString native(const fs::path& p) {
    return QDir::toNativeSeparators(QString::fromStdString(p.string()));
}

} // namespace

FileCommands::FileCommands(ProgramState& state, UserDialogs dialogs, MainWindow& window)
    : QObject(&window), state_(state), dialogs_(dialogs), window_(window) {}

// Both filters also accept .mdb files. The first pattern is the kind's own extension.
QString FileCommands::filterFor(store::InventoryKind kind) {
    return kind == store::InventoryKind::PhotoSeries
               ? QStringLiteral("Photo Series Files(*.sps)|*.sps|Access Databases (*.mdb)|*.Mdb")
               : QStringLiteral("Planar Intercept Files(*.spi)|*.spi|Access Databases (*.mdb)|*.Mdb");
}

FileDialogs::Request FileCommands::request(const QString& title, const QString& fileName) const {
    FileDialogs::Request r;
    r.title = title;
    r.folder = native(startFolder());
    r.fileName = fileName;
    r.filter = filterFor(state_.values.InventoryKind);
    r.defaultSuffix = QString::fromLatin1(store::typeWord(state_.values.InventoryKind));
    return r;
}

fs::path FileCommands::startFolder() const {
    const std::string last = state_.settings.value(settings::LastFolder, {});
    std::error_code ec;
    // A remembered folder that no longer exists, is not a directory or cannot be checked (ec set)
    // falls back to the data folder instead of throwing.
    if (!last.empty() && fs::is_directory(last, ec)) return last;
    return state_.values.DataFolder();
}

void FileCommands::rememberFolder(const fs::path& file) {
    state_.settings.setValue(settings::LastFolder, file.parent_path().string());
}

bool FileCommands::PickOpenFile() {
    auto r = request(QStringLiteral("Open Existing File"), {});
    // The open dialog adds no suffix to the chosen name.
    r.defaultSuffix.clear();
    const auto chosen = dialogs_.files.openFile(&window_, r);
    if (!chosen) return false;
    // The path is made absolute so that later saves and the remembered folder do not depend on the
    // working directory.
    state_.values.CurrentFile = fs::absolute(chosen->toStdString());
    rememberFolder(state_.values.CurrentFile);
    return true;
}

bool FileCommands::PickNewFile() {
    const fs::path proposed = ProposeNewFileName(startFolder(), state_.values.InventoryKind);
    const auto chosen =
        dialogs_.files.saveFile(&window_, request(QStringLiteral("Create New File, Save as ..."), native(proposed)));
    if (!chosen) return false;
    state_.values.CurrentFile = fs::absolute(chosen->toStdString());
    rememberFolder(state_.values.CurrentFile);
    return true;
}

std::optional<fs::path> FileCommands::PickSaveAsFile() {
    const auto chosen = dialogs_.files.saveFile(
        &window_, request(QStringLiteral("Save File as ..."), native(state_.values.CurrentFile)));
    if (!chosen) return std::nullopt;
    // Unlike the other pickers, this one leaves CurrentFile as it is; the caller decides whether
    // the save goes ahead.
    rememberFolder(fs::absolute(chosen->toStdString()));
    return fs::absolute(chosen->toStdString());
}

bool FileCommands::AskReplace(const fs::path& file) {
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, is replaced without asking.
    if (!fs::exists(file, ec)) return true;
    return dialogs_.asker.askYesNo(&window_, native(file) + QStringLiteral(" exists. Do you wish to replace it?"),
                                   QMessageBox::Warning);
}

bool FileCommands::report(const FileResult& result, bool showNotice) {
    if (!result.status.empty()) window_.ShowStatus(StatusMode::Information, QString::fromStdString(result.status));
    // A failure always shows its message. A success message is shown only when the caller asks, as
    // open and recover do.
    if (!result.message.empty() && (!result.ok || showNotice))
        dialogs_.asker.tell(&window_, QString::fromStdString(result.message),
                            result.ok ? QMessageBox::Information : QMessageBox::Critical);
    if (!result.recentListProblem.empty())
        dialogs_.asker.tell(&window_, QString::fromStdString(result.recentListProblem), QMessageBox::Warning);
    return result.ok;
}

void FileCommands::CloseInventory() {
    // Edits of one inventory cannot be taken back in another.
    window_.undoStack()->clear();
    // The grids drop the working copy before the session closes it.
    window_.unbindInventory();
    state_.session.closeInventory();
}

bool FileCommands::CreateInventory() {
    window_.undoStack()->clear();
    window_.unloadPhotoWindows();
    window_.unbindInventory();
    if (!report(state_.session.createInventory(), false)) {
        // On failure the grids stay unbound and the window is told there is no inventory.
        window_.inventoryUnavailable();
        return false;
    }
    window_.bindInventory();
    // The books fix the photo series layout, so they are chosen before it is applied.
    if (state_.values.InventoryKind == store::InventoryKind::PhotoSeries)
        report(state_.session.files().SetPhotoSeriesBasis(window_.choosePhotoSeriesBasis()), false);
    // The layout is applied after the basis is set, so for a photo series it reflects the chosen
    // books.
    window_.ApplyGridLayout();
    window_.focusEntry(true);
    return true;
}

bool FileCommands::OpenInventory() {
    window_.unloadPhotoWindows();
    // Closing also clears the undo stack, so edits of the old inventory cannot be undone in the
    // new one.
    CloseInventory();
    const FileResult result = state_.session.openInventory();
    if (!report(result, true)) {
        window_.inventoryUnavailable();
        return false;
    }
    window_.bindInventory();
    window_.ApplyGridLayout();
    window_.focusEntry(false);
    // The upgrade notice outlives the layout.
    if (!result.status.empty()) window_.ShowStatus(StatusMode::Information, QString::fromStdString(result.status));
    return true;
}

bool FileCommands::RecoverInventory(const store::UnsavedWorkNote& note) {
    window_.undoStack()->clear();
    window_.unloadPhotoWindows();
    window_.unbindInventory();
    if (!report(state_.session.recoverInventory(note), true)) {
        window_.inventoryUnavailable();
        return false;
    }
    window_.bindInventory();
    window_.ApplyGridLayout();
    // No edit here can be taken back, yet none of them is saved.
    window_.undoStack()->resetClean();
    window_.ShowStatus(
        StatusMode::Information,
        tr("Recovered the unsaved changes to %1; save them to keep them.").arg(native(state_.values.CurrentFile)));
    return true;
}

bool FileCommands::SaveInventory() {
    BusyCursor busy;
    // The cell being edited is stored first so that it is part of the save.
    window_.commitPendingEdits();
    return showSaved(state_.session.saveInventory());
}

bool FileCommands::showSaved(const FileResult& result) {
    // For a read-only file, report is skipped. The grids are bound again and the refusal becomes
    // an offer to save under another name.
    if (result.readOnly) {
        window_.bindInventory();
        return offerSaveAs(result);
    }
    const bool ok = report(result, false);
    // Saved edits stay undoable; the title no longer marks them.
    if (ok) window_.undoStack()->setClean();
    // The grids are bound again whether or not the save worked.
    window_.bindInventory();
    return ok;
}

bool FileCommands::offerSaveAs(const FileResult& refused) {
    if (!dialogs_.asker.askYesNo(&window_,
                                 QString::fromStdString(refused.message) +
                                     QStringLiteral(".\n\nDo you wish to save it under another name now?"),
                                 QMessageBox::Warning))
        return false;
    const auto file = PickSaveAsFile();
    // A cancelled dialog or a No to replacing ends with nothing saved and false returned.
    if (!file || !AskReplace(*file)) return false;
    return SaveInventoryAs(*file);
}

bool FileCommands::SaveInventoryAs(const fs::path& file) {
    BusyCursor busy;
    window_.commitPendingEdits();
    window_.unloadPhotoWindows();
    window_.unbindInventory();
    const FileResult result = state_.session.saveInventoryAs(file);
    const bool ok = report(result, false);
    if (ok) window_.undoStack()->setClean();
    // If the working copy is no longer bound after the save, the window is left without an
    // inventory and false is returned, even when report found the result ok.
    if (!state_.work.isBound()) {
        window_.inventoryUnavailable();
        return false;
    }
    window_.bindInventory();
    // The layout is applied only after a successful save; a failed one keeps the grids' current
    // layout.
    if (ok) window_.ApplyGridLayout();
    return ok;
}

bool FileCommands::saveBeforeReplacing() {
    if (!state_.work.isBound()) return true; // nothing open, nothing to keep
    return SaveInventory();
}

void FileCommands::newInventory(store::InventoryKind kind) {
    // These are kept so that a cancelled dialog or a No to replacing can restore the kind and
    // file. The open inventory has already been saved by then.
    const store::InventoryKind previousKind = state_.values.InventoryKind;
    const fs::path previousFile = state_.values.CurrentFile;
    if (!saveBeforeReplacing()) return;
    // The kind is set before the dialog so that its filter, suffix and proposed name belong to the
    // new kind.
    state_.values.InventoryKind = kind;
    if (!PickNewFile()) {
        state_.values.InventoryKind = previousKind;
        return;
    }
    if (!AskReplace(state_.values.CurrentFile)) {
        state_.values.InventoryKind = previousKind;
        // PickNewFile has already set CurrentFile, so the previous file is put back as well as the
        // kind.
        state_.values.CurrentFile = previousFile;
        return;
    }
    CloseInventory();
    CreateInventory();
}

void FileCommands::openInventory(store::InventoryKind kind) {
    const store::InventoryKind previousKind = state_.values.InventoryKind;
    if (!saveBeforeReplacing()) return;
    state_.values.InventoryKind = kind;
    if (!PickOpenFile()) {
        // PickOpenFile sets CurrentFile only on OK, so only the kind needs restoring.
        state_.values.InventoryKind = previousKind;
        return;
    }
    CloseInventory();
    OpenInventory();
}

bool FileCommands::openFile(store::InventoryKind kind, const fs::path& file, bool saveFirst) {
    // With saveFirst false, the open inventory is replaced without being saved.
    if (saveFirst && !saveBeforeReplacing()) return false;
    state_.values.InventoryKind = kind;
    state_.values.CurrentFile = file;
    CloseInventory();
    return OpenInventory();
}

void FileCommands::save() {
    if (!state_.work.isBound()) return;
    window_.commitPendingEdits();
    // The outcome of the checks is shown; the save goes on whatever they found.
    window_.calcCommands().showChecks(CheckInventory(state_.session, Rehearsal::Skip));
    SaveInventory();
}

void FileCommands::saveAs() {
    if (!state_.work.isBound()) return;
    const auto file = PickSaveAsFile();
    // A cancelled dialog or a No to replacing leaves the file unsaved and unchanged.
    if (!file || !AskReplace(*file)) return;
    SaveInventoryAs(*file);
}

} // namespace sorrelby::app::ui
