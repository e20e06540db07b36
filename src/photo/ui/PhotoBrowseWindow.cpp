/*
 * Lets the user take a photo series plot's values from a chosen photo. buildControls lays out the
 * photo list, the details sheet, the value boxes and the buttons, and wires their signals; load
 * then reads the plot and the photo books and fills the list. Moving the current row runs
 * showCurrentPhoto, which hands the photo to the PhotoSelection and copies its state into the
 * three boxes, the sheet and the preview. Box actions, Select All and Reset change the selection
 * and at once write or restore the plot through plot_. accept and reject end the window only once,
 * guarded by finished_.
 */
#include "PhotoBrowseWindow.h"

#include "ImageView.h"
#include "PhotoListModel.h"
#include "PicturesWindow.h"
#include "PreviewPanel.h"
#include "app/ui/WindowPlacement.h"
#include "store/TextCase.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

namespace {

// Column indexes of grdSelect_, in the order of its header labels. FillSheetRows fills the first
// two columns, and fillPlotColumns fills Sel and PlotColumn.
enum SheetColumn { Atrrib, Value, Sel, PlotColumn, BookColumn, PhotoColumn };

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Grayed maps to Qt's partial state. Any state other than Checked or Grayed shows as unchecked.
Qt::CheckState checkStateOf(BoxState s) {
    switch (s) {
    case BoxState::Checked: return Qt::Checked;
    case BoxState::Grayed: return Qt::PartiallyChecked;
    default: return Qt::Unchecked;
    }
}

} // namespace

// Tristate is needed so syncBoxes can show a grayed box. Because of nextCheckState, a user click
// never produces that state.
SelectionCheckBox::SelectionCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    setTristate(true);
}

void SelectionCheckBox::nextCheckState() {
    // A click turns a checked box to unchecked, and any other state, grayed included, to checked.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

PhotoBrowseWindow::PhotoBrowseWindow(const PhotoWindowContext& context, PlotPhotoTarget& plot, bool detailsShown,
                                     QWidget* parent)
    : QDialog(parent), context_(context), plot_(plot), detailsShown_(detailsShown) {
    setObjectName(QStringLiteral("frmPhotoBrowse"));
    // Only a title and a close box, so there are no help or minimize buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    // buildControls must run first. load fills the widgets it creates and moves the photo list's
    // current row, which reaches showCurrentPhoto through the connections made there.
    ready_ = load();
}

PhotoBrowseWindow::~PhotoBrowseWindow() = default;

void PhotoBrowseWindow::buildControls() {
    auto* freMain = new QFrame(this);
    freMain->setObjectName(QStringLiteral("freMain"));
    lblPlot_ = new QLabel(freMain);
    lblPlot_->setObjectName(QStringLiteral("lblPlot"));
    QFont bold = lblPlot_->font();
    bold.setBold(true);
    lblPlot_->setFont(bold);
    photos_ = new PhotoListModel(this);
    const PhotoChooser chooser = MakePhotoChooser(freMain, photos_);
    lblSelect_ = chooser.lblSelect;
    cboBook_ = chooser.cboBook;
    grdPhoto_ = chooser.grdPhoto;
    auto* top = new QVBoxLayout(freMain);
    top->setContentsMargins(0, 0, 0, 0);
    auto* bookRow = new QHBoxLayout;
    bookRow->addWidget(lblPlot_);
    bookRow->addSpacing(24);
    bookRow->addWidget(lblSelect_);
    bookRow->addWidget(cboBook_);
    bookRow->addStretch(1);
    top->addLayout(bookRow);
    top->addWidget(grdPhoto_);

    freDetails_ = new QFrame(this);
    freDetails_->setObjectName(QStringLiteral("freDetails"));
    grdSelect_ = new QTableWidget(0, 6, freDetails_);
    grdSelect_->setObjectName(QStringLiteral("grdSelect"));
    grdSelect_->setHorizontalHeaderLabels({QStringLiteral("Atrrib"), QStringLiteral("Value"), QStringLiteral("Sel"),
                                           QStringLiteral("Plot"), QStringLiteral("Book"), QStringLiteral("Photo")});
    // Design widths in twips, one per SheetColumn. At 96 logical dpi the first is 2300 * 96 / 1440
    // = 153 pixels, plus 24 for Atrrib, giving 177. The second is 34 + 8 = 42.
    const int widths[] = {2300, 510, 180, 700, 800, 1200};
    for (int c = 0; c < 6; ++c) sheetWidths_.push_back(TwipsToPixels(this, widths[c]) + (c == Atrrib ? 24 : 8));
    SetUpSheetView(grdSelect_, sheetWidths_);

    auto* values = new QGroupBox(tr("Select Values"), freDetails_);
    values->setObjectName(QStringLiteral("fraSelect"));
    chkDepths_ = new SelectionCheckBox(tr("Duff and Fuelbed &depths"), values);
    chkDepths_->setObjectName(QStringLiteral("chkDepths"));
    chk0to2_9_ = new SelectionCheckBox(QStringLiteral("&0\" - 2.9\""), values);
    chk0to2_9_->setObjectName(QStringLiteral("chk0to2_9"));
    chk3Plus_ = new SelectionCheckBox(QStringLiteral("&3\" +"), values);
    chk3Plus_->setObjectName(QStringLiteral("chk3Plus"));
    cmdSelectAll_ = new QPushButton(tr("Select &All"), values);
    cmdSelectAll_->setObjectName(QStringLiteral("cmdSelectAll"));
    chkReset_ = new QPushButton(tr("&Reset"), values);
    chkReset_->setObjectName(QStringLiteral("chkReset"));
    for (QPushButton* b : {cmdSelectAll_, chkReset_}) b->setAutoDefault(false);
    auto* valuesLayout = new QVBoxLayout(values);
    valuesLayout->addWidget(chk0to2_9_);
    valuesLayout->addWidget(chk3Plus_);
    valuesLayout->addWidget(chkDepths_);
    auto* valueButtons = new QHBoxLayout;
    valueButtons->addWidget(cmdSelectAll_);
    valueButtons->addWidget(chkReset_);
    valuesLayout->addLayout(valueButtons);
    valuesLayout->addStretch(1);

    preview_ = new PreviewPanel(context_, QStringLiteral("Can't load data\nCheck disk drive"), freDetails_);
    auto* details = new QHBoxLayout(freDetails_);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(grdSelect_, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(values);
    right->addWidget(preview_, 1);
    details->addLayout(right, 1);

    auto* freButtons = new QFrame(this);
    freButtons->setObjectName(QStringLiteral("freButtons"));
    cmdView_ = new QPushButton(tr("&View"), freButtons);
    cmdView_->setObjectName(QStringLiteral("cmdView"));
    cmdDetails_ = new QPushButton(freButtons);
    cmdDetails_->setObjectName(QStringLiteral("cmdDetails"));
    cmdClose_ = new QPushButton(tr("Cancel"), freButtons);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdAccept_ = new QPushButton(tr("Accept"), freButtons);
    cmdAccept_->setObjectName(QStringLiteral("cmdAccept"));
    for (QPushButton* b : {cmdView_, cmdDetails_, cmdClose_}) b->setAutoDefault(false);
    cmdAccept_->setDefault(true);
    auto* buttons = new QHBoxLayout(freButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cmdView_);
    buttons->addWidget(cmdDetails_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    buttons->addWidget(cmdAccept_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(freMain, 1);
    layout->addWidget(freDetails_, 0);
    layout->addWidget(freButtons, 0);
    layout->setSizeConstraint(QLayout::SetDefaultConstraint);

    pictures_ = new PicturesWindow(this);

    // currentIndexChanged also fires while load fills the box, which is why load blocks the box's
    // signals there.
    connect(cboBook_, &QComboBox::currentIndexChanged, this, &PhotoBrowseWindow::bookChosen);
    connect(grdPhoto_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PhotoBrowseWindow::showCurrentPhoto);
    connect(grdPhoto_, &QTableView::doubleClicked, this, &PhotoBrowseWindow::accept);
    connect(chkDepths_, &QCheckBox::clicked, this, [this] { boxClicked(SelectionBox::Depths, chkDepths_); });
    connect(chk0to2_9_, &QCheckBox::clicked, this, [this] { boxClicked(SelectionBox::Fine, chk0to2_9_); });
    connect(chk3Plus_, &QCheckBox::clicked, this, [this] { boxClicked(SelectionBox::Large, chk3Plus_); });
    connect(cmdSelectAll_, &QPushButton::clicked, this, &PhotoBrowseWindow::selectAll);
    connect(chkReset_, &QPushButton::clicked, this, &PhotoBrowseWindow::resetPlot);
    connect(cmdView_, &QPushButton::clicked, this, &PhotoBrowseWindow::view);
    connect(preview_, &PreviewPanel::viewRequested, this, &PhotoBrowseWindow::view);
    // The preview choice is kept in context_.run, and load restores it from there for the next
    // window. Turning the preview on shows the current photo only once a selection exists.
    connect(preview_, &PreviewPanel::previewToggled, this, [this](bool on) {
        if (context_.run) context_.run->previewShown = on;
        if (!on || !selection_) return;
        if (const Photo* p = CurrentPhoto(grdPhoto_)) preview_->showPhoto(this, *p);
    });
    connect(cmdDetails_, &QPushButton::clicked, this, [this] { setDetailsShown(!detailsShown_); });
    connect(cmdClose_, &QPushButton::clicked, this, &PhotoBrowseWindow::reject);
    connect(cmdAccept_, &QPushButton::clicked, this, &PhotoBrowseWindow::accept);
}

bool PhotoBrowseWindow::load() {
    // Messages appear over the parent widget, since this window is not yet shown while loading.
    auto tell = [this](const std::string& text) {
        if (context_.tell) context_.tell(parentWidget(), q(text));
    };
    store::PhotoSeriesSite site;
    std::optional<store::PlotPhotoValues> captured;
    // Any exception while reading the plot ends loading. A plot without values ends it too, after
    // this block.
    try {
        site = plot_.site();
        captured = plot_.values();
        plotNumber_ = plot_.plotNumber();
    } catch (const std::exception& e) {
        tell(e.what());
        return false;
    }
    if (!captured) return false;
    try {
        books_.emplace(PhotoLibrary::open(context_.photoFile));
    } catch (const std::exception& e) {
        tell(e.what());
        return false;
    }
    // The inventory type decides the layout. PerClass storage lists only the plot's own book and
    // hides the book chooser. Any other type lists every book, with "All Books" first.
    const LargeStorage storage = LargeStorageOf(site.inventoryType);
    std::vector<Photo> photos;
    try {
        if (storage == LargeStorage::PerClass) {
            photos = books_->photosOfBook(site.bookLabel);
            if (photos.empty()) {
                tell("The book: " + site.bookLabel + " is not installed.\nNot able to display a photo series list");
                return false;
            }
            setWindowTitle(q("Photo Series - Single Book: " + site.bookLabel));
            lblSelect_->hide();
            cboBook_->hide();
        } else {
            const std::vector<Book> books = books_->books();
            if (books.empty()) {
                tell("No books loaded, unable to display the photo series list\n"
                     "Check for loaded books via the Manage Photo Series menu");
                return false;
            }
            setWindowTitle(QStringLiteral("Photo Series - Multiple Book"));
            // Signals stay blocked while the box is filled and set to its first entry, so
            // bookChosen does not read the photos a second time. allPhotos below matches that
            // first entry.
            QSignalBlocker block(cboBook_);
            FillBookList(cboBook_, books);
            cboBook_->setCurrentIndex(0);
            photos = books_->allPhotos();
        }
    } catch (const std::exception& e) {
        tell(e.what());
        return false;
    }
    // selection_ is created only after books_ is open, so any use of books_ behind a selection_
    // check finds it set.
    selection_ = std::make_unique<PhotoSelection>(storage, *captured);
    lblPlot_->setText(q("Plot: " + plotNumber_));
    photos_->setPhotos(std::move(photos));
    setDetailsShown(detailsShown_);
    syncBoxes();
    if (context_.run) preview_->chkPreview()->setChecked(context_.run->previewShown);
    // Making the plot's photo current runs showCurrentPhoto. When no row shows that photo,
    // PlotPhotoRow's -1 becomes row 0.
    grdPhoto_->setCurrentIndex(photos_->index(std::max(PlotPhotoRow(*captured), 0), 0));
    grdPhoto_->setFocus();
    return true;
}

void PhotoBrowseWindow::setDetailsShown(bool shown) {
    detailsShown_ = shown;
    freDetails_->setVisible(shown);
    cmdDetails_->setText(shown ? QStringLiteral("<< &Less Information") : QStringLiteral("&More Information >>"));
    // The shown photo is forgotten before showCurrentPhoto runs, because its work stops whenever
    // selection_->showPhoto returns false.
    if (selection_) {
        selection_->forgetShownPhoto();
        if (shown) showCurrentPhoto();
    }
    if (!shown) preview_->clear();
    // The window follows its areas: collapsed it is the photo list and the buttons.
    layout()->activate();
    // Only the height follows the size hint. When collapsing, adjustSize also lets the window
    // narrow.
    resize(width(), sizeHint().height());
    if (!shown) adjustSize();
}

void PhotoBrowseWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Skipped while the window is hidden, as during construction, when setDetailsShown already
    // resizes it.
    if (isVisible()) app::ui::KeepOnScreen(this);
}

void PhotoBrowseWindow::bookChosen(int index) {
    // A negative index comes when the box is cleared. books_ is empty until the photo database is
    // open.
    if (!books_ || index < 0) return;
    photos_->setPhotos(PhotosOfEntry(this, context_, *books_, cboBook_, index));
    if (selection_) selection_->forgetShownPhoto();
    // Resetting the model drops the current row, so the first photo is made current, which also
    // shows it.
    if (photos_->rowCount() > 0) grdPhoto_->setCurrentIndex(photos_->index(0, 0));
}

void PhotoBrowseWindow::showCurrentPhoto() {
    const Photo* p = CurrentPhoto(grdPhoto_);
    if (!p || !selection_) return;
    // books_ is set here because selection_ exists. The method returns early when the selection
    // does not take the photo. Otherwise the boxes follow the photo even with the details hidden,
    // while the preview and the sheet are filled only when the details are shown.
    if (!selection_->showPhoto(*p, books_->book(p->bookLabel))) return;
    syncBoxes();
    if (!detailsShown_) return;
    preview_->showPhoto(this, *p);
    fillSheet();
}

void PhotoBrowseWindow::fillSheet() {
    FillSheetRows(grdSelect_, selection_->sheet());
    fillPlotColumns();
    // Only the label and value columns are fitted, and neither becomes narrower than its design
    // width.
    FitSheetColumns(grdSelect_, {sheetWidths_[0], sheetWidths_[1]});
}

void PhotoBrowseWindow::fillPlotColumns() {
    const auto cells = selection_->plotCells();
    QFont bold = grdSelect_->font();
    bold.setBold(true);
    // Rows beyond either the sheet's rows or the selection's cells are left as they are. A ">" in
    // Sel marks a row, and its plot value gets a pale yellow background only when it has text.
    for (int r = 0; r < grdSelect_->rowCount() && r < static_cast<int>(cells.size()); ++r) {
        const PlotCells& c = cells[static_cast<std::size_t>(r)];
        auto* sel = new QTableWidgetItem(c.marked ? QStringLiteral(">") : QString());
        sel->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* plot = new QTableWidgetItem(q(c.plotText));
        plot->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        plot->setFont(bold);
        if (c.marked && !c.plotText.empty()) plot->setBackground(QColor(255, 255, 192));
        grdSelect_->setItem(r, Sel, sel);
        grdSelect_->setItem(r, PlotColumn, plot);
    }
    lblPlot_->setText(q("Plot: " + plotNumber_));
}

void PhotoBrowseWindow::syncBoxes() {
    const std::pair<SelectionCheckBox*, SelectionBox> boxes[] = {
        {chkDepths_, SelectionBox::Depths}, {chk0to2_9_, SelectionBox::Fine}, {chk3Plus_, SelectionBox::Large}};
    for (const auto& [check, box] : boxes) {
        // Each box's signals are blocked while its state is set from the selection, so setting it
        // emits no change signals.
        QSignalBlocker block(check);
        check->setCheckState(checkStateOf(selection_->state(box)));
    }
    // Whether the depths box is enabled depends only on the selection.
    chkDepths_->setEnabled(selection_->depthsEnabled());
}

void PhotoBrowseWindow::writePlot(const store::PlotPhotoValues& values) {
    // A failed write is reported, and the window stays open with the selection as changed.
    try {
        plot_.write(values);
    } catch (const std::exception& e) {
        if (context_.tell) context_.tell(this, q(e.what()));
    }
}

void PhotoBrowseWindow::putPlotBack() {
    try {
        plot_.putBack();
    } catch (const std::exception& e) {
        if (context_.tell) context_.tell(this, q(e.what()));
    }
}

void PhotoBrowseWindow::boxClicked(SelectionBox box, QCheckBox* check) {
    // After nextCheckState the box can only be checked or unchecked, so Cleared covers every state
    // but Checked.
    const BoxState state = check->checkState() == Qt::Checked ? BoxState::Checked : BoxState::Cleared;
    selection_->setBox(box, state);
    // Setting one box can change the others, so all three are synced from the selection before the
    // plot is written.
    syncBoxes();
    writePlot(selection_->plot());
    fillPlotColumns();
    // Alt+0, Alt+3 and Alt+D take a value and leave the arrows to the photo list.
    grdPhoto_->setFocus(Qt::OtherFocusReason);
}

int PhotoBrowseWindow::PlotPhotoRow(const store::PlotPhotoValues& values) const {
    // Labels of several photos are joined with "/": the first is the one the list shows.
    if (!values.photoLabel || values.photoLabel->empty()) return -1;
    // find returns npos when there is no "/", and substr then keeps the whole label. For photo
    // "12A/12B" and book "B1/B2", a row with photo 12A in book B1 is returned at once. If there is
    // no such row, the first row with photo 12A in any book is returned.
    const std::string label = values.photoLabel->substr(0, values.photoLabel->find('/'));
    const std::string book =
        values.bookLabel ? values.bookLabel->substr(0, values.bookLabel->find('/')) : std::string();
    int any = -1;
    for (int r = 0; r < photos_->rowCount(); ++r) {
        const Photo* p = photos_->photoAt(r);
        if (!store::AsciiEqualIgnoringCase(p->photoLabel, label)) continue;
        if (book.empty() || store::AsciiEqualIgnoringCase(p->bookLabel, book)) return r;
        // The first row matching the label alone is kept as the fallback.
        if (any < 0) any = r;
    }
    return any;
}

void PhotoBrowseWindow::selectAll() {
    selection_->selectAll();
    syncBoxes();
    writePlot(selection_->plot());
    fillPlotColumns();
}

void PhotoBrowseWindow::resetPlot() {
    // Unlike the other actions, Reset restores the plot through putBack instead of writing the
    // selection's values.
    selection_->reset();
    syncBoxes();
    putPlotBack();
    fillPlotColumns();
    grdSelect_->scrollToTop();
}

void PhotoBrowseWindow::accept() {
    // A second accept, or an accept with nothing loaded, closes as rejected and writes nothing.
    // With the details hidden, every value is selected before the accepted values are written.
    if (finished_ || !selection_) return QDialog::reject();
    if (!detailsShown_) selection_->selectAll();
    // finished_ is set before writing, so a later reject leaves the plot as accepted.
    finished_ = true;
    writePlot(selection_->accepted());
    QDialog::accept();
}

void PhotoBrowseWindow::reject() {
    // The plot is put back at most once, and never after an accept.
    if (!finished_ && selection_) {
        finished_ = true;
        selection_->reset();
        putPlotBack();
    }
    QDialog::reject();
}

void PhotoBrowseWindow::view() {
    // Does nothing when no row is current.
    if (const Photo* p = CurrentPhoto(grdPhoto_)) ViewPictures(this, pictures_, context_, *p);
}

} // namespace sorrelby::photo::ui
