#pragma once
#include "UserDialogs.h"
#include "store/InventoryKind.h"

#include <QObject>
#include <filesystem>
#include <optional>

namespace sorrelby::app {
struct FileResult;
}
namespace sorrelby::store {
struct UnsavedWorkNote;
}

namespace sorrelby::app::ui {

struct ProgramState;
class MainWindow;

// The inventory file commands of the main window (New, Open, Save, Save As) and the steps
// they are made of: the file dialogs, the replace question, and create, open, save, save as
// and close with what the user sees of them. Every file operation goes through the core
// InventoryFiles over the working copy; this class decides only what is asked and shown.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(ProgramState& state, UserDialogs dialogs, MainWindow& window);

    // Dialog filter of an inventory kind, in the "Description|pattern|..." form.
    static QString filterFor(store::InventoryKind kind);

    // Open dialog; on OK sets CurrentFile.
    bool PickOpenFile();
    // New-file dialog proposing the first free Intercept<n>.spi / Photo<n>.sps of the data
    // folder; on OK sets CurrentFile.
    bool PickNewFile();
    // Save As dialog proposing CurrentFile; leaves CurrentFile.
    std::optional<std::filesystem::path> PickSaveAsFile();
    // Yes without a question when no such file exists.
    bool AskReplace(const std::filesystem::path& file);

    // A new inventory of the current kind in the working copy only, bound and laid out.
    bool CreateInventory();
    // Opens CurrentFile through the working copy, bound and laid out. A refused file leaves
    // the window without an inventory.
    bool OpenInventory();
    // The edits a program that ended without saving left in the working copy, bound and laid
    // out as the unsaved state of the note's inventory: the title marks them, closing asks,
    // and Save replaces the file only if it is still as it was. Shows why when they cannot
    // be recovered.
    bool RecoverInventory(const store::UnsavedWorkNote& note);
    // The working copy over CurrentFile; shows any failure. False when nothing was saved.
    bool SaveInventory();
    // Shows the outcome of a save of the working copy over CurrentFile (made here or by a
    // run): any failure, and for a read-only file the offer to save under another name.
    // False when nothing was saved.
    bool showSaved(const FileResult& result);
    bool SaveInventoryAs(const std::filesystem::path& file);
    void CloseInventory();

    // Menu and toolbar commands.
    void newInventory(store::InventoryKind kind);
    void openInventory(store::InventoryKind kind);
    // Opens a known file (a recent file) as Open does, without the file dialog: the open
    // inventory is saved first, as Open saves it, unless `saveFirst` is false. False when
    // the file was not opened.
    bool openFile(store::InventoryKind kind, const std::filesystem::path& file, bool saveFirst = true);
    void save();
    void saveAs();

private:
    FileDialogs::Request request(const QString& title, const QString& fileName) const;
    // Where the file dialogs start: the folder last used (kept in the settings) while it
    // exists, else the data folder.
    std::filesystem::path startFolder() const;
    void rememberFolder(const std::filesystem::path& file);
    // Shows the notices of a file operation; false when it failed.
    bool report(const FileResult& result, bool showNotice);
    // A read-only file: tells so and offers to save under another name; true when saved.
    bool offerSaveAs(const FileResult& refused);
    // Saves the open inventory before another one takes its place; false when it could not.
    bool saveBeforeReplacing();
    ProgramState& state_;
    UserDialogs dialogs_;
    MainWindow& window_;
};

} // namespace sorrelby::app::ui
