#include "PhotoListModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace sorrelby::photo::ui {

void PhotoListModel::setPhotos(std::vector<Photo> photos) {
    beginResetModel();
    photos_ = std::move(photos);
    endResetModel();
}

const Photo* PhotoListModel::photoAt(int row) const {
    return row >= 0 && row < static_cast<int>(photos_.size()) ? &photos_[static_cast<std::size_t>(row)] : nullptr;
}

int PhotoListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(photos_.size());
}

int PhotoListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant PhotoListModel::data(const QModelIndex& index, int role) const {
    const Photo* p = photoAt(index.row());
    if (!p || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    switch (index.column()) {
    case 0: return QString::fromStdString(p->bookLabel);
    case 1: return QString::fromStdString(p->groupLabel);
    case 2: return QString::fromStdString(p->photoLabel);
    default: return {};
    }
}

QVariant PhotoListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    static const char* names[] = {"BookLabel", "GroupLabel", "PhotoLabel"};
    return section >= 0 && section < 3 ? QString::fromLatin1(names[section]) : QVariant();
}

void SetUpPhotoListView(QTableView* view, PhotoListModel* model) {
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnWidth(0, 110);
    view->setColumnWidth(1, 200);
    view->setMinimumWidth(110 + 200 + 160);
}

void FillBookList(QComboBox* list, const std::vector<Book>& books) {
    list->clear();
    list->addItem(QStringLiteral("All Books"));
    for (const Book& b : books) {
        list->addItem(QString::fromStdString(b.label + ", " + b.description), QString::fromStdString(b.label));
        list->setItemData(list->count() - 1, QVariant::fromValue<qlonglong>(b.id), Qt::UserRole + 1);
    }
}

QString BookLabelOf(const QComboBox* list, int index) { return list->itemData(index, Qt::UserRole).toString(); }

void FitSheetColumns(QTableView* sheet, const std::vector<int>& minimumWidths) {
    for (int c = 0; c < static_cast<int>(minimumWidths.size()); ++c) {
        sheet->resizeColumnToContents(c);
        sheet->setColumnWidth(c, qMax(sheet->columnWidth(c) + 6, minimumWidths[static_cast<std::size_t>(c)]));
    }
    sheet->setMinimumWidth(sheet->horizontalHeader()->length() + 2 * sheet->frameWidth() + 2);
}

int TwipsToPixels(const QWidget* widget, int twips) { return twips * widget->logicalDpiX() / 1440; }

} // namespace sorrelby::photo::ui
