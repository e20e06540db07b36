#pragma once
#include "EntryGridColumns.h"
#include "app/InventorySession.h"
#include "store/MaterialRows.h"
#include "store/PlotRows.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>

class QUndoCommand;

namespace sorrelby::app::ui {

// A table of rows of the working copy as an entry grid shows them. Every accepted edit goes
// to the inventory session at once (as an edit that can be taken back) and the row is read
// back, so the grid always shows what is stored; the follow… calls keep it in step with
// edits made elsewhere, one row at a time. Column = position in the row class's field list.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Receives each edit made through the grid, made already, so it can be taken back.
    using EditRecorder = std::function<void(QUndoCommand*)>;

    GridTableModel(InventorySession& session, const std::vector<store::FieldInfo>& fields,
                   const std::vector<GridColumnFormat>& formats, int firstEditable, QObject* parent);
    void setEditRecorder(EditRecorder recorder) { recorder_ = std::move(recorder); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The key (ID) of a row; -1 outside the table.
    qint64 rowId(int row) const;
    // The row holding a key; -1 when none does.
    int rowOf(qint64 id) const;
    store::FieldKind fieldKind(int column) const;
    const GridColumnFormat& format(int column) const { return formats_[static_cast<std::size_t>(column)]; }
    // Replaces the caption lines of one column.
    void setCaption(int column, std::vector<std::string> lines);
    // The stored value of a cell, as the engine holds it.
    store::Value value(int row, int column) const;
    // Reads the rows again from the working copy (none when nothing is bound).
    void reload();
    // The row with this key read again (nothing when the grid does not show it).
    void followRowChanged(qint64 id);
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
    // Stores one field through the session and returns the edit that takes it back.
    virtual QUndoCommand* edit(qint64 id, int column, const store::Value& value) = 0;
    // Hands a made edit to the recorder (or drops it when there is none).
    void record(QUndoCommand* edit);
    // Puts a row read from the store in at `row`.
    void insertStoredRow(int row, store::GridRow stored);
    // The text of an edit of `column`, e.g. "Edit Slope of Plot 7".
    QString editName(int column, const QString& of) const;
    InventorySession& session_;

private:
    const std::vector<store::FieldInfo>& fields_;
    std::vector<GridColumnFormat> formats_;
    int firstEditable_;
    std::vector<store::GridRow> rows_;
    EditRecorder recorder_;
    qint64 editing_ = -1; // the row an edit through the grid is being made to
};

// Plot rows, ordered by plot number.
class PlotTableModel : public GridTableModel {
    Q_OBJECT
public:
    PlotTableModel(InventorySession& session, QObject* parent = nullptr);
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
    QUndoCommand* edit(qint64 id, int column, const store::Value& value) override;
};

// The 3-inch-plus lines of one plot.
class MaterialTableModel : public GridTableModel {
    Q_OBJECT
public:
    MaterialTableModel(InventorySession& session, QObject* parent = nullptr);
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
    QUndoCommand* edit(qint64 id, int column, const store::Value& value) override;

private:
    QString lineName(qint64 id) const;
    qint64 plotId_ = -1;
};

} // namespace sorrelby::app::ui
