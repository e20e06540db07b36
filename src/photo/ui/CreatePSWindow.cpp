/*
 * Builds a modal dialog that chooses between an inventory based on several photo series books and
 * one based on a single book, and turns that choice into a basis. Choose reads the book list, puts
 * the error or no-books text in place of a list when there is nothing to show, runs the dialog and
 * then reads basis(). The book table is visible only while the single-book option is checked.
 * Because reject does nothing and the title bar has no close button, OK is the way the dialog
 * closes.
 */
#include "CreatePSWindow.h"

#include "photo/NewInventoryBasis.h"
#include "photo/PhotoLibrary.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

CreatePSWindow::CreatePSWindow(std::vector<Book> books, const QString& noBooksText, QWidget* parent)
    : QDialog(parent), books_(std::move(books)) {
    setObjectName(QStringLiteral("frmCreatePS"));
    setWindowTitle(QStringLiteral("Create a New Photo Series Inventory"));
    // CustomizeWindowHint with only the title hint leaves the close button out of the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* label1 = new QLabel(QStringLiteral("To create a new inventory select one of the following options:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    optMultiBook_ = new QRadioButton(QStringLiteral("Inventory based on multiple photo series books"), this);
    optMultiBook_->setObjectName(QStringLiteral("optMultiBook"));
    optSingleBook_ = new QRadioButton(QStringLiteral("Inventory based on a single photo series book"), this);
    optSingleBook_->setObjectName(QStringLiteral("optSingleBook"));
    // Multiple books is the default. With no books it is the only choice, because the single-book
    // option is disabled below.
    optMultiBook_->setChecked(true);

    bookFrame_ = new QGroupBox(QStringLiteral("Please Select a Photo Series Book"), this);
    // One row per book in the given order. The row number doubles as the index into books_ in
    // basis().
    grdBook_ = new QTableWidget(static_cast<int>(books_.size()), 2, bookFrame_);
    grdBook_->setObjectName(QStringLiteral("grdBook"));
    grdBook_->setHorizontalHeaderLabels({QStringLiteral("Book Label"), QStringLiteral("Description")});
    grdBook_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBook_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBook_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBook_->verticalHeader()->hide();
    grdBook_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < static_cast<int>(books_.size()); ++r) {
        grdBook_->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(books_[r].label)));
        grdBook_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(books_[r].description)));
    }
    grdBook_->resizeColumnToContents(0);
    // Preselects the first book, so basis() has a current row even if the user never clicks the
    // list.
    if (!books_.empty()) grdBook_->setCurrentCell(0, 0);
    auto* frameLayout = new QVBoxLayout(bookFrame_);
    frameLayout->addWidget(grdBook_);

    lblNoBooks_ = new QLabel(noBooksText, this);
    lblNoBooks_->setObjectName(QStringLiteral("lblNoBooks"));
    lblNoBooks_->setWordWrap(true);
    lblNoBooks_->setVisible(books_.empty());
    optSingleBook_->setEnabled(!books_.empty());

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(optMultiBook_);
    layout->addWidget(optSingleBook_);
    layout->addWidget(lblNoBooks_);
    layout->addWidget(bookFrame_, 1);
    layout->addLayout(buttons);

    connect(optSingleBook_, &QRadioButton::toggled, this, &CreatePSWindow::showBookList);
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(560);
    // Starts with the book list hidden to match the multiple-books default. The toggled connection
    // shows the list when single book is checked.
    showBookList(false);
}

void CreatePSWindow::showBookList(bool shown) {
    bookFrame_->setVisible(shown);
    // Showing the list makes the window at least 380 pixels tall. Hiding it shrinks the window
    // back to what the remaining widgets need.
    if (shown) resize(width(), std::max(height(), 380));
    else adjustSize();
}

// An empty override, so Escape and any other reject path leave the dialog open.
void CreatePSWindow::reject() {}

store::PhotoSeriesBasis CreatePSWindow::basis() const {
    const int row = grdBook_->currentRow();
    // Falls back to multiple books when single book isn't checked or no valid row is current. For
    // example, an empty list gives row -1.
    if (!optSingleBook_->isChecked() || row < 0 || row >= static_cast<int>(books_.size())) return MultipleBooksBasis();
    return SingleBookBasis(books_[row]);
}

store::PhotoSeriesBasis CreatePSWindow::Choose(const std::filesystem::path& photoDb, QWidget* parent) {
    std::vector<Book> books;
    QString why;
    try {
        // If opening throws, the exception's message becomes the notice and books stays empty,
        // which also disables the single-book option.
        books = PhotoLibrary::open(photoDb).books();
        if (books.empty()) why = QString::fromStdString(NoBooksText(photoDb));
    } catch (const std::exception& e) {
        why = QString::fromStdString(e.what());
    }
    CreatePSWindow w(std::move(books), why, parent);
    // Centres the dialog over the parent by moving the dialog's own centre onto the parent's
    // centre.
    if (parent) w.move(parent->geometry().center() - w.rect().center());
    w.exec();
    // exec returns once OK accepts the dialog, and the choice is read from the widgets after that.
    return w.basis();
}

} // namespace sorrelby::photo::ui
