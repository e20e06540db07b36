/*
 * Connects the photo windows to the main window. The constructor fills one PhotoWindowContext that
 * both windows share: the photo run state, file paths and callbacks for warning, running the photo
 * manager and telling. It puts a button delegate on the plot grid's photo column and filters the
 * grid for double clicks and F4. Both triggers schedule selectPhotos through the event loop with
 * the plot's id. selectPhotos runs the selection window modally, then records what the window
 * wrote as one undoable edit. detailsShown_ carries the details toggle from one selection window
 * to the next.
 */
#include "PhotoCommands.h"

#include "EntryGridView.h"
#include "EntryTab.h"
#include "GridTableModel.h"
#include "InventoryEdits.h"
#include "MainWindow.h"
#include "PhotoLabelDelegate.h"
#include "ProgramState.h"
#include "SessionPlotPhotos.h"
#include "photo/ui/PhotoBrowseOnlyWindow.h"
#include "photo/ui/PhotoBrowseWindow.h"
#include "photo/ui/PhotoWarningWindow.h"
#include "store/PlotPhotoValues.h"

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>

namespace sorrelby::app::ui {

PhotoCommands::PhotoCommands(MainWindow& window, ProgramState& state)
    : QObject(&window), window_(window), state_(state) {
    context_.run = &state_.photo;
    context_.photoFile = state_.values.files.photoFile();
    context_.photoImagesFolder = state_.values.files.folder / "PhotoImages";
    // The warning window is asked with the folder held in the photo run state at the time of the
    // call, not at construction.
    context_.warn = [this](QWidget* parent) {
        return photo::ui::PhotoWarningWindow::Ask(parent, state_.photo.PhotoFolder);
    };
    context_.runPhotoManager = [this](QWidget*) { window_.runPhotoManager(); };
    context_.tell = [this](QWidget* parent, const QString& text) {
        // A null parent falls back to the main window, so messages always have an owner.
        window_.dialogs().asker.tell(parent ? parent : &window_, text, QMessageBox::Information);
    };

    EntryGridView* grid = window_.entryTab()->plotView();
    auto* model = window_.entryTab()->plotModel();
    auto* delegate = new PhotoLabelDelegate(grid);
    // Only the photo label column gets the button delegate; the other plot columns keep the grid's
    // default delegate.
    grid->setItemDelegateForColumn(model->column(store::PlotField::PhotoLabel), delegate);
    connect(delegate, &PhotoLabelDelegate::buttonClicked, this, [this, model](const QModelIndex& index) {
        if (!photoSeriesOpen()) return;
        // Opened once the grid has finished with the click.
        const qint64 plot = model->rowId(index.row());
        QMetaObject::invokeMethod(
            this, [this, plot] { selectPhotos(plot); }, Qt::QueuedConnection);
    });
    // Mouse double clicks arrive at the viewport while key presses arrive at the view itself, so
    // both need the filter; eventFilter tells them apart by `watched`.
    grid->viewport()->installEventFilter(this);
    grid->installEventFilter(this);

    QAction* browseAction = window_.action(QStringLiteral("mnuBrowsePhoto"));
    window_.setCommandAvailable(QStringLiteral("mnuBrowsePhoto"), true);
    connect(browseAction, &QAction::triggered, this, [this] { browse(&window_); });
}

bool PhotoCommands::photoSeriesOpen() const {
    return state_.work.isBound() && state_.values.InventoryKind == store::InventoryKind::PhotoSeries;
}

bool PhotoCommands::eventFilter(QObject* watched, QEvent* event) {
    EntryGridView* grid = window_.entryTab()->plotView();
    const bool dblClick = event->type() == QEvent::MouseButtonDblClick && watched == grid->viewport();
    const bool key =
        event->type() == QEvent::KeyPress && watched == grid && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F4;
    // Any other event, or any event while no photo series inventory is bound, passes on untouched
    // (false).
    if ((!dblClick && !key) || !photoSeriesOpen()) return false;
    QModelIndex index = grid->currentIndex();
    if (dblClick) {
        // A double click first moves the current cell to the clicked one; a double click outside
        // every cell falls back to the current index.
        const QModelIndex at = grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (at.isValid()) {
            grid->setCurrentIndex(at);
            index = at;
        }
    }
    if (!index.isValid()) return false;
    const qint64 plot = window_.entryTab()->plotModel()->rowId(index.row());
    QMetaObject::invokeMethod(
        this, [this, plot] { selectPhotos(plot); }, Qt::QueuedConnection);
    // Returning true consumes the double click or F4, so the grid does not also act on it, for
    // example by opening a cell editor.
    return true;
}

void PhotoCommands::selectPhotos(qint64 plotId) {
    if (plotId < 0 || !photoSeriesOpen()) return;
    // Edits still pending in the grid are committed before the plot is read through the session,
    // so the window sees them.
    window_.commitPendingEdits();
    std::optional<SessionPlotPhotos> plot;
    try {
        // Building the plot's photo view can throw; the message goes to the status bar and no
        // window opens.
        plot.emplace(state_.session, plotId);
    } catch (const std::exception& e) {
        window_.ShowStatus(StatusMode::Error, QString::fromStdString(e.what()));
        return;
    }
    bool accepted = false;
    {
        photo::ui::PhotoBrowseWindow w(context_, *plot, detailsShown_, &window_);
        if (!w.ready()) return;
        emit selectionWindowOpened(&w);
        accepted = w.exec() == QDialog::Accepted;
        // Read after exec whatever the result, so even a cancelled window passes its details
        // setting on.
        detailsShown_ = w.detailsShown();
    }
    if (!accepted || !plot->begun()) return;
    // The window wrote the plot through the session as its boxes were clicked (the grid
    // followed, the results went stale); the selection is one step from the values the
    // plot had before the window opened.
    try {
        // The plot's values are read back from the database after the window closed; an empty
        // result records nothing.
        const auto taken = store::ReadPlotPhotoValues(state_.session.db(), plotId);
        if (!taken) return;
        // One edit spans the values before the window opened to the values read back, so a single
        // Undo takes back the whole selection.
        window_.edits().takePlotPhotos(plotId, plot->valuesBefore(), *taken);
    } catch (const std::exception& e) {
        window_.ShowStatus(StatusMode::Error, QString::fromStdString(e.what()));
    }
}

void PhotoCommands::browse(QWidget* parent) {
    // shownPhotoKey is emptied before each browse-only window is built from the shared context.
    state_.photo.shownPhotoKey.clear();
    photo::ui::PhotoBrowseOnlyWindow w(context_, parent);
    emit browseWindowOpened(&w);
    w.exec();
}

} // namespace sorrelby::app::ui
