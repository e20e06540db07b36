/*
 * Builds the browse window: a book combo, a photo list, a data sheet and a preview, all served
 * from a BookCache opened on the context's photo file. UpdateList reopens the database and refills
 * the combo. Choosing a book fills the photo list and selects its first row, which through
 * currentRowChanged shows that photo's sheet and preview. shownKey_ stops the same photo from
 * being shown twice in a row. It is cleared whenever the list, the book or the preview changes, so
 * the next show redraws.
 */
#include "PhotoBrowseOnlyWindow.h"

#include "PhotoListModel.h"
#include "PicturesWindow.h"
#include "PreviewPanel.h"
#include "app/ui/WindowPlacement.h"
#include "photo/DataSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

PhotoBrowseOnlyWindow::PhotoBrowseOnlyWindow(const PhotoWindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmPhotoBrowseOnly"));
    setWindowTitle(QStringLiteral("Photo Series Browse"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    photos_ = new PhotoListModel(this);
    const PhotoChooser chooser = MakePhotoChooser(this, photos_);
    lblSelect_ = chooser.lblSelect;
    cboBook_ = chooser.cboBook;
    grdPhoto_ = chooser.grdPhoto;

    grdSelect_ = new QTableWidget(0, 2, this);
    grdSelect_->setObjectName(QStringLiteral("grdSelect"));
    grdSelect_->setHorizontalHeaderLabels({QStringLiteral("Atrrib"), QStringLiteral("Value")});
    // Column widths are 2500 and 650 twips converted to pixels, plus padding. The same values are
    // applied again after each fill.
    SetUpSheetView(grdSelect_, {TwipsToPixels(this, 2500) + 24, TwipsToPixels(this, 650) + 8});

    preview_ = new PreviewPanel(context_, QStringLiteral("Can't load image.\nCheck disk drive."), this);

    cmdView_ = new QPushButton(tr("&View"), this);
    cmdView_->setObjectName(QStringLiteral("cmdView"));
    cmdManage_ = new QPushButton(tr("&Manage Photo Series"), this);
    cmdManage_->setObjectName(QStringLiteral("cmdManage"));
    cmdClose_ = new QPushButton(tr("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    // With auto-default off, View and Manage don't take Enter when they have focus, so Enter stays
    // with Close.
    for (QPushButton* b : {cmdView_, cmdManage_}) b->setAutoDefault(false);
    cmdClose_->setDefault(true);

    auto* bookRow = new QHBoxLayout;
    bookRow->addWidget(lblSelect_);
    bookRow->addWidget(cboBook_);
    bookRow->addStretch(1);
    auto* details = new QHBoxLayout;
    details->addWidget(grdSelect_, 0);
    details->addWidget(preview_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdView_);
    buttons->addWidget(cmdManage_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bookRow);
    layout->addWidget(grdPhoto_, 1);
    layout->addLayout(details, 1);
    layout->addLayout(buttons);

    pictures_ = new PicturesWindow(this);

    connect(cboBook_, &QComboBox::currentIndexChanged, this, &PhotoBrowseOnlyWindow::bookChosen);
    connect(grdPhoto_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PhotoBrowseOnlyWindow::showCurrentPhoto);
    connect(cmdView_, &QPushButton::clicked, this, &PhotoBrowseOnlyWindow::view);
    connect(preview_, &PreviewPanel::viewRequested, this, &PhotoBrowseOnlyWindow::view);
    // Turning the preview on clears shownKey_, so the current photo is shown again even if it was
    // the last one shown. Turning it off does nothing here.
    connect(preview_, &PreviewPanel::previewToggled, this, [this](bool on) {
        if (!on) return;
        shownKey_.clear();
        showCurrentPhoto();
    });
    connect(cmdManage_, &QPushButton::clicked, this, [this] {
        // The preview is switched off first. Nothing more happens if the context has no
        // runPhotoManager.
        preview_->chkPreview()->setChecked(false);
        if (context_.runPhotoManager) context_.runPhotoManager(this);
    });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);

    UpdateList();
    app::ui::PlaceOnScreen(this, QSize(760, 640));
    // The arrows go through the photos from the start.
    grdPhoto_->setFocus(Qt::OtherFocusReason);
}

PhotoBrowseOnlyWindow::~PhotoBrowseOnlyWindow() = default;

void PhotoBrowseOnlyWindow::UpdateList() {
    // Blocks the combo's signals so that clearing and refilling it doesn't call bookChosen partway
    // through. bookChosen(0) is called directly at the end instead.
    QSignalBlocker block(cboBook_);
    cboBook_->clear();
    grdSelect_->clearContents();
    grdSelect_->setRowCount(0);
    books_.reset();
    shownKey_.clear();
    std::vector<Book> books;
    std::string problem;
    try {
        // A failed open leaves books_ empty and keeps the exception's message for the notice
        // below.
        books_.emplace(PhotoLibrary::open(context_.photoFile));
        books = books_->books();
    } catch (const std::exception& e) {
        books_.reset();
        problem = e.what();
    }
    // Both a failed open and a database with no books end here. The notice is the exception's
    // message when there is one, and the no-books text otherwise.
    if (books.empty()) {
        noBooks_ = true;
        if (context_.tell)
            context_.tell(this, problem.empty() ? QStringLiteral("No books loaded, unable to display the photo series "
                                                                 "list\nCheck for loaded books via the Manage Photo "
                                                                 "Series menu")
                                                : q(problem));
        preview_->chkPreview()->setChecked(false);
        // Emptying the model leaves no current row, so no photo is shown.
        photos_->setPhotos({});
        return;
    }
    noBooks_ = false;
    FillBookList(cboBook_, books);
    cboBook_->setCurrentIndex(0);
    bookChosen(0);
}

void PhotoBrowseOnlyWindow::bookChosen(int index) {
    // Ignores calls made before the database is open and the -1 index that an emptied combo
    // reports.
    if (!books_ || index < 0) return;
    photos_->setPhotos(PhotosOfEntry(this, context_, *books_, cboBook_, index));
    shownKey_.clear();
    grdSelect_->clearContents();
    grdSelect_->setRowCount(0);
    preview_->clear();
    // Selecting row 0 fires currentRowChanged, which shows the first photo. A book with no photos
    // leaves the sheet and the preview empty.
    if (photos_->rowCount() > 0) grdPhoto_->setCurrentIndex(photos_->index(0, 0));
}

void PhotoBrowseOnlyWindow::showCurrentPhoto() {
    const Photo* p = CurrentPhoto(grdPhoto_);
    if (!p || !books_) return;
    const std::string key = PhotoKey(*p);
    // A photo that is already shown is not rebuilt, for example when the selection changes back to
    // the same row.
    if (key == shownKey_) return;
    shownKey_ = key;
    // Records the shown photo's key in the context's shared run state.
    context_.run->shownPhotoKey = key;
    preview_->showPhoto(this, *p);
    // The sheet is built in BrowseOnly form from the photo and its book's record in the cache.
    FillSheetRows(grdSelect_, BuildDataSheet(*p, books_->book(p->bookLabel), SheetWindow::BrowseOnly));
    FitSheetColumns(grdSelect_, {TwipsToPixels(this, 2500) + 24, TwipsToPixels(this, 650) + 8});
    grdSelect_->scrollToTop();
}

void PhotoBrowseOnlyWindow::view() {
    // Does nothing when no photo is current.
    if (const Photo* p = CurrentPhoto(grdPhoto_)) ViewPictures(this, pictures_, context_, *p);
}

} // namespace sorrelby::photo::ui
