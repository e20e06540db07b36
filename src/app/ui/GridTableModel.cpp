/*
 * Presents rows read from the session database as Qt table models for the entry grids, with a plot
 * variant and a line variant. The base class holds the rows and an id-to-row map that is rebuilt
 * only when needed. It formats cells for display and editing, routes each edit through
 * InventoryEdits and then reads the row back. The subclasses supply readRows, readRow and edit.
 * Changes made elsewhere are followed by a single-row refresh, a removal, an insertion or a full
 * reset. Exceptions from reads and edits are caught and emitted as storeFailed.
 */
#include "GridTableModel.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace sorrelby::app::ui {

namespace {

// Edit text keeps the full value: integers as they are and doubles through PlainNumberText. A null
// value gives empty text.
QString editText(const store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v)) return QString::fromStdString(PlainNumberText(*d));
    if (const auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    return {};
}

QString displayText(const store::Value& v, NumberFormat format) {
    // A column format applies only to numbers. Integers are converted to double so that both kinds
    // go through FormatGridNumber, and text falls back to the edit text.
    if (format != NumberFormat::None) {
        if (const auto* i = std::get_if<std::int64_t>(&v))
            return QString::fromStdString(FormatGridNumber(double(*i), format));
        if (const auto* d = std::get_if<double>(&v)) return QString::fromStdString(FormatGridNumber(*d, format));
    }
    return editText(v);
}

} // namespace

GridTableModel::GridTableModel(InventoryEdits& edits, const std::vector<store::FieldInfo>& fields,
                               const std::vector<GridColumnFormat>& formats, int firstEditable, QObject* parent)
    : QAbstractTableModel(parent), edits_(edits), session_(edits.session()), fields_(fields), formats_(formats),
      firstEditable_(firstEditable) {}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

store::Value GridTableModel::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return rows_[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)];
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const auto& f = format(index.column());
    // Check-box columns answer only the check state and centring; they have no display or edit
    // text.
    if (f.checkBox) {
        if (role == Qt::CheckStateRole) {
            const store::Value v = value(index.row(), index.column());
            const auto* i = std::get_if<std::int64_t>(&v);
            const auto* d = std::get_if<double>(&v);
            // Any nonzero number shows as ticked, so both -1 and 1 are checked. Text and null show
            // as unchecked.
            return (i && *i != 0) || (d && *d != 0) ? Qt::Checked : Qt::Unchecked;
        }
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: return displayText(value(index.row(), index.column()), f.format);
    case Qt::EditRole: return editText(value(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (f.rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    default: return {};
    }
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Nothing can be stored without an open session.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !session_.isOpen()) return false;
    const int column = index.column();
    std::optional<store::Value> parsed;
    if (format(column).checkBox) {
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
        // A ticked box is stored as -1 and an unticked one as 0.
        parsed = store::Value{std::int64_t{value.toInt() == Qt::Checked ? -1 : 0}};
    } else {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
        // Text that does not parse for the column's field kind leaves parsed empty, and the edit
        // is refused.
        parsed = store::ParseFieldText(fieldKind(column), value.toString().toStdString());
    }
    if (!parsed) return false;
    const store::GridRow& shown = rows_[static_cast<std::size_t>(index.row())];
    // An unchanged value counts as stored without calling edit.
    if (shown.values[static_cast<std::size_t>(column)] == *parsed) return true;
    const qint64 id = shown.id;
    try {
        // The session's notice of this row is left to the read below, so the row changes once.
        const QScopedValueRollback<qint64> editing(editing_, id);
        edit(id, column, *parsed);
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        return false;
    }
    // The edit may have moved or removed the row, so it is found again by id, starting with its
    // old position.
    const int row = rowOf(id, index.row());
    readRowAgain(id, row);
    // cellStored is emitted only when a row with that id is still at the position found.
    if (row >= 0 && rowId(row) == id) emit cellStored(row, column);
    return true;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const auto& f = format(section);
    switch (role) {
    case Qt::DisplayRole: {
        QStringList lines;
        for (const auto& l : f.caption) lines << QString::fromStdString(l);
        return lines.join(QLatin1Char('\n'));
    }
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignCenter);
    default: return {};
    }
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A check box is toggled in place (Space or a click); it opens no editor.
    if (index.column() >= firstEditable_)
        f |= format(index.column()).checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

qint64 GridTableModel::rowId(int row) const {
    return row < 0 || row >= rowCount() ? -1 : rows_[static_cast<std::size_t>(row)].id;
}

int GridTableModel::rowOf(qint64 id, int likely) const {
    // The likely row is checked first, so the common case needs no map lookup.
    if (likely >= 0 && likely < rowCount() && rows_[static_cast<std::size_t>(likely)].id == id) return likely;
    // Every change to rows_ clears the map, so a size mismatch means the map must be rebuilt from
    // the current rows.
    if (rowsByKey_.size() != rows_.size()) {
        // Made again after rows came or went (the same keys in the same rows otherwise).
        rowsByKey_.clear();
        for (std::size_t i = 0; i < rows_.size(); ++i) rowsByKey_.emplace(rows_[i].id, static_cast<int>(i));
    }
    const auto found = rowsByKey_.find(id);
    // The result is -1 when no row has this id.
    return found == rowsByKey_.end() ? -1 : found->second;
}

store::FieldKind GridTableModel::fieldKind(int column) const {
    return fields_[static_cast<std::size_t>(column)].kind;
}

void GridTableModel::setCaption(int column, std::vector<std::string> lines) {
    if (column < 0 || column >= columnCount()) return;
    // Only this column's caption lines change, and the views are told to repaint just that header
    // section.
    formats_[static_cast<std::size_t>(column)].caption = std::move(lines);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridTableModel::reload() {
    std::vector<store::GridRow> fresh;
    QString problem;
    // Without an open session the grid is reset to empty.
    if (session_.isOpen()) {
        try {
            fresh = readRows(session_.db());
        } catch (const std::exception& e) {
            problem = QString::fromStdString(e.what());
        }
    }
    // The reset happens even after a failed read, which leaves the grid empty. The failure is
    // emitted only after the views have caught up.
    beginResetModel();
    rows_ = std::move(fresh);
    rowsByKey_.clear();
    endResetModel();
    if (!problem.isEmpty()) emit storeFailed(problem);
}

void GridTableModel::insertStoredRow(int row, store::GridRow stored) {
    // Positions out of range are clamped; for example, row 9 in a grid of 4 rows is appended as
    // row 4.
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    rows_.insert(rows_.begin() + row, std::move(stored));
    rowsByKey_.clear();
    endInsertRows();
}

void GridTableModel::readRowAgain(qint64 id, int row) {
    // The refresh is skipped for a negative row, for the id that setData is storing right now (it
    // reads that row itself afterwards), and when no session is open.
    if (row < 0 || id == editing_ || !session_.isOpen()) return;
    try {
        auto fresh = readRow(session_.db(), id);
        // A row that can no longer be read has been removed, so it is taken out of the model
        // instead.
        if (!fresh) return followRowRemoved(id);
        rows_[static_cast<std::size_t>(row)] = std::move(*fresh);
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        return;
    }
    // All columns of the row are reported, since any of them may have changed.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridTableModel::followRowRemoved(qint64 id) {
    const int row = rowOf(id);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    rowsByKey_.clear();
    endRemoveRows();
}

void GridTableModel::followRowsChanged() {
    std::vector<store::GridRow> fresh;
    try {
        // Without an open session, fresh stays empty, which resets a grid that was showing rows.
        if (session_.isOpen()) fresh = readRows(session_.db());
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        return;
    }
    // Only the ids and their order are compared. Rows 5,7 read back as 5,7 keep the views' current
    // rows and only refresh the data. Rows 5,7 read back as 7,5, or as just 5, reset the model.
    const bool sameRows = fresh.size() == rows_.size() &&
                          std::equal(fresh.begin(), fresh.end(), rows_.begin(),
                                     [](const store::GridRow& a, const store::GridRow& b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        rows_ = std::move(fresh);
        rowsByKey_.clear();
        endResetModel();
        return;
    }
    rows_ = std::move(fresh);
    rowsByKey_.clear();
    // One dataChanged covers the whole grid; nothing is emitted for an empty one.
    if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

PlotTableModel::PlotTableModel(InventoryEdits& edits, QObject* parent)
    : GridTableModel(edits, store::PlotRows::fields(), PlotGridFormats(), column(store::PlotField::PlotNumber),
                     parent) {}

void PlotTableModel::followPlotAdded(qint64 id) {
    // A plot that is already shown is refreshed in place rather than added twice.
    if (rowOf(id) >= 0) return followRowChanged(id);
    if (!session_.isOpen()) return;
    try {
        auto fresh = readRow(session_.db(), id);
        // The row is inserted at the plot's position in the stored order, so the grid matches what
        // a full read would give.
        const auto at = store::PlotRows(session_.db()).positionOf(id);
        // A plot that cannot be read or placed is left out of the grid.
        if (!fresh || !at) return;
        insertStoredRow(static_cast<int>(*at), std::move(*fresh));
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
    }
}

QString PlotTableModel::plotNumber(qint64 id) const {
    const int row = rowOf(id);
    if (row < 0) return {};
    // The number comes from the display text, so it is formatted as the grid shows it.
    return data(index(row, column(store::PlotField::PlotNumber)), Qt::DisplayRole).toString();
}

std::vector<store::GridRow> PlotTableModel::readRows(store::Database& db) {
    return store::PlotRows(db).readAll();
}

std::optional<store::GridRow> PlotTableModel::readRow(store::Database& db, qint64 id) {
    return store::PlotRows(db).read(id);
}

void PlotTableModel::edit(qint64 id, int column, const store::Value& value) {
    // The column index is cast back to the field enumerator, so the columns must follow the order
    // of PlotRows::fields().
    edits_.editPlotCell(id, static_cast<store::PlotField>(column), value);
}

MaterialTableModel::MaterialTableModel(InventoryEdits& edits, QObject* parent)
    : GridTableModel(edits, store::MaterialRows::fields(), MaterialGridFormats(), column(store::LineField::Species),
                     parent) {}

bool MaterialTableModel::setSpecies(int row, const store::SpeciesChoice& species) {
    const qint64 id = rowId(row);
    // A row that is not there (id -1) or a closed session refuses the species.
    if (id < 0 || !session_.isOpen()) return false;
    try {
        edits_.setLineSpecies(id, species);
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        return false;
    }
    followRowChanged(id);
    return true;
}

void MaterialTableModel::setPlot(qint64 plotId) {
    // Choosing a plot reads its lines again; a negative id empties the grid.
    plotId_ = plotId;
    reload();
}

std::vector<store::GridRow> MaterialTableModel::readRows(store::Database& db) {
    if (plotId_ < 0) return {};
    return store::MaterialRows(db).readForPlot(plotId_);
}

std::optional<store::GridRow> MaterialTableModel::readRow(store::Database& db, qint64 id) {
    return store::MaterialRows(db).read(id);
}

void MaterialTableModel::edit(qint64 id, int column, const store::Value& value) {
    // As for plots, the column index is cast to a line field, so the columns follow the order of
    // MaterialRows::fields().
    edits_.editLineCell(id, static_cast<store::LineField>(column), value);
}

} // namespace sorrelby::app::ui
