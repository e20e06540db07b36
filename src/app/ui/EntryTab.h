#pragma once
#include "store/InventoryKind.h"
#include "store/LayoutInputs.h"

#include <QWidget>

class QAction;
class QFrame;
class QLabel;

namespace sorrelby::app::ui {

struct ProgramState;
class InventoryEdits;
class EntryGridView;
class PlotTableModel;
class MaterialTableModel;

// The "Data Entry" tab: the site parameters area at the top, the plot grid, and below it
// the 3-inch-plus grid with the lines of the current plot, each with its buttons.
class EntryTab : public QWidget {
    Q_OBJECT
public:
    // Names of the plot and line commands; their buttons trigger the main window's actions.
    struct PlotActions {
        QAction* addPlot;
        QAction* deletePlot;
        QAction* sortPlot;
        QAction* dupPlot;
        QAction* deleteLine;
    };

    // The grids' edits go through `edits`.
    EntryTab(ProgramState& state, InventoryEdits& edits, const PlotActions& actions, QWidget* parent = nullptr);

    EntryGridView* plotView() const { return plotView_; }
    EntryGridView* materialView() const { return materialView_; }
    PlotTableModel* plotModel() const { return plotModel_; }
    MaterialTableModel* materialModel() const { return materialModel_; }
    // The empty frame that holds the site parameter controls.
    QFrame* siteParametersArea() const { return siteArea_; }
    QLabel* materialLabel() const { return materialLabel_; }

    // One-time formats of both grids: captions, widths, the hidden key columns.
    void InitEntryGrids();
    // The grids read the working copy again; the 3-inch-plus grid follows the first plot.
    void bindInventory();
    // The grids let go of the working copy (before it is closed or replaced).
    void unbindInventory();
    // Shows, hides and re-captions the grid columns for an inventory kind; returns the
    // number of classes of 3 in. and over in use (LargeClassCount).
    int applyGridLayout(store::InventoryKind kind, const store::LayoutInputs& inputs);
    // Stores the cell being edited in either grid.
    void commitPendingEdits();
    // The plot of the plot grid's current row; -1 when there is none.
    qint64 currentPlotId() const;
    // Makes a plot the current row of the plot grid (and of the 3-inch-plus grid's plot).
    void selectPlot(qint64 plotId);

signals:
    // A layout of this kind was applied to the grids; the site parameter controls follow.
    void gridLayoutApplied(store::InventoryKind kind);
    // A cell of either grid reached the working copy.
    void inputChanged();
    // A cell could not be stored; the text says why.
    void storeFailed(const QString& message);

private:
    void followCurrentPlot();
    ProgramState& state_;
    QFrame* siteArea_;
    EntryGridView* plotView_;
    EntryGridView* materialView_;
    PlotTableModel* plotModel_;
    MaterialTableModel* materialModel_;
    QLabel* plotLabel_;
    QLabel* materialLabel_;
    QWidget* materialSection_;
};

} // namespace sorrelby::app::ui
