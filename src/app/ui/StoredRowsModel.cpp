/*
 * Serves a store::TableContents to Qt views as a flat, read-only table: cells come straight from
 * its rows and column names from its columns. setContents swaps the whole contents inside a model
 * reset, so views re-read everything instead of tracking single changes.
 */
#include "StoredRowsModel.h"

namespace sorrelby::app::ui {

void StoredRowsModel::setContents(store::TableContents contents) {
    beginResetModel();
    contents_ = std::move(contents);
    endResetModel();
}

int StoredRowsModel::rowCount(const QModelIndex& parent) const {
    // Only the root has rows; a child index has none, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(contents_.rows.size());
}

int StoredRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(contents_.columns.size());
}

QVariant StoredRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const store::Value& v =
        contents_.rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    // Both integer and floating values count as numbers and align right; strings and any other
    // value kind align left.
    const bool number = std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole) return {};
    if (const auto* i = std::get_if<std::int64_t>(&v)) return QString::number(*i);
    // At most 12 significant digits in the shorter form: 1e15 shows as 1e+15.
    if (const auto* d = std::get_if<double>(&v)) return QString::number(*d, 'g', 12);
    if (const auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    // Any other value kind shows an empty cell.
    return {};
}

QVariant StoredRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Row headers count from 1: section 0 shows 1.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromStdString(contents_.columns[static_cast<std::size_t>(section)]);
}

Qt::ItemFlags StoredRowsModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace sorrelby::app::ui
