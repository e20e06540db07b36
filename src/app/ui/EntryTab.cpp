/*
 * Lays out the entry page and keeps the line grid on the plot that is current. The page holds the
 * site parameters frame, the plot grid with its buttons, and the 3-inch-plus section with its grid
 * and delete button. Both models share one InventoryEdits, and their cellStored and storeFailed
 * signals are passed on as the tab's own. InitEntryGrids sets the hidden key columns and the line
 * grid's fixed height. applyGridLayout shows, hides, captions and reorders plot columns for an
 * inventory kind. bindInventory and unbindInventory reload the plot rows around an open and a
 * close.
 */
#include "EntryTab.h"

#include "ActionButton.h"
#include "CellCopy.h"
#include "EntryGridColumns.h"
#include "EntryGridView.h"
#include "GridTableModel.h"
#include "ProgramState.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace sorrelby::app::ui {

namespace {

QVBoxLayout* buttonColumn(std::initializer_list<QAction*> actions, QWidget* parent) {
    auto* column = new QVBoxLayout;
    for (QAction* a : actions) {
        auto* b = new ActionButton(a, parent);
        b->setObjectName(QStringLiteral("cmd") + a->objectName());
        // Auto-default is off, so a focused button does not become the default that Enter presses.
        b->setAutoDefault(false);
        column->addWidget(b);
    }
    // The stretch keeps the buttons at the top of their column.
    column->addStretch(1);
    return column;
}

} // namespace

EntryTab::EntryTab(ProgramState& state, InventoryEdits& edits, const PlotActions& actions, QWidget* parent)
    : QWidget(parent), state_(state) {
    siteArea_ = new QFrame(this);
    siteArea_->setObjectName(QStringLiteral("siteParametersArea"));
    siteArea_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    plotModel_ = new PlotTableModel(edits, this);
    materialModel_ = new MaterialTableModel(edits, this);

    plotView_ = new EntryGridView(this);
    new CellCopyFilter(plotView_);
    plotView_->setObjectName(QStringLiteral("grdPlot"));
    plotView_->setModel(plotModel_);
    plotLabel_ = new QLabel(tr("&Plots"), this);
    plotLabel_->setObjectName(QStringLiteral("lblPlots"));
    // The label's "&" mnemonic moves the focus to its grid.
    plotLabel_->setBuddy(plotView_);

    materialView_ = new EntryGridView(this);
    new CellCopyFilter(materialView_);
    materialView_->setObjectName(QStringLiteral("grdMaterial"));
    materialView_->setModel(materialModel_);
    materialLabel_ = new QLabel(tr("&3\"+ Pieces of the Current Plot: Diameters (in.)"), this);
    materialLabel_->setObjectName(QStringLiteral("lblMaterial"));
    materialLabel_->setBuddy(materialView_);

    QFont heading = plotLabel_->font();
    heading.setBold(true);
    plotLabel_->setFont(heading);
    materialLabel_->setFont(heading);

    auto* plotRow = new QHBoxLayout;
    plotRow->addWidget(plotView_, 1);
    plotRow->addLayout(buttonColumn({actions.addPlot, actions.deletePlot, actions.sortPlot, actions.dupPlot}, this));

    materialSection_ = new QWidget(this);
    materialSection_->setObjectName(QStringLiteral("materialSection"));
    auto* materialLayout = new QVBoxLayout(materialSection_);
    materialLayout->setContentsMargins(0, 0, 0, 0);
    materialLayout->addWidget(materialLabel_);
    auto* materialRow = new QHBoxLayout;
    materialRow->addWidget(materialView_, 1);
    materialRow->addLayout(buttonColumn({actions.deleteLine}, materialSection_));
    materialLayout->addLayout(materialRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(siteArea_);
    layout->addWidget(plotLabel_);
    // The plot row takes the spare height; the line section keeps the fixed height InitEntryGrids
    // gives its grid.
    layout->addLayout(plotRow, 1);
    layout->addWidget(materialSection_, 0);

    connect(plotModel_, &GridTableModel::cellStored, this, &EntryTab::inputChanged);
    connect(materialModel_, &GridTableModel::cellStored, this, &EntryTab::inputChanged);
    connect(plotModel_, &GridTableModel::storeFailed, this, &EntryTab::storeFailed);
    connect(materialModel_, &GridTableModel::storeFailed, this, &EntryTab::storeFailed);
    // A new current row or a reset makes the line grid follow the plot under the cursor.
    connect(plotView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &EntryTab::followCurrentPlot);
    connect(plotModel_, &QAbstractItemModel::modelReset, this, &EntryTab::followCurrentPlot);
}

void EntryTab::InitEntryGrids() {
    // Hidden before the widths are set, so fitLabelColumns skips these columns.
    plotView_->setColumnHidden(plotModel_->column(store::PlotField::ID), true); // the key
    materialView_->setColumnHidden(materialModel_->column(store::LineField::ID), true);
    for (EntryGridView* v : {plotView_, materialView_}) v->applyDesignWidths();
    // The plot a line belongs to; the species code goes with the species picked.
    materialView_->setColumnHidden(materialModel_->column(store::LineField::PlotID), true);
    materialView_->setColumnHidden(materialModel_->column(store::LineField::SpeciesCode), true);
    materialView_->setHeadingLines(1);
    // A plot has four lines: the grid is as high as they need, the plots take the rest.
    const int scrollBar = materialView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The height is the header, four rows, the frame at top and bottom, a horizontal scroll bar
    // and 2 pixels. For example, 25 + 4×24 + 2 + 16 + 2 gives 141.
    materialView_->setFixedHeight(materialView_->horizontalHeader()->height() +
                                  4 * materialView_->verticalHeader()->defaultSectionSize() +
                                  2 * materialView_->frameWidth() + scrollBar + 2);
}

void EntryTab::bindInventory() {
    // A save reads the rows again; the user stays on the plot and column he was in.
    const qint64 plot = currentPlotId();
    // The column is never left of the plot-number column, also when there was no current cell
    // (-1).
    const int column = std::max(plotView_->currentIndex().column(), plotModel_->column(store::PlotField::PlotNumber));
    plotModel_->reload();
    // A plot gone after the reload (rowOf gives -1) falls back to the first row. An empty grid
    // gets no current cell.
    const int row = std::max(plotModel_->rowOf(plot), 0);
    if (row < plotModel_->rowCount()) plotView_->setCurrentIndex(plotModel_->index(row, column));
    // The reset already ran followCurrentPlot, but before the cursor was placed again, so it saw
    // no plot. This call follows the restored row.
    followCurrentPlot();
}

void EntryTab::unbindInventory() {
    // Edits are stored while the inventory is still bound, before the lines are emptied and the
    // plots reloaded.
    plotView_->commitPendingEdit();
    materialView_->commitPendingEdit();
    // -1 is the same no-plot value that currentPlotId gives, so the line grid shows no lines.
    materialModel_->setPlot(-1);
    plotModel_->reload();
}

void EntryTab::commitPendingEdits() {
    plotView_->commitPendingEdit();
    materialView_->commitPendingEdit();
}

qint64 EntryTab::currentPlotId() const {
    const QModelIndex current = plotView_->currentIndex();
    return current.isValid() ? plotModel_->rowId(current.row()) : -1;
}

void EntryTab::selectPlot(qint64 plotId) {
    const int row = plotModel_->rowOf(plotId);
    // An unknown id leaves the cursor where it is.
    if (row < 0) return;
    const int column = std::max(plotView_->currentIndex().column(), plotModel_->column(store::PlotField::PlotNumber));
    plotView_->setCurrentIndex(plotModel_->index(row, column));
}

void EntryTab::followCurrentPlot() {
    const qint64 id = currentPlotId();
    // The line grid is reloaded only when the plot really changes, not on a reset that keeps the
    // same plot.
    if (id != materialModel_->plotId()) materialModel_->setPlot(id);
}

int EntryTab::applyGridLayout(store::InventoryKind kind, const store::LayoutInputs& inputs) {
    const bool planar = kind == store::InventoryKind::PlanarIntercept;
    // Planar intercept inventories report four large classes.
    int largeClassCount = 4;
    std::vector<store::PlotField> shown = PlotFieldsShown(kind);
    if (!planar) {
        const LoadingColumns loading = PhotoLoadingColumns(inputs.breaks[0], inputs.breaks[1], inputs.breaks[2]);
        largeClassCount = loading.largeClassCount;
        for (int k = 0; k < 7; ++k) {
            const store::PlotField field = store::LoadingField(k + 1);
            plotModel_->setCaption(plotModel_->column(field), loading.captions[k]);
            // Loadings 1 to 4 are in the photo list already, so only 5 to 7 are added, each when
            // its class is in use. A count of 3 adds loadings 5 and 6 and hides 7.
            if (k >= 4 && loading.shown[k]) shown.push_back(field);
        }
    }
    // The loop starts at column 1, so column 0 stays as InitEntryGrids left it. Each column index
    // is read as a PlotField, so columns must keep field order.
    for (int c = 1; c < plotModel_->columnCount(); ++c) {
        const auto field = static_cast<store::PlotField>(c);
        plotView_->setColumnHidden(c, std::find(shown.begin(), shown.end(), field) == shown.end());
    }
    // Photo series inventories show the photo first, then the plot, the book and the loadings.
    // The columns go back to their stored order first, so every open gives the same order
    // whatever the previous inventory left.
    QHeaderView* header = plotView_->horizontalHeader();
    for (int logical = 0; logical < header->count(); ++logical)
        header->moveSection(header->visualIndex(logical), logical);
    if (!planar) {
        const int photo = plotModel_->column(store::PlotField::PhotoLabel);
        // The photo column takes the plot number's place, and the plot number and the columns
        // after it move one right.
        header->moveSection(header->visualIndex(photo),
                            header->visualIndex(plotModel_->column(store::PlotField::PlotNumber)));
    }
    plotView_->applyDesignWidths();
    plotView_->setHeadingLines(PlotHeadingLines(kind));
    // A photo series grid of 3570 twips is at least 238 pixels high at 96 dpi.
    plotView_->setMinimumHeight(TwipsToPixels(plotView_, PlotGridHeightTwips(kind)));
    // Only planar intercept inventories show the 3-inch-plus section.
    materialSection_->setVisible(planar);
    emit gridLayoutApplied(kind);
    return largeClassCount;
}

} // namespace sorrelby::app::ui
