#pragma once
#include "PhotoWindowContext.h"
#include "PlotPhotoTarget.h"
#include "photo/BookCache.h"
#include "photo/PhotoSelection.h"

#include <QCheckBox>
#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QFrame;

namespace sorrelby::photo::ui {

class PhotoListModel;
class PreviewPanel;
class PicturesWindow;

// A box of the selection window: a click checks a cleared or grayed box and clears a
// checked one; only showing another photo grays it.
class SelectionCheckBox : public QCheckBox {
    Q_OBJECT
public:
    SelectionCheckBox(const QString& text, QWidget* parent);

protected:
    void nextCheckState() override;
};

// frmPhotoBrowse: takes a photo series plot's values from photos. Each box action writes
// the plot at once; Accept records the books and photos and leaves the values; Cancel,
// Escape and the title bar's close box put the plot back exactly as it was when the
// window opened. Every write goes to the plot's target.
class PhotoBrowseWindow : public QDialog {
    Q_OBJECT
public:
    // `plot`: the plot whose values are taken; `detailsShown`: whether the details area
    // starts expanded.
    PhotoBrowseWindow(const PhotoWindowContext& context, PlotPhotoTarget& plot, bool detailsShown,
                      QWidget* parent = nullptr);
    ~PhotoBrowseWindow() override;

    // False when the window cannot be used (no photo database, book not installed, no
    // books, no such plot); the user has been told why.
    bool ready() const { return ready_; }
    bool detailsShown() const { return detailsShown_; }

    QLabel* lblPlot() const { return lblPlot_; }
    QComboBox* cboBook() const { return cboBook_; }
    QTableView* grdPhoto() const { return grdPhoto_; }
    QTableWidget* grdSelect() const { return grdSelect_; }
    QCheckBox* chkDepths() const { return chkDepths_; }
    QCheckBox* chk0to2_9() const { return chk0to2_9_; }
    QCheckBox* chk3Plus() const { return chk3Plus_; }
    QPushButton* cmdSelectAll() const { return cmdSelectAll_; }
    QPushButton* chkReset() const { return chkReset_; }
    QPushButton* cmdView() const { return cmdView_; }
    QPushButton* cmdDetails() const { return cmdDetails_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    QPushButton* cmdAccept() const { return cmdAccept_; }
    QFrame* freDetails() const { return freDetails_; }
    PreviewPanel* preview() const { return preview_; }
    PicturesWindow* pictures() const { return pictures_; }
    const PhotoSelection& selection() const { return *selection_; }

public slots:
    void accept() override;
    void reject() override;

protected:
    // The window grows with the details it shows; it is kept on the screen as it does.
    void resizeEvent(QResizeEvent* event) override;

private:
    bool load();
    void buildControls();
    void setDetailsShown(bool shown);
    void bookChosen(int index);
    void showCurrentPhoto();
    void boxClicked(SelectionBox box, QCheckBox* check);
    void selectAll();
    void resetPlot();
    void writePlot(const store::PlotPhotoValues& values);
    void putPlotBack();
    void syncBoxes();
    void fillSheet();
    void fillPlotColumns();
    void view();
    // The row of the photo list that shows the plot's photo; -1 when none does.
    int PlotPhotoRow(const store::PlotPhotoValues& values) const;

    const PhotoWindowContext& context_;
    PlotPhotoTarget& plot_;
    std::string plotNumber_;
    bool ready_ = false;
    bool detailsShown_ = false;
    bool finished_ = false;
    std::optional<BookCache> books_; // once the photo database is open
    std::unique_ptr<PhotoSelection> selection_;
    std::vector<int> sheetWidths_; // design widths of the sheet's columns, pixels

    QLabel* lblPlot_ = nullptr;
    QLabel* lblSelect_ = nullptr;
    QComboBox* cboBook_ = nullptr;
    QTableView* grdPhoto_ = nullptr;
    PhotoListModel* photos_ = nullptr;
    QTableWidget* grdSelect_ = nullptr;
    SelectionCheckBox* chkDepths_ = nullptr;
    SelectionCheckBox* chk0to2_9_ = nullptr;
    SelectionCheckBox* chk3Plus_ = nullptr;
    QPushButton* cmdSelectAll_ = nullptr;
    QPushButton* chkReset_ = nullptr;
    QPushButton* cmdView_ = nullptr;
    QPushButton* cmdDetails_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPushButton* cmdAccept_ = nullptr;
    QFrame* freDetails_ = nullptr;
    PreviewPanel* preview_ = nullptr;
    PicturesWindow* pictures_ = nullptr;
};

} // namespace sorrelby::photo::ui
