/*
 * Holds the photos shown in the photo windows' list as a flat three-column table of book, group
 * and photo label. It also gathers the helpers those windows share: building the book chooser and
 * the photo list, reading the current photo, filling the book list, getting the photos an entry
 * names, and setting up, filling and fitting the data sheet grid. The model's list changes only
 * through setPhotos, which replaces it whole with a model reset. A view therefore loses its
 * current row, and the caller must set it again.
 */
#include "PhotoListModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTableWidget>

namespace sorrelby::photo::ui {

void PhotoListModel::setPhotos(std::vector<Photo> photos) {
    beginResetModel();
    photos_ = std::move(photos);
    endResetModel();
}

const Photo* PhotoListModel::photoAt(int row) const {
    // Any row outside the list, -1 included, gives null instead of an element.
    return row >= 0 && row < static_cast<int>(photos_.size()) ? &photos_[static_cast<std::size_t>(row)] : nullptr;
}

int PhotoListModel::rowCount(const QModelIndex& parent) const {
    // An index's children have no rows, which keeps the model flat.
    return parent.isValid() ? 0 : static_cast<int>(photos_.size());
}

int PhotoListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant PhotoListModel::data(const QModelIndex& index, int role) const {
    const Photo* p = photoAt(index.row());
    // The tip shows the same text as the cell, so a cut-off label can still be read whole.
    if (!p || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    switch (index.column()) {
    case 0: return QString::fromStdString(p->bookLabel);
    case 1: return QString::fromStdString(p->groupLabel);
    case 2: return QString::fromStdString(p->photoLabel);
    default: return {};
    }
}

QVariant PhotoListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Captioned with the fields' stored names.
    static const store::PhotoField fields[] = {store::PhotoField::BookLabel, store::PhotoField::GroupLabel,
                                               store::PhotoField::PhotoLabel};
    // Sections outside 0 to 2 get no caption, so fields is never read out of range.
    return section >= 0 && section < 3 ? QString::fromStdString(store::FieldName(fields[section])) : QVariant();
}

PhotoChooser MakePhotoChooser(QWidget* parent, PhotoListModel* model) {
    PhotoChooser c;
    c.lblSelect = new QLabel(QObject::tr("Select &Book"), parent);
    c.lblSelect->setObjectName(QStringLiteral("lblSelect"));
    c.cboBook = new QComboBox(parent);
    c.cboBook->setObjectName(QStringLiteral("cboBook"));
    // A book's name may be long: the box keeps to a width that fits a small screen, its open
    // list and its tip show the whole name.
    c.cboBook->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c.cboBook->setMinimumContentsLength(32);
    // The buddy lets the label's Alt+B mnemonic move focus to the box.
    c.lblSelect->setBuddy(c.cboBook);
    c.grdPhoto = new QTableView(parent);
    c.grdPhoto->setObjectName(QStringLiteral("grdPhoto"));
    SetUpPhotoListView(c.grdPhoto, model);
    return c;
}

void SetUpPhotoListView(QTableView* view, PhotoListModel* model) {
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With Tab key navigation off, Tab leaves the list instead of walking its cells.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setColumnWidth(0, 110);
    view->setColumnWidth(1, 200);
    // At least the two fixed columns plus 160 pixels for the stretched photo label column, 470
    // pixels in all.
    view->setMinimumWidth(110 + 200 + 160);
    view->setMinimumHeight(view->verticalHeader()->defaultSectionSize() * 7);
}

const Photo* CurrentPhoto(const QTableView* view) {
    // The cast gives null for a view showing some other model, and then no photo is returned.
    const auto* model = qobject_cast<const PhotoListModel*>(view->model());
    const QModelIndex current = view->currentIndex();
    return model && current.isValid() ? model->photoAt(current.row()) : nullptr;
}

void FillBookList(QComboBox* list, const std::vector<Book>& books) {
    list->clear();
    // The first entry carries no data, so BookLabelOf gives an empty label for it.
    list->addItem(QStringLiteral("All Books"));
    for (const Book& b : books) {
        list->addItem(QString::fromStdString(b.label + ", " + b.description), QString::fromStdString(b.label));
        list->setItemData(list->count() - 1, QVariant::fromValue<qlonglong>(b.id), Qt::UserRole + 1);
        list->setItemData(list->count() - 1, list->itemText(list->count() - 1), Qt::ToolTipRole);
    }
    // The open list is widened to its widest entry, plus both frames and 24 pixels, because the
    // box itself keeps to 32 characters.
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 2 * list->view()->frameWidth() + 24);
}

QString BookLabelOf(const QComboBox* list, int index) {
    return list->itemData(index, Qt::UserRole).toString();
}

std::vector<Photo> PhotosOfEntry(QWidget* window, const PhotoWindowContext& context, BookCache& books,
                                 const QComboBox* list, int index) {
    const QString label = BookLabelOf(list, index);
    try {
        // An empty label, as from "All Books", reads every photo. Any exception is reported and
        // yields an empty list.
        return label.isEmpty() ? books.allPhotos() : books.photosOfBook(label.toStdString());
    } catch (const std::exception& e) {
        if (context.tell) context.tell(window, QString::fromStdString(e.what()));
        return {};
    }
}

void SetUpSheetView(QTableWidget* sheet, const std::vector<int>& widths) {
    sheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sheet->setSelectionMode(QAbstractItemView::NoSelection);
    // With no focus and no selection, the sheet only displays, and keys stay with the other
    // controls.
    sheet->setFocusPolicy(Qt::NoFocus);
    sheet->verticalHeader()->setVisible(false);
    sheet->verticalHeader()->setDefaultSectionSize(sheet->fontMetrics().height() + 4);
    for (int c = 0; c < static_cast<int>(widths.size()); ++c)
        sheet->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    sheet->setMinimumWidth(sheet->horizontalHeader()->length() + 4);
    // The height is fifteen rows plus the header and 4 pixels.
    sheet->setMinimumHeight(sheet->verticalHeader()->defaultSectionSize() * 15 +
                            sheet->horizontalHeader()->sizeHint().height() + 4);
}

void FillSheetRows(QTableWidget* sheet, const std::vector<SheetRow>& rows) {
    // clearContents keeps the header labels. setRowCount then sizes the sheet to exactly the rows
    // given, so the loop reads no row beyond them.
    sheet->clearContents();
    sheet->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < sheet->rowCount(); ++r) {
        const SheetRow& row = rows[static_cast<std::size_t>(r)];
        sheet->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.label)));
        auto* value = new QTableWidgetItem(QString::fromStdString(row.text));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sheet->setItem(r, 1, value);
    }
}

void FitSheetColumns(QTableView* sheet, const std::vector<int>& minimumWidths) {
    for (int c = 0; c < static_cast<int>(minimumWidths.size()); ++c) {
        sheet->resizeColumnToContents(c);
        // Each column gets its contents plus 6, never below its minimum. With contents of 120 and
        // a minimum of 177, the column is 177; with contents of 200, it is 206.
        sheet->setColumnWidth(c, qMax(sheet->columnWidth(c) + 6, minimumWidths[static_cast<std::size_t>(c)]));
    }
    sheet->setMinimumWidth(sheet->horizontalHeader()->length() + 2 * sheet->frameWidth() + 2);
}

int TwipsToPixels(const QWidget* widget, int twips) {
    // Integer division truncates: 2300 twips at 96 dpi is 220800 / 1440 = 153 pixels.
    return twips * widget->logicalDpiX() / 1440;
}

} // namespace sorrelby::photo::ui
