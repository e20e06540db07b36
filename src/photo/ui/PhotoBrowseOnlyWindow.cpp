#include "PhotoBrowseOnlyWindow.h"

#include "PhotoListModel.h"
#include "PicturesWindow.h"
#include "PreviewPanel.h"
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
QString q(const std::string& s) { return QString::fromStdString(s); }
} // namespace

PhotoBrowseOnlyWindow::PhotoBrowseOnlyWindow(const PhotoWindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("frmPhotoBrowseOnly"));
    setWindowTitle(QStringLiteral("Photo Series Browse"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    lblSelect_ = new QLabel(tr("Select &Book"), this);
    lblSelect_->setObjectName(QStringLiteral("lblSelect"));
    cboBook_ = new QComboBox(this);
    cboBook_->setObjectName(QStringLiteral("cboBook"));
    cboBook_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblSelect_->setBuddy(cboBook_);
    grdPhoto_ = new QTableView(this);
    grdPhoto_->setObjectName(QStringLiteral("grdPhoto"));
    photos_ = new PhotoListModel(this);
    SetUpPhotoListView(grdPhoto_, photos_);
    grdPhoto_->setMinimumHeight(grdPhoto_->verticalHeader()->defaultSectionSize() * 7);

    grdSelect_ = new QTableWidget(0, 2, this);
    grdSelect_->setObjectName(QStringLiteral("grdSelect"));
    grdSelect_->setHorizontalHeaderLabels({QStringLiteral("Atrrib"), QStringLiteral("Value")});
    grdSelect_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSelect_->setSelectionMode(QAbstractItemView::NoSelection);
    grdSelect_->setFocusPolicy(Qt::NoFocus);
    grdSelect_->verticalHeader()->setVisible(false);
    grdSelect_->verticalHeader()->setDefaultSectionSize(grdSelect_->fontMetrics().height() + 4);
    grdSelect_->setColumnWidth(0, TwipsToPixels(this, 2500) + 24);
    grdSelect_->setColumnWidth(1, TwipsToPixels(this, 650) + 8);
    grdSelect_->setMinimumWidth(grdSelect_->horizontalHeader()->length() + 4);
    grdSelect_->setMinimumHeight(grdSelect_->verticalHeader()->defaultSectionSize() * 15 +
                                 grdSelect_->horizontalHeader()->sizeHint().height() + 4);

    preview_ = new PreviewPanel(context_, QStringLiteral("Can't load image.\nCheck disk drive."), this);

    cmdView_ = new QPushButton(tr("&View"), this);
    cmdView_->setObjectName(QStringLiteral("cmdView"));
    cmdManage_ = new QPushButton(tr("&Manage Photo Series"), this);
    cmdManage_->setObjectName(QStringLiteral("cmdManage"));
    cmdClose_ = new QPushButton(tr("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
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
    connect(preview_, &PreviewPanel::previewToggled, this, [this](bool on) {
        if (!on) return;
        shownKey_.clear();
        showCurrentPhoto();
    });
    connect(cmdManage_, &QPushButton::clicked, this, [this] {
        preview_->chkPreview()->setChecked(false);
        if (context_.runPhotoManager) context_.runPhotoManager(this);
    });
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);

    UpdateList();
    resize(qMax(width(), 760), qMax(height(), 640));
}

PhotoBrowseOnlyWindow::~PhotoBrowseOnlyWindow() = default;

void PhotoBrowseOnlyWindow::UpdateList() {
    QSignalBlocker block(cboBook_);
    cboBook_->clear();
    grdSelect_->clearContents();
    grdSelect_->setRowCount(0);
    books_.clear();
    shownKey_.clear();
    std::vector<Book> books;
    std::string problem;
    try {
        library_.emplace(PhotoLibrary::open(context_.photoFile));
        books = library_->books();
    } catch (const std::exception& e) {
        library_.reset();
        problem = e.what();
    }
    if (books.empty()) {
        noBooks_ = true;
        if (context_.tell)
            context_.tell(this, problem.empty() ? QStringLiteral("No books loaded, unable to display the photo series "
                                                                 "list\nCheck for loaded books via the Manage Photo "
                                                                 "Series menu")
                                                : q(problem));
        preview_->chkPreview()->setChecked(false);
        photos_->setPhotos({});
        return;
    }
    noBooks_ = false;
    for (const Book& b : books)
        if (!books_.count(b.label)) books_[b.label] = b;
    FillBookList(cboBook_, books);
    cboBook_->setCurrentIndex(0);
    bookChosen(0);
}

void PhotoBrowseOnlyWindow::bookChosen(int index) {
    if (!library_ || index < 0) return;
    const QString label = BookLabelOf(cboBook_, index);
    try {
        photos_->setPhotos(label.isEmpty() ? library_->allPhotos() : library_->photosOfBook(label.toStdString()));
    } catch (const std::exception& e) {
        if (context_.tell) context_.tell(this, q(e.what()));
        photos_->setPhotos({});
    }
    shownKey_.clear();
    grdSelect_->clearContents();
    grdSelect_->setRowCount(0);
    preview_->clear();
    if (photos_->rowCount() > 0) grdPhoto_->setCurrentIndex(photos_->index(0, 0));
}

const Photo* PhotoBrowseOnlyWindow::currentPhoto() const {
    const QModelIndex current = grdPhoto_->currentIndex();
    return current.isValid() ? photos_->photoAt(current.row()) : nullptr;
}

Book PhotoBrowseOnlyWindow::bookOf(const Photo& photo) {
    auto it = books_.find(photo.bookLabel);
    if (it == books_.end()) {
        std::optional<Book> book;
        try {
            if (library_) book = library_->bookOf(photo.bookLabel);
        } catch (const std::exception&) {
        }
        it = books_.emplace(photo.bookLabel, book).first;
    }
    if (it->second) return *it->second;
    Book none; // no row for its book: no breaks known
    none.label = photo.bookLabel;
    return none;
}

void PhotoBrowseOnlyWindow::showCurrentPhoto() {
    const Photo* p = currentPhoto();
    if (!p) return;
    const std::string key = PhotoKey(*p);
    if (key == shownKey_) return;
    shownKey_ = key;
    context_.run->shownPhotoKey = key;
    preview_->showPhoto(this, *p);
    const auto rows = BuildDataSheet(*p, bookOf(*p), SheetWindow::BrowseOnly);
    grdSelect_->clearContents();
    grdSelect_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < grdSelect_->rowCount(); ++r) {
        const SheetRow& row = rows[static_cast<std::size_t>(r)];
        grdSelect_->setItem(r, 0, new QTableWidgetItem(q(row.label)));
        auto* value = new QTableWidgetItem(q(row.text));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdSelect_->setItem(r, 1, value);
    }
    FitSheetColumns(grdSelect_, {TwipsToPixels(this, 2500) + 24, TwipsToPixels(this, 650) + 8});
    grdSelect_->scrollToTop();
}

void PhotoBrowseOnlyWindow::view() {
    if (const Photo* p = currentPhoto()) ViewPictures(this, pictures_, context_, *p);
}

} // namespace sorrelby::photo::ui
