#pragma once
#include "EntryGridColumns.h"
#include "InventoryEdits.h"
#include "app/InventorySession.h"
#include "store/MaterialRows.h"
#include "store/PlotRows.h"

#include <QAbstractTableModel>
#include <optional>
#include <unordered_map>

namespace sorrelby::app::ui {

// A table of rows of the working copy as an entry grid shows them. Every accepted edit is
// made at once by its edit function (a step of the Edit menu) and the row is read back, so
// the grid always shows what is stored; the follow… calls keep it in step with
// edits made elsewhere, one row at a time. Column = position in the row class's field list.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(InventoryEdits& edits, const std::vector<store::FieldInfo>& fields,
                   const std::vector<GridColumnFormat>& formats, int firstEditable, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The key (ID) of a row; -1 outside the table.
    qint64 rowId(int row) const;
    // The row holding a key; -1 when none does. `likely`, a row that may hold it, is looked
    // at first (an edited cell's row), so a grid of many rows is not searched.
    int rowOf(qint64 id, int likely = -1) const;
    store::FieldKind fieldKind(int column) const;
    const GridColumnFormat& format(int column) const { return formats_[static_cast<std::size_t>(column)]; }
    // Replaces the caption lines of one column.
    void setCaption(int column, std::vector<std::string> lines);
    // The stored value of a cell, as the engine holds it.
    store::Value value(int row, int column) const;
    // Reads the rows again from the working copy (none when nothing is bound).
    void reload();
    // The row with this key read again (nothing when the grid does not show it).
    void followRowChanged(qint64 id) { readRowAgain(id, rowOf(id)); }
    // The grid's row with this key is gone.
    void followRowRemoved(qint64 id);
    // Every row read again: one change signal when the same rows are still there, a reset
    // otherwise.
    void followRowsChanged();

signals:
    // An edit reached the working copy.
    void cellStored(int row, int column);
    // An edit could not be stored; the text says why.
    void storeFailed(const QString& message);

protected:
    virtual std::vector<store::GridRow> readRows(store::Database& db) = 0;
    virtual std::optional<store::GridRow> readRow(store::Database& db, qint64 id) = 0;
    // Stores one field through its edit function; throws what the edit threw.
    virtual void edit(qint64 id, int column, const store::Value& value) = 0;
    // Puts a row read from the store in at `row`.
    void insertStoredRow(int row, store::GridRow stored);
    InventoryEdits& edits_;
    InventorySession& session_;

private:
    void readRowAgain(qint64 id, int row);
    const std::vector<store::FieldInfo>& fields_;
    std::vector<GridColumnFormat> formats_;
    int firstEditable_;
    std::vector<store::GridRow> rows_;
    // The row of each key, made when first needed after the rows changed.
    mutable std::unordered_map<qint64, int> rowsByKey_;
    qint64 editing_ = -1; // the row an edit through the grid is being made to
};

// Plot rows, ordered by plot number.
class PlotTableModel : public GridTableModel {
    Q_OBJECT
public:
    PlotTableModel(InventoryEdits& edits, QObject* parent = nullptr);
    // The column showing a field.
    static constexpr int column(store::PlotField field) { return store::FieldPosition(field); }
    // A plot that is new (or back): inserted where the plot order puts it; one already
    // shown is read again.
    void followPlotAdded(qint64 id);
    // The plot number shown for a key (empty when the grid has no such plot).
    QString plotNumber(qint64 id) const;

protected:
    std::vector<store::GridRow> readRows(store::Database& db) override;
    std::optional<store::GridRow> readRow(store::Database& db, qint64 id) override;
    void edit(qint64 id, int column, const store::Value& value) override;
};

// The 3-inch-plus lines of one plot.
class MaterialTableModel : public GridTableModel {
    Q_OBJECT
public:
    MaterialTableModel(InventoryEdits& edits, QObject* parent = nullptr);
    // The column showing a field.
    static constexpr int column(store::LineField field) { return store::FieldPosition(field); }
    // Shows the lines of this plot (none for -1) and reads them.
    void setPlot(qint64 plotId);
    qint64 plotId() const { return plotId_; }
    // Sets a line's species (name and code together), as an edit that can be taken back.
    bool setSpecies(int row, const store::SpeciesChoice& species);

protected:
    std::vector<store::GridRow> readRows(store::Database& db) override;
    std::optional<store::GridRow> readRow(store::Database& db, qint64 id) override;
    void edit(qint64 id, int column, const store::Value& value) override;

private:
    qint64 plotId_ = -1;
};

} // namespace sorrelby::app::ui
