/*
 * Builds the program's main window and connects every menu and toolbar command to the object that
 * carries it out. The constructor makes the actions first (each found by menu name or toolbar key
 * through actions_), then the menus and toolbar that show them, then the command objects and tabs,
 * and only then connects the triggers. Session notices keep Calculate, the charts and the
 * coefficient label in step. bindInventory, unbindInventory and inventoryUnavailable switch the
 * window between an open inventory and none. An application-wide event filter clears the status
 * line on keys and turns Enter into Tab.
 */
#include "MainWindow.h"

#include "AboutWindow.h"
#include "CalcCommands.h"
#include "CompareInventoriesWindow.h"
#include "DatabaseBrowser.h"
#include "EntryBoxes.h"
#include "EntryGridColumns.h"
#include "EntryGridView.h"
#include "EntryTab.h"
#include "ExportCommands.h"
#include "FileCommands.h"
#include "HelpWindow.h"
#include "InventoryEdits.h"
#include "PhotoCommands.h"
#include "PlotEditingCommands.h"
#include "PreferencesWindow.h"
#include "ProgramInfo.h"
#include "ProgramState.h"
#include "ReportCommands.h"
#include "ResultsTab.h"
#include "SessionNotifier.h"
#include "WindowPlacement.h"
#include "app/RecentFileList.h"
#include "photo/PhotoFolder.h"
#include "photo/ui/CreatePSWindow.h"
#include "photo/ui/PhotoManagerRunner.h"
#include "report/InventoryReports.h"
#include "report/ui/ReportOutput.h"
#include "report/ui/ReportSaving.h"
#include "store/CoefficientSets.h"
#include "store/LayoutInputs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QUndoStack>
#include <QUrl>

namespace fs = std::filesystem;

namespace sorrelby::app::ui {

// Shared text for commands that cannot be used; setCommandAvailable compares tool tips against it,
// so it must come from this one function.
QString NotAvailableText() {
    return QObject::tr("Not available in this release");
}

namespace {

// Menu and toolbar entries whose windows are not part of this build.
const QStringList kNotBuilt = {};
// Commands another part of the window connects; offered once it has.
const QStringList kConnectedLater = {QStringLiteral("Add Plot"),    QStringLiteral("Delete Plot"),
                                     QStringLiteral("Sort Plot"),   QStringLiteral("Dup Plot"),
                                     QStringLiteral("Delete 3\"+"), QStringLiteral("Notes")};

} // namespace

MainWindow::MainWindow(ProgramState& state, UserDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), state_(state), dialogs_(dialogs) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProgramName());
    setWindowIcon(QIcon(QStringLiteral(":/icons/sorrelby.svg")));
    // The layout of the entry tab is made for one size; the window resizes but is not
    // maximized.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    // A NewInstall marker in the program folder drops the stored photo folder once and is then
    // removed. Errors go into ec and are not reported, so a marker that cannot be removed resets
    // the setting on every start.
    const fs::path marker = state_.values.files.folder / "NewInstall";
    std::error_code ec;
    if (fs::exists(marker, ec)) {
        fs::remove(marker, ec);
        state_.settings.remove(settings::PhotoDir);
    }
    readPhotoFolder();
    // Stored as "1" or "0"; any other stored value counts as hidden.
    state_.photo.previewShown = state_.settings.value(settings::PhotoPreview, "0") == "1";
    // Kept as a function, and choosePhotoSeriesBasis asks through it.
    photoSeriesChooser_ = [this] { return photo::ui::CreatePSWindow::Choose(state_.values.files.photoFile(), this); };

    // The edits come before buildActions, which makes Undo and Redo from their stack; the menus
    // and toolbar need the actions in turn.
    edits_ = new InventoryEdits(state_.session, this);
    buildActions();
    buildMenus();
    buildToolBar();

    // The notifier and the command objects are made before connectCommands, which connects their
    // signals and calls into them.
    notifier_ = new SessionNotifier(state_.session, this);
    fileCommands_ = new FileCommands(state_, dialogs_, *this);
    calcCommands_ = new CalcCommands(state_, dialogs_.asker, *this);
    reportCommands_ = new ReportCommands(state_, dialogs_.asker, *this);
    exportCommands_ = new ExportCommands(state_, dialogs_.asker, *this);

    tabMain_ = new QTabWidget(this);
    tabMain_->setObjectName(QStringLiteral("tabMain"));
    // The entry tab gets the plot actions of kConnectedLater (all of them but Notes) and is the
    // part that offers them.
    entryTab_ = new EntryTab(state_, *edits_,
                             {action(QStringLiteral("Add Plot")), action(QStringLiteral("Delete Plot")),
                              action(QStringLiteral("Sort Plot")), action(QStringLiteral("Dup Plot")),
                              action(QStringLiteral("Delete 3\"+"))},
                             tabMain_);
    resultsTab_ = new ResultsTab(tabMain_);
    tabMain_->addTab(entryTab_, QStringLiteral("Data Entry"));
    tabMain_->addTab(resultsTab_, QStringLiteral("Results - Quick View"));
    setCentralWidget(tabMain_);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));
    lblStatus_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusBar()->addWidget(lblStatus_, 1);
    statusBar()->setSizeGripEnabled(true);

    // Messages of the report output show on the status line as information.
    reportOutput_ = new report::ui::ReportOutput(state_.values.files, dialogs_, this, [this](const QString& text) {
        ShowStatus(StatusMode::Information, text);
    });
    // The charts get the session's database only while an inventory is open, and a null pointer
    // otherwise.
    resultsTab_->setChartInputs([this] {
        return report::ui::ResultChartInputs{state_.session.isOpen() ? &state_.session.db() : nullptr,
                                             state_.values.InventoryKind};
    });
    // Inputs are empty with no inventory open; an error reading the site results shows on the
    // status line and gives empty inputs too.
    resultsTab_->setPrecisionInputs([this]() -> ResultsTab::PrecisionInputs {
        if (!state_.session.isOpen()) return {};
        try {
            return {store::ReadSiteResults(state_.session.db()), state_.values.InventoryKind};
        } catch (const std::exception& e) {
            ShowStatus(StatusMode::Error, QString::fromStdString(e.what()));
            return {};
        }
    });
    // Needs the results tab, which exists by now.
    rememberPrecisionTarget();
    connectCommands();
    // Made after connectCommands and before the grids are initialized; the destructor deletes
    // these two itself.
    plotEditing_ = new PlotEditingCommands(*this, state_); // site parameters and the plot commands
    photoCommands_ = new PhotoCommands(*this, state_);
    entryTab_->InitEntryGrids();
    // The window starts with no inventory bound; it is not visible yet, so no status message is
    // shown.
    inventoryUnavailable();
    PlaceOnScreen(this, QSize(1100, 760));
    // Sees key events of the whole application; eventFilter keeps only those of widgets in this
    // window.
    qApp->installEventFilter(this);
}

// The precision page's target as last chosen; a stored value out of range keeps the default.
void MainWindow::rememberPrecisionTarget() {
    report::PrecisionTarget target;
    // A setting read as a number; a value that does not parse, or lies outside [low, high], gives
    // the fallback. A stored confidence of "120" is outside 50 to 99.9, so the default stays.
    const auto stored = [this](const char* key, double fallback, double low, double high) {
        try {
            const double v = std::stod(state_.settings.value(key, std::to_string(fallback)));
            return v >= low && v <= high ? v : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    };
    target.errorPercent = stored(settings::PrecisionTargetError, target.errorPercent, 1, 99);
    // Confidence is stored as a percentage and held as a fraction: a stored "95" becomes 0.95, and
    // the default goes out as 100 times itself.
    target.confidence = stored(settings::PrecisionConfidence, target.confidence * 100, 50, 99.9) / 100.0;
    resultsTab_->precision()->setTarget(target);
    // Connected after setTarget, so a targetChanged raised while the stored target is set is not
    // written back.
    connect(resultsTab_->precision(), &report::ui::PrecisionPage::targetChanged, this,
            [this](const report::PrecisionTarget& t) {
                state_.settings.setValue(settings::PrecisionTargetError, std::to_string(t.errorPercent));
                state_.settings.setValue(settings::PrecisionConfidence, std::to_string(t.confidence * 100.0));
            });
}

MainWindow::~MainWindow() {
    // Removed first, so no key event reaches the window while it is torn down.
    qApp->removeEventFilter(this);
    // The plot and photo commands filter the grids' events and call back into this window: they go
    // while the window is whole, not among the children deleted after it.
    delete plotEditing_;
    delete photoCommands_;
}

QAction* MainWindow::addAction(const QString& menuName, const QString& text, const QString& toolKey,
                               const QString& toolTip, const QString& icon) {
    auto* a = new QAction(text, this);
    // An action with no menu name is named after its toolbar key.
    a->setObjectName(menuName.isEmpty() ? toolKey : menuName);
    if (!icon.isEmpty()) a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    if (!toolTip.isEmpty()) a->setToolTip(toolTip);
    // An action given both names is found by either key; both lead to the same QAction.
    if (!menuName.isEmpty()) actions_.insert(menuName, a);
    if (!toolKey.isEmpty()) actions_.insert(toolKey, a);
    return a;
}

QAction* MainWindow::action(const QString& key) const {
    return actions_.value(key, nullptr);
}

void MainWindow::buildActions() {
    addAction("mnuNewIntercept", tr("&New Planar Intercept..."), "New Intercept", "New Planar Intercept",
              "new-intercept")
        ->setShortcut(QKeySequence::New);
    addAction("mnuNewPhoto", tr("New &Photo Series..."), "New Photo", "New Photo Series", "new-photo")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    addAction("mnuOpenIntercept", tr("&Open Planar Intercept..."), "Open Intercept", "Open Planar Intercept",
              "open-intercept")
        ->setShortcut(QKeySequence::Open);
    addAction("mnuOpenPhoto", tr("Open P&hoto Series..."), "Open Photo", "Open Photo Series", "open-photo")
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    addAction("mnuSave", tr("&Save"), "Save", {}, "save")->setShortcut(QKeySequence::Save);
    addAction("mnuSaveAs", tr("Save &As"));
    addAction("mnuExport", tr("Expor&t ..."));
    addAction("mnuCompare", tr("&Compare Inventories ..."));
    addAction("mnuPrinterSetup", tr("P&rinter Setup ..."));
    addAction("mnuPreferences", tr("Pr&eferences ..."));
    addAction("mnuManagePhoto", tr("&Manage Photo Series ..."));
    addAction("mnuPrint", tr("&Print Graphs"))->setShortcut(QKeySequence::Print);
    addAction("mnuExit", tr("E&xit"), "Exit", {}, "exit")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    addAction("mnuValidate", tr("&Validate Data"), "Validate", "Validate Data", "validate");
    addAction("mnuViewDB", tr("View &Data Base"));
    addAction("mnuBrowsePhoto", tr("&Browse Photo Series"));
    // Ctrl+Tab belongs to the grids; this key goes from the grid to the results and back.
    addAction("mnuSwitchTab", tr("Data Entry / &Results"))->setShortcut(Qt::Key_F6);
    addAction("mnuCalc", tr("&Calculate Fuel Loadings"), "Calc", "Calculate", "calc")->setShortcut(Qt::Key_F9);
    addAction("mnuInputs", tr("Planar Intercept &Inputs"));
    addAction("mnuLoadingText", tr("Planar Intercept &Loading"));
    addAction("mnuPhoto", tr("&Photo Series Loading"));
    addAction("mnuGraphsLoading", tr("Print Loading &Graphs"));
    addAction("mnuGraphsStats", tr("Print &Statistical Graphs"));
    addAction("mnuHelpContents", tr("&Help Contents"), "Help", {}, "help")->setShortcut(QKeySequence::HelpContents);
    addAction("mnuWebSupport", tr("&Web Based Support"));
    addAction("mnuAbout", tr("&About"));
    // Named after the edit they take back or make again: "Undo Delete Plot 7".
    QAction* undo = undoStack()->createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("mnuUndo"));
    undo->setShortcut(QKeySequence::Undo);
    actions_.insert(QStringLiteral("mnuUndo"), undo);
    QAction* redo = undoStack()->createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("mnuRedo"));
    // Redo answers both Ctrl+Shift+Z and Ctrl+Y.
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    actions_.insert(QStringLiteral("mnuRedo"), redo);
    // Toolbar actions with no menu entry: found only by their toolbar key.
    addAction({}, tr("Notes"), "Notes", "Enter Notes", "notes");
    addAction({}, tr("Add Plot"), "Add Plot", "Add a Plot");
    addAction({}, tr("Delete Plot"), "Delete Plot", "Delete Plot Record");
    addAction({}, tr("Sort Plot"), "Sort Plot", "Sort by Plot Number");
    addAction({}, tr("Dup Plot"), "Dup Plot", "Duplicate the selected Plot");
    addAction({}, tr("Delete 3\"+"), "Delete 3\"+", "Delete 3\"+ Record ");
    for (const QString& key : kNotBuilt) setCommandAvailable(key, false);
    for (const QString& key : kConnectedLater) action(key)->setEnabled(false);
}

// A key that names no action is ignored.
void MainWindow::setCommandAvailable(const QString& key, bool available) {
    QAction* a = action(key);
    if (!a) return;
    if (available) {
        unavailable_.removeAll(key);
        // Only the not-available text is cleared, so a tool tip set elsewhere in the meantime
        // stays.
        if (a->toolTip() == NotAvailableText()) a->setToolTip(QString());
    } else {
        // Listed once per key, however often it is marked.
        if (!unavailable_.contains(key)) unavailable_.append(key);
        a->setToolTip(NotAvailableText());
    }
    a->setEnabled(available);
}

void MainWindow::buildMenus() {
    // "-" in a key list is a separator; every other entry must name an action.
    auto add = [this](QMenu* menu, std::initializer_list<const char*> keys) {
        menu->setToolTipsVisible(true);
        for (const char* k : keys) {
            if (QLatin1String(k) == QLatin1String("-")) menu->addSeparator();
            else menu->addAction(action(QLatin1String(k)));
        }
    };
    add(menuBar()->addMenu(tr("&File")),
        {"mnuNewIntercept", "mnuNewPhoto", "mnuOpenIntercept", "mnuOpenPhoto", "-", "mnuSave", "mnuSaveAs", "mnuExport",
         "-", "mnuPrint", "mnuPrinterSetup", "mnuPreferences", "mnuManagePhoto", "-"});
    // The File menu is the last one added, so its menu is taken from the menu bar's last action;
    // Recent Files, a separator and Exit follow the list above, which already ends in a separator.
    recentMenu_ = menuBar()->actions().constLast()->menu()->addMenu(tr("Recent &Files"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    // The list is rebuilt each time the menu opens, so files that went away drop out; the call
    // below fills it before the first opening.
    connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
    fillRecentMenu();
    menuBar()->actions().constLast()->menu()->addSeparator();
    menuBar()->actions().constLast()->menu()->addAction(action(QStringLiteral("mnuExit")));
    add(menuBar()->addMenu(tr("&Edit")), {"mnuUndo", "mnuRedo"});
    add(menuBar()->addMenu(tr("&Data")), {"mnuValidate", "mnuViewDB", "mnuBrowsePhoto", "-", "mnuSwitchTab"});
    add(menuBar()->addMenu(tr("&Calculate")), {"mnuCalc"});
    add(menuBar()->addMenu(tr("&Reports")),
        {"mnuInputs", "mnuLoadingText", "mnuPhoto", "mnuGraphsLoading", "mnuGraphsStats"});
    add(menuBar()->addMenu(tr("&Tools")), {"mnuCompare"});
    menuBar()->addSeparator();
    add(menuBar()->addMenu(tr("&Help")), {"mnuHelpContents", "mnuWebSupport", "mnuAbout"});
}

void MainWindow::buildToolBar() {
    QToolBar* bar = addToolBar(tr("Commands"));
    bar->setObjectName(QStringLiteral("barMain"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const char* key : {"New Intercept", "Open Intercept", "New Photo", "Open Photo", "-", "Save", "-", "Validate",
                            "Calc", "-", "Notes", "Help", "-", "Exit"}) {
        if (QLatin1String(key) == QLatin1String("-")) bar->addSeparator();
        else bar->addAction(action(QLatin1String(key)));
    }
    // The expanding spacer pushes the inventory type box to the right end of the toolbar.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    txtFileType_ = new QLineEdit(bar);
    txtFileType_->setObjectName(QStringLiteral("txtFileType"));
    txtFileType_->setReadOnly(true);
    txtFileType_->setFrame(false);
    txtFileType_->setFocusPolicy(Qt::NoFocus);
    txtFileType_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Sized to fit that sample text with 16 pixels to spare.
    txtFileType_->setMinimumWidth(
        txtFileType_->fontMetrics().horizontalAdvance(QStringLiteral("Photo Series Inventory - Multiple Book")) + 16);
    QFont bold = txtFileType_->font();
    bold.setBold(true);
    txtFileType_->setFont(bold);
    QPalette pal = txtFileType_->palette();
    // A transparent base with no frame makes the read-only box look like a label on the toolbar.
    pal.setColor(QPalette::Base, Qt::transparent);
    txtFileType_->setPalette(pal);
    bar->addWidget(txtFileType_);
}

void MainWindow::connectCommands() {
    using K = store::InventoryKind;
    // Connects the triggered signal of the action found by key, with this window as the receiver's
    // context.
    auto on = [this](const char* key, auto fn) { connect(action(QLatin1String(key)), &QAction::triggered, this, fn); };
    on("mnuNewIntercept", [this] { fileCommands_->newInventory(K::PlanarIntercept); });
    on("mnuNewPhoto", [this] { fileCommands_->newInventory(K::PhotoSeries); });
    on("mnuOpenIntercept", [this] { fileCommands_->openInventory(K::PlanarIntercept); });
    on("mnuOpenPhoto", [this] { fileCommands_->openInventory(K::PhotoSeries); });
    on("mnuSave", [this] { fileCommands_->save(); });
    on("mnuSaveAs", [this] { fileCommands_->saveAs(); });
    on("mnuExport", [this] { exportCommands_->exportInventory(); });
    on("mnuCompare", [this] {
        // The dialog is modal and lives only for this call.
        CompareInventoriesWindow compare(state_.values.files, state_.settings,
                                         QString::fromStdString(state_.values.CurrentFile.string()), this);
        compare.exec();
    });
    on("mnuExit", [this] { close(); });
    on("mnuManagePhoto", [this] { runPhotoManager(); });
    on("mnuValidate", [this] { calcCommands_->validate(); });
    on("mnuCalc", [this] {
        // The message shows only when this run turned stale results into current ones with an
        // inventory bound; a run that found them current already, or one that stopped, shows
        // nothing here.
        const bool wasStale = state_.session.resultsStale();
        calcCommands_->calculate();
        // A run that ended well says so: nothing else on the entry tab changes.
        if (wasStale && state_.work.isBound() && !state_.session.resultsStale())
            ShowStatus(StatusMode::Information,
                       tr("Calculation finished: the results are up to date (F6 shows them)."));
    });
    on("mnuInputs", [this] { reportCommands_->planarInputs(); });
    on("mnuLoadingText", [this] { reportCommands_->planarLoading(); });
    on("mnuPhoto", [this] { reportCommands_->photoLoading(); });
    on("mnuPrinterSetup", [this] { reportOutput_->printerSetup(); });
    on("mnuPreferences", [this] { showPreferences(); });
    on("mnuViewDB", [this] { showDatabaseBrowser(); });
    auto printGraphs = [this](report::ui::GraphSet set) {
        // Printing needs a bound inventory and current results; when bringResultsUpToDate gives
        // false, nothing is printed.
        if (!state_.work.isBound() || !calcCommands_->bringResultsUpToDate()) return;
        // The page headers name the site as its row holds it, as the charts' labels do.
        report::ResultLabels labels;
        try {
            // Labels that cannot be read stop the printout, with the error on the status line.
            labels = report::ReadResultLabels(state_.session.db(), state_.values.InventoryKind);
        } catch (const std::exception& e) {
            ShowStatus(StatusMode::Error, QString::fromStdString(e.what()));
            return;
        }
        reportOutput_->printContext().setDocument(report::ui::GraphTitle(set), QString::fromStdString(labels.siteName),
                                                  state_.values.CurrentFile);
        reportOutput_->printGraphs(set, *resultsTab_->charts(), report::ui::GraphHeaderOf(labels));
    };
    on("mnuGraphsLoading", [printGraphs] { printGraphs(report::ui::GraphSet::Loading); });
    on("mnuGraphsStats", [printGraphs] { printGraphs(report::ui::GraphSet::Statistics); });
    // Ctrl+P prints the graphs of what the results show: statistical on a statistics page.
    on("mnuPrint", [this, printGraphs] {
        const int page = resultsTab_->charts()->currentIndex();
        // Statistics only while the results tab is showing and its chart page is PercentErrorPage
        // or later; from the entry tab Ctrl+P prints the loading graphs.
        const bool statistics = tabMain_->currentWidget() == resultsTab_ && page >= ResultsTab::PercentErrorPage;
        printGraphs(statistics ? report::ui::GraphSet::Statistics : report::ui::GraphSet::Loading);
    });
    on("mnuSwitchTab", [this] {
        if (tabMain_->currentWidget() == resultsTab_) {
            tabMain_->setCurrentWidget(entryTab_);
            entryTab_->plotView()->setFocus(Qt::ShortcutFocusReason);
        } else {
            // Pending edits are committed first, so the value being typed reaches the store before
            // the results are looked at.
            commitPendingEdits();
            tabMain_->setCurrentWidget(resultsTab_);
            // Checked again because mainTabChanged may have sent the window back to the entry tab
            // when the calculation stopped; focus then stays where it is.
            if (tabMain_->currentWidget() == resultsTab_)
                resultsTab_->charts()->tabBar()->setFocus(Qt::ShortcutFocusReason);
        }
    });
    // Alt+P reaches the plot grid from the results too, where its caption is hidden.
    auto* toPlots = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), resultsTab_);
    // Active only while the focus is inside the results tab.
    toPlots->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toPlots, &QShortcut::activated, this, [this] {
        tabMain_->setCurrentWidget(entryTab_);
        entryTab_->plotView()->setFocus(Qt::ShortcutFocusReason);
    });
    // The report's first argument is not used; the name proposed for the report comes from the
    // current file and the title.
    connect(reportCommands_, &ReportCommands::reportWritten, this, [this](const QString&, const QString& title) {
        // A printout of the report carries its title and the site's name.
        QString site;
        try {
            site = QString::fromStdString(
                report::ReadResultLabels(state_.session.db(), state_.values.InventoryKind).siteName);
        } catch (const std::exception&) {
            // The title alone then.
        }
        reportOutput_->printContext().setDocument(title, site, state_.values.CurrentFile);
        reportOutput_->showReport(report::ui::ProposedReportName(state_.values.CurrentFile, title));
    });
    connect(resultsTab_->charts(), &report::ui::ResultCharts::drawFailed, this,
            [this](const QString& message) { ShowStatus(StatusMode::Error, message); });
    on("mnuHelpContents", [this] { showHelp(); });
    on("mnuWebSupport", [this] { openSupportPage(); });
    on("mnuAbout", [this] { showAbout(); });
    connect(tabMain_, &QTabWidget::currentChanged, this, &MainWindow::mainTabChanged);
    // Calculate is offered exactly while the results are stale; the charts show the
    // results of the last calculation.
    connect(notifier_, &SessionNotifier::stalenessChanged, this,
            [this](bool stale) { action(QStringLiteral("Calc"))->setEnabled(stale); });
    connect(notifier_, &SessionNotifier::resultsChanged, resultsTab_, &ResultsTab::redrawCharts);
    // Another inventory (or none): what the charts showed is no longer its results.
    connect(notifier_, &SessionNotifier::inventoryChanged, resultsTab_, &ResultsTab::clearCharts);
    // The results tab names the coefficient set the results it shows were calculated with.
    connect(notifier_, &SessionNotifier::resultsChanged, this, [this] {
        // The label names the set the stored results were calculated with; a read failure shows no
        // set at all.
        try {
            resultsTab_->setCoefficients(
                QString::fromStdString(store::ReadInventoryCoefficients(state_.work.db()).calculatedWith));
        } catch (const std::exception&) {
            resultsTab_->setCoefficients({});
        }
    });
    connect(notifier_, &SessionNotifier::inventoryChanged, this, [this] { resultsTab_->setCoefficients({}); });
    // The title's [*] shows while the undo stack is away from its clean state.
    connect(undoStack(), &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
    connect(edits_, &InventoryEdits::stepFailed, this,
            [this](const QString& message) { ShowStatus(StatusMode::Error, message); });
    connect(entryTab_, &EntryTab::storeFailed, this,
            [this](const QString& message) { ShowStatus(StatusMode::Error, message); });
}

QUndoStack* MainWindow::undoStack() const {
    return &edits_->stack();
}

void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    std::vector<RecentFileRecord> records;
    try {
        // Only the eight newest records are read; a list that cannot be read leaves the menu
        // showing "(none)".
        records = NewestRecentFiles(ReadRecentFiles(state_.values.files.folder), 8);
    } catch (const std::exception&) {
        // An unreadable list offers nothing; saving reports its problems.
    }
    int n = 0;
    for (const RecentFileRecord& r : records) {
        const fs::path file(r.path);
        std::error_code ec;
        // Entries whose file is missing or not a regular file, or whose type word names no kind,
        // are skipped without taking a number, so the numbers run 1, 2, ... over the entries
        // shown.
        if (!fs::is_regular_file(file, ec)) continue;
        const auto kind = store::kindFromTypeWord(r.typeWord);
        if (!kind) continue;
        // The leading &n makes the number the entry's key; each & in the file name is doubled so
        // it shows as itself instead of marking a key.
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(++n).arg(
            QString::fromStdString(file.filename().string()).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        a->setToolTip(QString::fromStdString(r.path));
        connect(a, &QAction::triggered, this, [this, kind = *kind, file] { fileCommands_->openFile(kind, file); });
    }
    if (n == 0) recentMenu_->addAction(tr("(none)"))->setEnabled(false);
}

void MainWindow::ShowStatus(StatusMode mode, const QString& text) {
    // statusHeld_ is true only after HeldError; every other mode, Clear included, lets it go.
    statusHeld_ = mode == StatusMode::HeldError;
    // Information shows in blue; both error modes show in red and beep.
    switch (mode) {
    case StatusMode::Information:
        lblStatus_->setVisible(true);
        lblStatus_->setStyleSheet(QStringLiteral("color: #0000c0;"));
        lblStatus_->setText(text);
        break;
    case StatusMode::Error:
    case StatusMode::HeldError:
        lblStatus_->setStyleSheet(QStringLiteral("color: #c00000;"));
        lblStatus_->setText(text);
        QApplication::beep();
        break;
    case StatusMode::Clear: lblStatus_->clear(); break;
    }
    // repaint paints at once, so the text shows even when a long task follows before the event
    // loop runs again.
    lblStatus_->repaint();
}

void MainWindow::MarkCalcNeeded() {
    // Tells the session the inputs changed, then sets Calculate from the staleness the session
    // reports; "Calc" and "mnuCalc" name the same action.
    state_.session.noteInputChanged({ChangeKind::Inputs});
    action(QStringLiteral("Calc"))->setEnabled(state_.session.resultsStale());
}

void MainWindow::calcDone() {
    action(QStringLiteral("Calc"))->setEnabled(state_.session.resultsStale());
}

void MainWindow::ApplyGridLayout() {
    const store::InventoryKind kind = state_.values.InventoryKind;
    const bool planar = kind == store::InventoryKind::PlanarIntercept;
    store::LayoutInputs inputs;
    // Without a bound inventory the default layout inputs are used; after a read error, shown on
    // the status line, the defaults are used as well.
    if (state_.work.isBound()) {
        try {
            inputs = store::ReadLayoutInputs(state_.work.db());
        } catch (const std::exception& e) {
            ShowStatus(StatusMode::Error, QString::fromStdString(e.what()));
        }
    }
    // switchingTabs_ makes mainTabChanged ignore this switch to the entry tab.
    switchingTabs_ = true;
    tabMain_->setCurrentIndex(0);
    switchingTabs_ = false;
    resultsTab_->showFirstPage();
    // The entry tab gives back the count of large classes its layout uses, kept in the program
    // values.
    state_.values.LargeClassCount = entryTab_->applyGridLayout(kind, inputs);
    // Only the plot command that fits the kind is shown: Dup Plot for a photo series, Delete 3"+
    // for a planar intercept.
    action(QStringLiteral("Dup Plot"))->setVisible(!planar);
    action(QStringLiteral("Delete 3\"+"))->setVisible(planar);
    txtFileType_->setText(QString::fromStdString(FileTypeText(kind, inputs.inventoryType)));
    updateInventoryActions();
    // A new layout always leaves the results to be calculated again.
    MarkCalcNeeded();
}

void MainWindow::updateInventoryActions() {
    const bool bound = state_.work.isBound();
    const bool planar = state_.values.InventoryKind == store::InventoryKind::PlanarIntercept;
    for (const char* key : {"mnuSave", "mnuSaveAs", "mnuExport", "mnuValidate"})
        action(QLatin1String(key))->setEnabled(bound);
    action(QStringLiteral("mnuCalc"))->setEnabled(state_.session.resultsStale());
    action(QStringLiteral("mnuPhoto"))->setEnabled(bound && !planar);
    action(QStringLiteral("mnuLoadingText"))->setEnabled(bound && planar);
    action(QStringLiteral("mnuInputs"))->setEnabled(bound && planar);
    for (const char* key : {"mnuGraphsLoading", "mnuGraphsStats"}) action(QLatin1String(key))->setEnabled(bound);
}

void MainWindow::bindInventory() {
    entryTab_->bindInventory();
    // [*] marks edits made since the inventory was opened or last saved.
    setWindowTitle(QDir::toNativeSeparators(QString::fromStdString(state_.values.CurrentFile.string())) +
                   QStringLiteral("[*] (") + ProgramName() + QLatin1Char(')'));
    updateInventoryActions();
    // An open database browser reads the newly bound database again.
    if (browser_) browser_->reload();
}

void MainWindow::unbindInventory() {
    entryTab_->unbindInventory();
}

void MainWindow::inventoryUnavailable() {
    entryTab_->unbindInventory();
    setWindowTitle(ProgramName());
    txtFileType_->clear();
    updateInventoryActions();
    if (browser_) browser_->reload();
    // Said only once the window is showing, so the call from the constructor stays silent.
    if (isVisible())
        ShowStatus(StatusMode::Information, tr("No inventory is open: start or open one from the File menu."));
}

void MainWindow::focusEntry(bool newInventory) {
    tabMain_->setCurrentWidget(entryTab_);
    // For a new inventory the focus goes to the first site parameter box that is visible and
    // enabled; when there is none, or for an opened inventory, it goes to the plot grid.
    if (newInventory && plotEditing_ && plotEditing_->siteParameters()) {
        for (QWidget* box : plotEditing_->siteParameters()->focusOrder())
            if (box->isVisibleTo(this) && box->isEnabled()) return box->setFocus(Qt::OtherFocusReason);
    }
    entryTab_->plotView()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::commitPendingEdits() {
    entryTab_->commitPendingEdits();
}

void MainWindow::unloadPhotoWindows() {
    emit photoWindowsClosing();
}

void MainWindow::readPhotoFolder() {
    // The stored photo folder is read together with the current mount table, with the program
    // folder's PhotoImages folder given as well.
    state_.photo.PhotoFolder =
        photo::ReadPhotoFolder(state_.settings.value(settings::PhotoDir, {}), photo::ReadMountTable(),
                               state_.values.files.folder / "PhotoImages");
}

void MainWindow::runPhotoManager() {
    photo::ui::RunPhotoManager(this, state_.values.files.folder);
    // The manager may have changed the photo folder setting.
    state_.settings.reload();
    readPhotoFolder();
}

store::PhotoSeriesBasis MainWindow::choosePhotoSeriesBasis() {
    return photoSeriesChooser_();
}

void MainWindow::mainTabChanged(int index) {
    // Only a switch to the results tab (index 1) that the window did not make itself, with stale
    // results, starts a calculation; any other switch does nothing here.
    if (switchingTabs_ || index != 1 || !state_.session.resultsStale()) return;
    const auto backToEntry = [this] {
        switchingTabs_ = true;
        tabMain_->setCurrentIndex(0);
        switchingTabs_ = false;
    };
    resultsTab_->showFirstPage();
    // The total chart is hidden while the calculation runs and shown again afterwards, whatever
    // the outcome.
    resultsTab_->setTotalChartHidden(true);
    const bool calculated = calcCommands_->bringResultsUpToDate();
    resultsTab_->setTotalChartHidden(false);
    // A run that stopped has no results to show.
    if (!calculated) backToEntry();
}

void MainWindow::showHelp() {
    // Made on first use and kept; later calls only show it again.
    if (!helpWindow_) helpWindow_ = new HelpWindow(HelpFile(state_.values.files.folder), this);
    helpWindow_->showContents();
}

void MainWindow::showHelpOnItem() {
    const QWidget* focus = QApplication::focusWidget();
    QString section = QStringLiteral("window");
    // Focus inside the results tab gives "results", inside the entry tab "entry"; with the focus
    // elsewhere, the current tab decides, and "window" is left for the entry tab.
    if (focus && resultsTab_->isAncestorOf(focus)) section = QStringLiteral("results");
    else if (focus && entryTab_->isAncestorOf(focus)) section = QStringLiteral("entry");
    else if (tabMain_->currentWidget() == resultsTab_) section = QStringLiteral("results");
    if (!helpWindow_) helpWindow_ = new HelpWindow(HelpFile(state_.values.files.folder), this);
    helpWindow_->showSection(section);
}

void MainWindow::showPreferences() {
    // The preferences get the bound inventory's coefficient set, or an empty string with none
    // bound.
    PreferencesWindow preferences(state_.settings, state_.values.LookupFile(), this, [this] {
        return state_.work.isBound() ? state_.session.coefficientSet() : std::string();
    });
    preferences.exec();
    // Emitted each time the preferences close, whether or not anything was changed.
    emit speciesInUseChanged();
}

void MainWindow::showDatabaseBrowser() {
    // Made on first use; it asks for the database path each time, and gets an empty path while no
    // inventory is bound.
    if (!browser_)
        browser_ = new DatabaseBrowser([this] { return state_.work.isBound() ? state_.work.db().path() : fs::path(); },
                                       state_.values.LookupFile(), this);
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

void MainWindow::showAbout() {
    AboutWindow about(dialogs_.asker, this);
    about.exec();
}

void MainWindow::openSupportPage() {
    // The support page is the help file's support section, shown by the user's web browser.
    const QString page = QString::fromStdString(HelpFile(state_.values.files.folder).string());
    QUrl url = QUrl::fromLocalFile(page);
    url.setFragment(QStringLiteral("support"));
    // A missing help file and a page the system fails to open give the same notice.
    if (!QFileInfo::exists(page) || !QDesktopServices::openUrl(url))
        dialogs_.asker.tell(this, QStringLiteral("Web Page not Opened"), QMessageBox::Information);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // closeEvent asks about saving only once the window has been shown.
    activated_ = true;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // With no inventory open there is nothing to save and no last file to remember.
    if (activated_ && state_.work.isBound()) {
        // Yes saves and refuses the close if that save fails; No closes without saving. Either way
        // the current file is remembered as the last file of its kind.
        if (dialogs_.asker.askYesNo(this, QStringLiteral("Save Changes?"), QMessageBox::Question) &&
            !fileCommands_->SaveInventory()) {
            // The changes are still only in the working copy: the user may save them elsewhere.
            event->ignore();
            return;
        }
        state_.settings.setValue(state_.values.InventoryKind == store::InventoryKind::PlanarIntercept
                                     ? settings::LastInterceptFile
                                     : settings::LastPhotoFile,
                                 state_.values.CurrentFile.string());
    }
    // The photo windows are told first, the preview setting is stored, and every other visible
    // top-level window is closed before the close is accepted.
    unloadPhotoWindows();
    state_.settings.setValue(settings::PhotoPreview, state_.photo.previewShown ? "1" : "0");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    event->accept();
    // Emitted only for a close that was accepted.
    emit programEnding();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
    // The window's background offers help; the toolbar keeps no menu of its own.
    QMenu menu(QStringLiteral("Help "), this);
    menu.setObjectName(QStringLiteral("mnuPopupHelp"));
    menu.addAction(tr("Help on Item"), this, &MainWindow::showHelpOnItem);
    menu.exec(event->globalPos());
}

void MainWindow::statusKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return; // not a key of their own
    default: break;
    }
    // Any key clears the status line, but a refused key's message stays while the keys
    // that follow are refused as well: it goes when a key that was accepted is let go.
    if (key.type() == QEvent::KeyPress) {
        // Each press notes the count of refused keys. After a refused key holds its message, a
        // next key that is refused too raises the count, and its release keeps the message; a next
        // key that is accepted leaves the count as it was, and its release clears it.
        refusedAtKey_ = RefusedKeyCount();
        if (!statusHeld_) ShowStatus(StatusMode::Clear, {});
    } else if (statusHeld_ && RefusedKeyCount() == refusedAtKey_) {
        ShowStatus(StatusMode::Clear, {});
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool release = event->type() == QEvent::KeyRelease;
    // Only key presses and releases of widgets are looked at; every other event passes on
    // untouched.
    if ((event->type() != QEvent::KeyPress && !release) || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Keys in other top-level windows, dialogs included, are left alone.
    if (widget->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    statusKey(*key);
    // A release only feeds the status line.
    if (release) return false;
    // Only a plain Return or Enter, the keypad's Enter included, becomes Tab; with any other
    // modifier the key passes on.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Text editors take Enter as a new line; the parent check also covers a widget that sits
    // directly inside such an editor.
    if (qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget->parentWidget()) || qobject_cast<QPlainTextEdit*>(widget->parentWidget()))
        return false;
    // The open calendar takes Enter as the pick of its highlighted date.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (qobject_cast<QCalendarWidget*>(w)) return false;
    // Enter moves on as Tab does: to the next control (buttons included: Space or a click
    // presses them), or in a grid to the next cell.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The Tab goes to the same widget, so focus or the grid cell moves as a typed Tab would;
    // returning true swallows the Enter.
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace sorrelby::app::ui
