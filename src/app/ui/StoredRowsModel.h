#pragma once
#include "store/TableReader.h"

#include <QAbstractTableModel>

namespace sorrelby::app::ui {

// Rows read from a table or saved query, shown as stored and never edited.
class StoredRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setContents(store::TableContents contents);
    void clear() { setContents({}); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    store::TableContents contents_;
};

} // namespace sorrelby::app::ui
