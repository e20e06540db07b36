#pragma once
#include "SiteParametersPanel.h"
#include "StatusMode.h"
#include "store/InventoryKind.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

class QModelIndex;
class QWidget;

namespace sorrelby::store {
class Database;
}

namespace sorrelby::app::ui {

struct ProgramState;
class MainWindow;
class EntryTab;
class PlotCellDelegate;
class MaterialCellDelegate;

// Data entry on the entry tab: the site parameters panel in its area, the plot commands
// (Add Plot, Dup Plot, Delete Plot, Sort Plot, Delete 3"+, Notes) and the editing rules of
// the two grids. Each command is an edit function of the window's InventoryEdits, a step
// of the Edit menu; the grids follow the session's notices. Owned by the main window.
class PlotEditingCommands : public QObject {
    Q_OBJECT
public:
    PlotEditingCommands(MainWindow& window, ProgramState& state);
    // Takes the panel and the grid filters away first, while the window is still whole.
    ~PlotEditingCommands() override;

    SiteParametersPanel* siteParameters() const { return panel_; }

    void addPlot();
    void dupPlot();
    // Asks first; deletes the current plot and its lines.
    void deletePlot();
    void sortPlots();
    // Empties the current 3-inch-plus line and keeps it.
    void clearLine();
    // Asks first; a deleted line is emptied, as every plot keeps its four lines.
    void deleteLine();
    void openNotes();
    // The species and age class lists read again from the lookup database (after the
    // species in use changed).
    void refreshLookupLists();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    store::Database* db();
    EntryTab& tab() const;
    void inventoryShown(store::InventoryKind kind);
    void inventoryGone();
    void setCommandsEnabled(bool enabled);
    void showPlot(qint64 plotId);
    // The plot number as the grid shows it.
    QString plotNumber(qint64 plotId) const;
    void plotCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void status(StatusMode mode, const QString& text);
    bool plotViewKey(QEvent* event);
    bool lineViewKey(QEvent* event);

    MainWindow& window_;
    ProgramState& state_;
    QPointer<SiteParametersPanel> panel_;
    QPointer<QWidget> plotView_;
    QPointer<QWidget> materialView_;
    PlotCellDelegate* plotDelegate_ = nullptr;
    MaterialCellDelegate* lineDelegate_ = nullptr;
    int speciesMissingRow_ = -1;
};

} // namespace sorrelby::app::ui
