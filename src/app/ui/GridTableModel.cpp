#include "GridTableModel.h"

#include "store/MaterialRows.h"

namespace sorrelby::app::ui {

namespace {

QString editText(const store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&v)) return QString::fromStdString(PlainNumberText(*d));
    if (const auto* s = std::get_if<std::string>(&v)) return QString::fromStdString(*s);
    return {};
}

QString displayText(const store::Value& v, NumberFormat format) {
    if (format != NumberFormat::None) {
        if (const auto* i = std::get_if<std::int64_t>(&v)) return QString::fromStdString(FormatGridNumber(double(*i), format));
        if (const auto* d = std::get_if<double>(&v)) return QString::fromStdString(FormatGridNumber(*d, format));
    }
    return editText(v);
}

} // namespace

GridTableModel::GridTableModel(store::WorkingCopy& work, const std::vector<store::FieldInfo>& fields,
                               const std::vector<GridColumnFormat>& formats, int firstEditable, QObject* parent)
    : QAbstractTableModel(parent), work_(work), fields_(fields), formats_(formats), firstEditable_(firstEditable) {}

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
    if (f.checkBox) {
        if (role == Qt::CheckStateRole) {
            const store::Value v = value(index.row(), index.column());
            const auto* i = std::get_if<std::int64_t>(&v);
            const auto* d = std::get_if<double>(&v);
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
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !work_.isBound()) return false;
    const int column = index.column();
    std::optional<store::Value> parsed;
    if (format(column).checkBox) {
        if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
        parsed = store::Value{std::int64_t{value.toInt() == Qt::Checked ? -1 : 0}};
    } else {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
        parsed = store::ParseFieldText(fieldKind(column), value.toString().toStdString());
    }
    if (!parsed) return false;
    auto& row = rows_[static_cast<std::size_t>(index.row())];
    if (row.values[static_cast<std::size_t>(column)] == *parsed) return true;
    try {
        writeField(work_.db(), row.id, column, *parsed);
        if (auto fresh = readRow(work_.db(), row.id)) row = std::move(*fresh);
    } catch (const std::exception& e) {
        emit storeFailed(QString::fromStdString(e.what()));
        return false;
    }
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit cellStored(index.row(), column);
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
    if (index.column() >= firstEditable_) f |= format(index.column()).checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

qint64 GridTableModel::rowId(int row) const {
    return row < 0 || row >= rowCount() ? -1 : rows_[static_cast<std::size_t>(row)].id;
}

int GridTableModel::rowOf(qint64 id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == id) return static_cast<int>(i);
    return -1;
}

int GridTableModel::column(const QString& field) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (field.compare(QLatin1String(fields_[i].name), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

store::FieldKind GridTableModel::fieldKind(int column) const { return fields_[static_cast<std::size_t>(column)].kind; }

void GridTableModel::setCaption(int column, std::vector<std::string> lines) {
    if (column < 0 || column >= columnCount()) return;
    formats_[static_cast<std::size_t>(column)].caption = std::move(lines);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridTableModel::reload() {
    std::vector<store::GridRow> fresh;
    QString problem;
    if (work_.isBound()) {
        try {
            fresh = readRows(work_.db());
        } catch (const std::exception& e) {
            problem = QString::fromStdString(e.what());
        }
    }
    beginResetModel();
    rows_ = std::move(fresh);
    endResetModel();
    if (!problem.isEmpty()) emit storeFailed(problem);
}

PlotTableModel::PlotTableModel(store::WorkingCopy& work, QObject* parent)
    : GridTableModel(work, store::PlotRows::fields(), PlotGridFormats(), 1, parent) {}

std::vector<store::GridRow> PlotTableModel::readRows(store::Database& db) { return store::PlotRows(db).readAll(); }

std::optional<store::GridRow> PlotTableModel::readRow(store::Database& db, qint64 id) {
    return store::PlotRows(db).read(id);
}

void PlotTableModel::writeField(store::Database& db, qint64 id, int column, const store::Value& value) {
    store::PlotRows(db).setField(id, column, value);
}

MaterialTableModel::MaterialTableModel(store::WorkingCopy& work, QObject* parent)
    : GridTableModel(work, store::MaterialRows::fields(), MaterialGridFormats(), 2, parent) {}

void MaterialTableModel::setPlot(qint64 plotId) {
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

void MaterialTableModel::writeField(store::Database& db, qint64 id, int column, const store::Value& value) {
    store::MaterialRows(db).setField(id, column, value);
}

} // namespace sorrelby::app::ui
