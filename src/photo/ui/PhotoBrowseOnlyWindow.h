#pragma once
#include "PhotoWindowContext.h"
#include "photo/BookCache.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace sorrelby::photo::ui {

class PhotoListModel;
class PreviewPanel;
class PicturesWindow;

// frmPhotoBrowseOnly, "Photo Series Browse": looks through the installed books without a
// plot and without changing anything.
class PhotoBrowseOnlyWindow : public QDialog {
    Q_OBJECT
public:
    explicit PhotoBrowseOnlyWindow(const PhotoWindowContext& context, QWidget* parent = nullptr);
    ~PhotoBrowseOnlyWindow() override;

    // Builds the book list, the photo list and the sheet (UpdateList).
    void UpdateList();
    bool noBooks() const { return noBooks_; }

    QComboBox* cboBook() const { return cboBook_; }
    QTableView* grdPhoto() const { return grdPhoto_; }
    QTableWidget* grdSelect() const { return grdSelect_; }
    QPushButton* cmdView() const { return cmdView_; }
    QPushButton* cmdManage() const { return cmdManage_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    PreviewPanel* preview() const { return preview_; }
    PicturesWindow* pictures() const { return pictures_; }

private:
    void bookChosen(int index);
    void showCurrentPhoto();
    void view();

    const PhotoWindowContext& context_;
    std::optional<BookCache> books_; // while the photo database is open
    std::string shownKey_;
    bool noBooks_ = false;

    QLabel* lblSelect_;
    QComboBox* cboBook_;
    QTableView* grdPhoto_;
    PhotoListModel* photos_;
    QTableWidget* grdSelect_;
    PreviewPanel* preview_;
    QPushButton* cmdView_;
    QPushButton* cmdManage_;
    QPushButton* cmdClose_;
    PicturesWindow* pictures_;
};

} // namespace sorrelby::photo::ui
