#pragma once
#include "EntryGridColumns.h"
#include "store/PlotRows.h"
#include "store/WorkingCopy.h"

#include <QAbstractTableModel>
#include <optional>

namespace sorrelby::app::ui {

// A table of rows of the working copy as an entry grid shows them. Every accepted edit is
// written to the working copy at once and the row is read back, so the grid always shows
// what is stored. Column = position in the row class's field list.
class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(store::WorkingCopy& work, const std::vector<store::FieldInfo>& fields,
                   const std::vector<GridColumnFormat>& formats, int firstEditable, QObject* parent);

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
    // Column of a field name (letter case ignored); -1 when the grid has no such field.
    int column(const QString& field) const;
    store::FieldKind fieldKind(int column) const;
    const GridColumnFormat& format(int column) const { return formats_[static_cast<std::size_t>(column)]; }
    // Replaces the caption lines of one column.
    void setCaption(int column, std::vector<std::string> lines);
    // The stored value of a cell, as the engine holds it.
    store::Value value(int row, int column) const;
    // Reads the rows again from the working copy (none when nothing is bound).
    void reload();

signals:
    // An edit reached the working copy.
    void cellStored(int row, int column);
    // An edit could not be stored; the text says why.
    void storeFailed(const QString& message);

protected:
    virtual std::vector<store::GridRow> readRows(store::Database& db) = 0;
    virtual std::optional<store::GridRow> readRow(store::Database& db, qint64 id) = 0;
    virtual void writeField(store::Database& db, qint64 id, int column, const store::Value& value) = 0;
    store::WorkingCopy& work_;

private:
    const std::vector<store::FieldInfo>& fields_;
    std::vector<GridColumnFormat> formats_;
    int firstEditable_;
    std::vector<store::GridRow> rows_;
};

// Plot rows, ordered by plot number.
class PlotTableModel : public GridTableModel {
    Q_OBJECT
public:
    PlotTableModel(store::WorkingCopy& work, QObject* parent = nullptr);

protected:
    std::vector<store::GridRow> readRows(store::Database& db) override;
    std::optional<store::GridRow> readRow(store::Database& db, qint64 id) override;
    void writeField(store::Database& db, qint64 id, int column, const store::Value& value) override;
};

// The 3-inch-plus lines of one plot.
class MaterialTableModel : public GridTableModel {
    Q_OBJECT
public:
    MaterialTableModel(store::WorkingCopy& work, QObject* parent = nullptr);
    // Shows the lines of this plot (none for -1) and reads them.
    void setPlot(qint64 plotId);
    qint64 plotId() const { return plotId_; }

protected:
    std::vector<store::GridRow> readRows(store::Database& db) override;
    std::optional<store::GridRow> readRow(store::Database& db, qint64 id) override;
    void writeField(store::Database& db, qint64 id, int column, const store::Value& value) override;

private:
    qint64 plotId_ = -1;
};

} // namespace sorrelby::app::ui
