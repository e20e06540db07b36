#pragma once
#include "PhotoWindowContext.h"
#include "photo/BookCache.h"
#include "photo/DataSheet.h"
#include "photo/PhotoRecords.h"

#include <QAbstractTableModel>
#include <vector>

class QComboBox;
class QLabel;
class QTableView;
class QTableWidget;

namespace sorrelby::photo::ui {

// The photo list of the photo windows: the book, group and photo label of each photo.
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

// The controls a photo window chooses a photo with: "Select &Book" and the book list it
// names, and a photo list set up by SetUpPhotoListView showing `model`.
struct PhotoChooser {
    QLabel* lblSelect;
    QComboBox* cboBook;
    QTableView* grdPhoto;
};
PhotoChooser MakePhotoChooser(QWidget* parent, PhotoListModel* model);

// Sets up a view of the photo list: whole rows, one at a time, no editing, at least seven
// rows high.
void SetUpPhotoListView(QTableView* view, PhotoListModel* model);
// The photo of the current row of a view set up by SetUpPhotoListView; none when no row
// is current.
const Photo* CurrentPhoto(const QTableView* view);

// Fills a book list: "All Books" (no label), then "label, description" for each book,
// each entry carrying its book's label (Qt::UserRole) and ID (Qt::UserRole + 1).
void FillBookList(QComboBox* list, const std::vector<Book>& books);
// The label of the book an entry names; empty for "All Books".
QString BookLabelOf(const QComboBox* list, int index);
// The photos of the book an entry names; every photo for "All Books". None when they
// cannot be read, once the user has been told why (through `context`, over `window`).
std::vector<Photo> PhotosOfEntry(QWidget* window, const PhotoWindowContext& context, BookCache& books,
                                 const QComboBox* list, int index);

// Sets up a data sheet grid: read only, no row headers, columns of `widths` (pixels), at
// least wide enough for them and high enough for fifteen rows.
void SetUpSheetView(QTableWidget* sheet, const std::vector<int>& widths);
// Puts the label and the value of each row in the first two columns of a sheet grid.
void FillSheetRows(QTableWidget* sheet, const std::vector<SheetRow>& rows);
// Widens the first `columns` columns of a sheet grid to their contents, never below
// `minimumWidths` (pixels), and keeps the grid wide enough to show them.
void FitSheetColumns(QTableView* sheet, const std::vector<int>& minimumWidths);

// Twips (1/1440 inch) as pixels of `widget`'s screen.
int TwipsToPixels(const QWidget* widget, int twips);

} // namespace sorrelby::photo::ui
