#pragma once
#include "StatusMode.h"
#include "UserDialogs.h"
#include "store/PhotoSeriesBasis.h"

#include <QHash>
#include <QMainWindow>
#include <filesystem>
#include <functional>

class QKeyEvent;
class QLabel;
class QMenu;
class QLineEdit;
class QTabWidget;
class QUndoStack;

namespace sorrelby::report::ui {
class ReportOutput;
}

namespace sorrelby::app::ui {

struct ProgramState;
class SessionNotifier;
class InventoryEdits;
class EntryTab;
class ResultsTab;
class FileCommands;
class CalcCommands;
class PlotEditingCommands;
class ReportCommands;
class ExportCommands;
class PhotoCommands;
class HelpWindow;
class DatabaseBrowser;

// The window in which an inventory is edited and its results are seen: menus, toolbar,
// the entry and results tabs, the status line, and closing. The commands themselves live
// in FileCommands, CalcCommands and ReportCommands.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ProgramState& state, UserDialogs dialogs, QWidget* parent = nullptr);
    ~MainWindow() override;

    // An action by its toolbar key ("New Intercept", "Calc", ...), its menu name
    // ("mnuCalc", "mnuSave", ...) or its button caption ("Add Plot", "Delete 3\"+"); null
    // when there is none. The plot and line commands start disabled until connected.
    QAction* action(const QString& key) const;
    // Offers a command whose window exists in this build, or withdraws it again.
    void setCommandAvailable(const QString& key, bool available);

    EntryTab* entryTab() const { return entryTab_; }
    ResultsTab* resultsTab() const { return resultsTab_; }
    QTabWidget* mainTabs() const { return tabMain_; }
    QLabel* statusLine() const { return lblStatus_; }
    QLineEdit* fileTypeBox() const { return txtFileType_; }
    FileCommands& fileCommands() const { return *fileCommands_; }
    CalcCommands& calcCommands() const { return *calcCommands_; }
    ReportCommands& reportCommands() const { return *reportCommands_; }
    ExportCommands& exportCommands() const { return *exportCommands_; }
    PhotoCommands& photoCommands() const { return *photoCommands_; }
    // The report viewer and the printer shared by the report and printing commands.
    report::ui::ReportOutput& reportOutput() const { return *reportOutput_; }
    UserDialogs dialogs() const { return dialogs_; }
    // The edits of the open inventory, each a step the Edit menu can take back.
    InventoryEdits& edits() const { return *edits_; }
    QUndoStack* undoStack() const;
    // The open inventory's changes as signals.
    SessionNotifier& notifier() const { return *notifier_; }

    // The status line (see StatusMode).
    void ShowStatus(StatusMode mode, const QString& text);
    // An input changed by a path that does not go through the session's named edits:
    // the results are stale and Calculate is offered.
    void MarkCalcNeeded();
    // A calculation brought the results up to date: Calculate is withdrawn until the next edit.
    void calcDone();
    // Shows, hides and captions the entry controls and menu entries for the inventory kind.
    void ApplyGridLayout();

    // The grids and title follow the working copy; called after it was (re)bound.
    void bindInventory();
    // The grids let go of the working copy before it is closed or replaced.
    void unbindInventory();
    // No inventory could be opened or created: empty grids, and the commands that need an
    // inventory withdrawn until one is.
    void inventoryUnavailable();
    // Puts the keyboard where work on an inventory begins: the first site box of a new
    // one, the plot grid of one opened (so F4 and typing act there at once).
    void focusEntry(bool newInventory);
    // "Help on Item": the help at the section of the part of the window with the focus.
    void showHelpOnItem();
    void commitPendingEdits();
    void unloadPhotoWindows();
    // Reads the photo folder from the PhotoDir setting into the run's photo state.
    void readPhotoFolder();
    // "Manage Photo Series ...": runs the book manager, waits for it, then reads the photo
    // folder again.
    void runPhotoManager();
    // Asks what a new photo series inventory is based on (frmCreatePS). Tests answer
    // through setPhotoSeriesChooser instead.
    store::PhotoSeriesBasis choosePhotoSeriesBasis();
    void setPhotoSeriesChooser(std::function<store::PhotoSeriesBasis()> chooser) {
        photoSeriesChooser_ = std::move(chooser);
    }

signals:
    // The photo windows must close (before the working copy is replaced).
    void photoWindowsClosing();
    // The window closed; the program ends.
    void programEnding();
    // The preferences window closed: the species lists of data entry are read again.
    void speciesInUseChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rememberPrecisionTarget();
    std::function<store::PhotoSeriesBasis()> photoSeriesChooser_;
    QAction* addAction(const QString& menuName, const QString& text, const QString& toolKey = {},
                       const QString& toolTip = {}, const QString& icon = {});
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void connectCommands();
    void updateInventoryActions();
    void mainTabChanged(int index);
    void showHelp();
    void showAbout();
    void showPreferences();
    void showDatabaseBrowser();
    void openSupportPage();
    void statusKey(const QKeyEvent& key);
    // The File menu's recent files: the newest saved inventories that still exist.
    void fillRecentMenu();

    ProgramState& state_;
    UserDialogs dialogs_;
    QHash<QString, QAction*> actions_;
    QStringList unavailable_;
    QMenu* recentMenu_ = nullptr;
    EntryTab* entryTab_ = nullptr;
    ResultsTab* resultsTab_ = nullptr;
    QTabWidget* tabMain_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLineEdit* txtFileType_ = nullptr;
    FileCommands* fileCommands_ = nullptr;
    CalcCommands* calcCommands_ = nullptr;
    PlotEditingCommands* plotEditing_ = nullptr;
    ReportCommands* reportCommands_ = nullptr;
    ExportCommands* exportCommands_ = nullptr;
    PhotoCommands* photoCommands_ = nullptr;
    report::ui::ReportOutput* reportOutput_ = nullptr;
    SessionNotifier* notifier_ = nullptr;
    InventoryEdits* edits_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    DatabaseBrowser* browser_ = nullptr;
    bool activated_ = false;
    bool switchingTabs_ = false;
    bool statusHeld_ = false;             // the status line shows a refused key's error
    unsigned long long refusedAtKey_ = 0; // RefusedKeyCount() when the last key went down
};

// The help page in the program folder; "Web Based Support" opens its support section in
// the web browser.
inline std::filesystem::path HelpFile(const std::filesystem::path& programFolder) {
    return programFolder / "help" / "Sorrelby.html";
}
// Text of the commands whose windows are not part of this build.
QString NotAvailableText();

} // namespace sorrelby::app::ui
