#pragma once
#include "photo/PhotoRecords.h"

#include <QAbstractTableModel>
#include <vector>

class QComboBox;
class QTableView;

namespace sorrelby::photo::ui {

// The photo list of the photo windows: columns BookLabel, GroupLabel, PhotoLabel.
class PhotoListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setPhotos(std::vector<Photo> photos);
    const std::vector<Photo>& photos() const { return photos_; }
    const Photo* photoAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Photo> photos_;
};

// Sets up a view of the photo list: whole rows, one at a time, no editing.
void SetUpPhotoListView(QTableView* view, PhotoListModel* model);

// Fills a book list: "All Books" (no label), then "label, description" for each book,
// each entry carrying its book's label (Qt::UserRole) and ID (Qt::UserRole + 1).
void FillBookList(QComboBox* list, const std::vector<Book>& books);
// The label of the book an entry names; empty for "All Books".
QString BookLabelOf(const QComboBox* list, int index);

// Widens the first `columns` columns of a sheet grid to their contents, never below
// `minimumWidths` (pixels), and keeps the grid wide enough to show them.
void FitSheetColumns(QTableView* sheet, const std::vector<int>& minimumWidths);

// Twips (1/1440 inch) as pixels of `widget`'s screen.
int TwipsToPixels(const QWidget* widget, int twips);

} // namespace sorrelby::photo::ui
