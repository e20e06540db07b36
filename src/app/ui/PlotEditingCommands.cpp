/*
 * Ties the entry tab's plot grid, its 3-inch-plus line grid and the site parameters panel to the
 * undoable edits of InventoryEdits. The constructor builds the panel, fixes the Tab order and
 * installs the cell delegates. It also installs key and focus filters on both views, has both
 * models follow SessionNotifier's row signals and binds the menu actions. Each command checks for
 * a bound inventory and commits pending grid edits before calling InventoryEdits. It reports any
 * exception in the status bar and afterwards places the grid cursor. inventoryShown and
 * inventoryGone switch the panel and the actions in kCommandKeys on and off as an inventory is
 * bound or unbound.
 */
#include "PlotEditingCommands.h"

#include "store/CoefficientSets.h"

#include "EntryBoxes.h"
#include "EntryDelegates.h"
#include "EntryGridView.h"
#include "EntryTab.h"
#include "GridTableModel.h"
#include "InventoryEdits.h"
#include "MainWindow.h"
#include "NotesWindow.h"
#include "ProgramState.h"
#include "SessionNotifier.h"
#include "SiteParametersPanel.h"
#include "app/EntryRules.h"
#include "store/PlotEditing.h"

#include <QAction>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

namespace {

// The action keys enabled and disabled together by setCommandsEnabled; each must match a key bound
// with `on` in the constructor.
const char* const kCommandKeys[] = {"Add Plot", "Delete Plot", "Sort Plot", "Dup Plot", "Delete 3\"+", "Notes"};

bool isCtrlDelete(const QKeyEvent* key) {
    // The keypad flag is masked off so keypad Delete with Ctrl also counts; Ctrl combined with
    // Shift or Alt does not.
    return key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// Counts a refused key; says whether it was one.
bool refused(bool refusedKey) {
    if (refusedKey) CountRefusedKey();
    return refusedKey;
}

bool isTypedCharacter(const QKeyEvent* key) {
    const QString t = key->text();
    // One printable character with no Ctrl, Alt or Meta: "a" counts, but Ctrl+A does not, and
    // neither does Tab, whose text is below 0x20.
    return t.size() == 1 && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7f &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

PlotEditingCommands::PlotEditingCommands(MainWindow& window, ProgramState& state)
    : QObject(&window), window_(window), state_(state) {
    EntryTab& t = tab();

    panel_ = new SiteParametersPanel(window_.edits(), window_.notifier(), t.siteParametersArea());
    // A margin-free layout lets the panel fill the tab's site parameters area.
    auto* area = new QVBoxLayout(t.siteParametersArea());
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(panel_);
    panel_->setNotesOpener([this] { openNotes(); });
    connect(panel_, &SiteParametersPanel::statusRequested, this, &PlotEditingCommands::status);
    // The site controls come before the plots when Tab goes round the tab.
    // (Qt reorders only widgets that take the focus.)
    QWidget* before = t.plotView()->previousInFocusChain();
    while (before != t.plotView() && !(before->focusPolicy() & Qt::TabFocus)) before = before->previousInFocusChain();
    for (QWidget* w : panel_->focusOrder()) {
        QWidget::setTabOrder(before, w);
        before = w;
    }

    plotDelegate_ = new PlotCellDelegate(t.plotView());
    t.plotView()->setItemDelegate(plotDelegate_);
    lineDelegate_ = new MaterialCellDelegate(t.materialView());
    t.materialView()->setItemDelegate(lineDelegate_);
    connect(plotDelegate_, &PlotCellDelegate::statusRequested, this, &PlotEditingCommands::status);
    connect(lineDelegate_, &MaterialCellDelegate::statusRequested, this, &PlotEditingCommands::status);
    // The row is only remembered here; the cursor moves when the editor closes.
    connect(lineDelegate_, &MaterialCellDelegate::speciesMissing, this, [this](int row) { speciesMissingRow_ = row; });
    // Connected after the view's own handling, so the move to the species comes last.
    connect(lineDelegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        // exchange resets the row to -1, so one report moves the cursor at most once.
        const int row = std::exchange(speciesMissingRow_, -1);
        if (row < 0) return;
        // Deferred to the event loop so the move runs after the view has finished its own cursor
        // handling; the row is checked again because lines may have been removed meanwhile.
        QTimer::singleShot(0, this, [this, row] {
            auto* model = tab().materialModel();
            if (row < model->rowCount())
                tab().materialView()->setCurrentIndex(model->index(row, model->column(store::LineField::Species)));
        });
    });

    plotView_ = t.plotView();
    materialView_ = t.materialView();
    // The views are kept so that eventFilter can compare against them and the destructor can
    // remove the filters.
    plotView_->installEventFilter(this);
    materialView_->installEventFilter(this);
    connect(t.plotView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &PlotEditingCommands::plotCellChanged);
    connect(&t, &EntryTab::gridLayoutApplied, this, &PlotEditingCommands::inventoryShown);
    connect(t.plotModel(), &QAbstractItemModel::modelReset, this, [this] {
        // A reset while no inventory is bound means the inventory was closed.
        if (!state_.work.isBound()) inventoryGone();
    });

    // The grids follow the session row by row: after a command, and after Undo and Redo.
    SessionNotifier& notifier = window_.notifier();
    PlotTableModel* plots = t.plotModel();
    MaterialTableModel* lines = t.materialModel();
    connect(&notifier, &SessionNotifier::plotAdded, plots, &PlotTableModel::followPlotAdded);
    connect(&notifier, &SessionNotifier::plotRemoved, plots, &GridTableModel::followRowRemoved);
    connect(&notifier, &SessionNotifier::plotChanged, plots, &GridTableModel::followRowChanged);
    connect(&notifier, &SessionNotifier::plotLinesChanged, lines, [lines](qint64 plotId) {
        // The line model follows only changes to the plot it currently shows.
        if (lines->plotId() == plotId) lines->followRowsChanged();
    });

    auto on = [this](const char* key, void (PlotEditingCommands::*command)()) {
        connect(window_.action(QLatin1String(key)), &QAction::triggered, this, command);
    };
    on("Add Plot", &PlotEditingCommands::addPlot);
    on("Dup Plot", &PlotEditingCommands::dupPlot);
    on("Delete Plot", &PlotEditingCommands::deletePlot);
    on("Sort Plot", &PlotEditingCommands::sortPlots);
    on("Delete 3\"+", &PlotEditingCommands::clearLine);
    on("Notes", &PlotEditingCommands::openNotes);
    connect(&window_, &MainWindow::speciesInUseChanged, this, &PlotEditingCommands::refreshLookupLists);

    // Sets the panel and actions to match whether an inventory is already bound when this object
    // is created.
    refreshLookupLists();
    if (state_.work.isBound()) inventoryShown(state_.values.InventoryKind);
    else inventoryGone();
}

PlotEditingCommands::~PlotEditingCommands() {
    if (plotView_) plotView_->removeEventFilter(this);
    if (materialView_) materialView_->removeEventFilter(this);
    // Deleting the panel here, while this object is still whole, keeps its callbacks from reaching
    // a half-destroyed object.
    delete panel_; // it calls back into this object
}

EntryTab& PlotEditingCommands::tab() const {
    return *window_.entryTab();
}

store::Database* PlotEditingCommands::db() {
    // A null result means no inventory is bound; the commands use it only as that check.
    return state_.work.isBound() ? &state_.work.db() : nullptr;
}

void PlotEditingCommands::status(StatusMode mode, const QString& text) {
    window_.ShowStatus(mode, text);
}

void PlotEditingCommands::setCommandsEnabled(bool enabled) {
    // A key without an action in the main window is skipped.
    for (const char* key : kCommandKeys)
        if (QAction* a = window_.action(QLatin1String(key))) a->setEnabled(enabled);
}

void PlotEditingCommands::refreshLookupLists() {
    try {
        // The lookup file is opened read-only on each refresh, and one species list feeds both the
        // panel and the species column. If opening or reading fails, the error goes to the status
        // bar and any choices already set stay.
        auto lookup = store::Database::open(state_.values.LookupFile(), store::OpenMode::ReadOnly);
        const auto species = store::SpeciesInUse(lookup);
        panel_->setSpeciesChoices(species);
        lineDelegate_->setSpeciesChoices(species);
        panel_->setAgeClassChoices(store::AgeClasses(lookup));
        std::vector<std::string> sets;
        for (const auto& set : store::ListCoefficientSets(lookup)) sets.push_back(set.name);
        panel_->setCoefficientSetChoices(sets);
    } catch (const std::exception& e) {
        status(StatusMode::Error, QString::fromStdString(e.what()));
    }
}

void PlotEditingCommands::inventoryShown(store::InventoryKind kind) {
    refreshLookupLists();
    panel_->setEnabled(true);
    panel_->reload();
    panel_->applyLayout(kind);
    setCommandsEnabled(state_.work.isBound());
}

void PlotEditingCommands::inventoryGone() {
    panel_->reload();
    panel_->setEnabled(false);
    setCommandsEnabled(false);
}

// ---------------------------------------------------------------- plot commands

void PlotEditingCommands::showPlot(qint64 plotId) {
    EntryGridView* view = tab().plotView();
    PlotTableModel* model = tab().plotModel();
    const int row = model->rowOf(plotId);
    if (row < 0) return;
    // The first cell to type in: the slope, or in a photo series inventory the first shown
    // column after the plot number.
    int column = model->column(store::PlotField::TrnsSlope);
    if (view->isColumnHidden(column)) {
        const int number = model->column(store::PlotField::PlotNumber);
        QHeaderView* header = view->horizontalHeader();
        // Columns are walked in visual order through logicalIndex, so the choice follows the order
        // the user sees even after columns were moved.
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (!view->isColumnHidden(c) && c != number) {
                column = c;
                break;
            }
        }
    }
    // Focus goes to the grid before the cursor moves, so the chosen cell is the one ready for
    // typing.
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(model->index(row, column));
    view->scrollTo(model->index(row, column));
}

QString PlotEditingCommands::plotNumber(qint64 plotId) const {
    return tab().plotModel()->plotNumber(plotId);
}

void PlotEditingCommands::addPlot() {
    auto* d = db();
    if (!d) return;
    tab().commitPendingEdits();
    qint64 id = -1;
    try {
        id = window_.edits().addPlot();
    } catch (const std::exception& e) {
        status(StatusMode::Error, QString::fromStdString(e.what()));
        return;
    }
    // The new plot's id moves the cursor to its first cell to type in.
    showPlot(id);
}

void PlotEditingCommands::dupPlot() {
    auto* d = db();
    const qint64 source = tab().currentPlotId();
    if (!d || source < 0) {
        status(StatusMode::Error, entry::kCantDuplicate);
        return;
    }
    tab().commitPendingEdits();
    std::optional<std::int64_t> id;
    try {
        id = window_.edits().duplicatePlot(source);
    } catch (const std::exception& e) {
        status(StatusMode::Error, QString::fromStdString(e.what()));
        return;
    }
    // A duplicate that yields no id is refused with the same message as having no plot to copy.
    if (!id) {
        status(StatusMode::Error, entry::kCantDuplicate);
        return;
    }
    showPlot(*id);
}

void PlotEditingCommands::deletePlot() {
    auto* d = db();
    const qint64 id = tab().currentPlotId();
    if (!d || id < 0) return;
    tab().commitPendingEdits();
    const QString number = plotNumber(id);
    // The question defaults to No, so Enter alone keeps the plot.
    if (!window_.dialogs().asker.askYesNo(&window_,
                                          QString::fromStdString(entry::AskDeletePlotText(number.toStdString())),
                                          QMessageBox::Warning, {}, QMessageBox::No)) {
        status(StatusMode::Information, entry::kPlotNotDeleted);
        return;
    }
    EntryGridView* view = tab().plotView();
    // The cursor position is taken before deleting, as the row it names is about to go.
    const QModelIndex at = view->currentIndex();
    try {
        window_.edits().deletePlot(id);
    } catch (const std::exception& e) {
        status(StatusMode::Error, QString::fromStdString(e.what()));
        return;
    }
    status(StatusMode::Information, entry::kPlotDeleted);
    PlotTableModel* model = tab().plotModel();
    // The row that took the deleted one's place, or the new last row.
    const int row = std::min(at.row(), model->rowCount() - 1);
    if (row >= 0) view->setCurrentIndex(model->index(row, at.column()));
}

void PlotEditingCommands::sortPlots() {
    if (!db()) return;
    tab().commitPendingEdits();
    // Sorting is done by binding the inventory anew, which rebuilds the grids from the session.
    tab().bindInventory();
}

void PlotEditingCommands::clearLine() {
    auto* d = db();
    EntryGridView* view = tab().materialView();
    MaterialTableModel* model = tab().materialModel();
    const QModelIndex at = view->currentIndex();
    if (!d || !at.isValid()) return;
    // Only the line grid's pending edit is committed; the line id is then read from the committed
    // row.
    view->commitPendingEdit();
    const qint64 line = model->rowId(at.row());
    try {
        window_.edits().clearLine(line);
    } catch (const std::exception& e) {
        status(StatusMode::Error, QString::fromStdString(e.what()));
        return;
    }
    // The row is checked again because clearing may have removed it from the model.
    if (at.row() < model->rowCount()) view->setCurrentIndex(model->index(at.row(), at.column()));
}

void PlotEditingCommands::deleteLine() {
    if (!db() || !tab().materialView()->currentIndex().isValid()) return;
    if (!window_.dialogs().asker.askYesNo(&window_, entry::kAskDeleteLine, QMessageBox::Warning)) {
        status(StatusMode::Information, entry::kLineNotDeleted);
        return;
    }
    clearLine();
    status(StatusMode::Information, entry::kLineDeleted);
}

void PlotEditingCommands::openNotes() {
    if (!state_.work.isBound()) return;
    // Modal and local: the window stores its text as it closes, before this returns.
    NotesWindow notes(window_.edits(), &window_);
    notes.exec();
}

// ---------------------------------------------------------------- grid rules

void PlotEditingCommands::plotCellChanged(const QModelIndex& current, const QModelIndex& previous) {
    PlotTableModel* model = tab().plotModel();
    // A previous cell from another model, or from a row no longer in the model, is ignored.
    if (!previous.isValid() || previous.model() != model || previous.row() >= model->rowCount()) return;
    // Moving the cursor stores nothing: a cell left blank stays blank (it counts as 0 where
    // a calculation needs a number), and a photo series plot is not marked as typed over.
    if (current.row() != previous.row()) panel_->rewriteDate();
}

bool PlotEditingCommands::plotViewKey(QEvent* event) {
    EntryGridView* view = tab().plotView();
    auto* key = static_cast<QKeyEvent*>(event);
    if (view->indexWidget(view->currentIndex())) return false; // the cell is being edited
    // Insert with no modifier adds a plot, but only while no cell editor is open.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        addPlot();
        return true;
    }
    if (isCtrlDelete(key)) {
        deletePlot();
        return true;
    }
    // A key the cell's field would refuse does not begin an edit.
    const QModelIndex at = view->currentIndex();
    // A refused key is consumed and counted; an accepted one passes on to the view to begin an
    // edit.
    return at.isValid() && refused(GridKeyRefused(*tab().plotModel(), at.column(), {}, *key));
}

bool PlotEditingCommands::lineViewKey(QEvent* event) {
    EntryGridView* view = tab().materialView();
    auto* key = static_cast<QKeyEvent*>(event);
    if (view->indexWidget(view->currentIndex())) return false; // the cell is being edited
    if (isCtrlDelete(key)) {
        deleteLine();
        return true;
    }
    const QModelIndex at = view->currentIndex();
    if (!at.isValid()) return false;
    if (MaterialCellDelegate::isSpeciesColumn(at)) {
        // The species is picked from the list only: Space, Alt+Down, F4 or F2 open it;
        // a typed letter does nothing.
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_F4 ||
            (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            view->edit(at);
            return true;
        }
        // Only a typed character is swallowed and counted here; arrows, Tab and other keys pass on
        // to the view.
        return refused(isTypedCharacter(key));
    }
    return refused(GridKeyRefused(*tab().materialModel(), at.column(), {}, *key));
}

bool PlotEditingCommands::eventFilter(QObject* watched, QEvent* event) {
    const bool plots = plotView_ && watched == plotView_;
    const bool lines = materialView_ && watched == materialView_;
    if (!plots && !lines) return false;
    // Both views are filtered for keys, but only the line view has focus handling.
    if (event->type() == QEvent::KeyPress) return plots ? plotViewKey(event) : lineViewKey(event);
    if (lines && event->type() == QEvent::FocusIn) {
        // Reaching the 3-inch-plus grid from the keyboard starts at the species of a line.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        MaterialTableModel* model = tab().materialModel();
        // Only keyboard arrivals move the cursor; a mouse click keeps the cell clicked.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) &&
            model->rowCount() > 0) {
            // With no current line, the cursor starts at the first line.
            const int row = std::max(tab().materialView()->currentIndex().row(), 0);
            tab().materialView()->setCurrentIndex(model->index(row, model->column(store::LineField::Species)));
        }
    }
    // Focus events are never consumed, so the view still takes the focus normally.
    return false;
}

} // namespace sorrelby::app::ui
