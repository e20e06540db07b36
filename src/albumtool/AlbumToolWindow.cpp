/*
 * A Qt dialog that lists the installed books from photo.mdb, with buttons to install a book,
 * remove one and change the photo folder setting. Each button handler first asks the user for
 * input, through a folder dialog or a confirmation, and then calls installFrom, removeCurrent or
 * setPhotoFolder. Each of those three calls the photo library and ends with refresh, even when the
 * call threw. After every action, refresh rebuilds the table, state label, Remove button and
 * photo-folder box from the database and settings.
 */
#include "AlbumToolWindow.h"

#include "photo/BookInstaller.h"
#include "photo/PhotoFolder.h"
#include "photo/PhotoLibrary.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace fs = std::filesystem;

namespace sorrelby::albumtool {

namespace {
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
} // namespace

// Every widget is parented to this dialog or to one of its group boxes, so Qt deletes them with
// the dialog.
AlbumToolWindow::AlbumToolWindow(fs::path programFolder, app::Settings& settings, QWidget* parent)
    : QDialog(parent), folder_(std::move(programFolder)), settings_(settings) {
    setObjectName(QStringLiteral("frmAlbumTool"));
    setWindowTitle(QStringLiteral("Photo Series Book Manager"));

    auto* booksBox = new QGroupBox(QStringLiteral("Installed photo series books"), this);
    // Starts with no rows. refresh fills them from the library.
    grdBooks_ = new QTableWidget(0, 3, booksBox);
    grdBooks_->setObjectName(QStringLiteral("grdBooks"));
    grdBooks_->setHorizontalHeaderLabels(
        {QStringLiteral("Book Label"), QStringLiteral("Photos"), QStringLiteral("Description")});
    grdBooks_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBooks_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBooks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBooks_->verticalHeader()->hide();
    grdBooks_->horizontalHeader()->setStretchLastSection(true);
    lblState_ = new QLabel(booksBox);
    lblState_->setObjectName(QStringLiteral("lblState"));
    lblState_->setWordWrap(true);
    auto* cmdInstall = new QPushButton(QStringLiteral("&Install Book..."), booksBox);
    cmdInstall->setObjectName(QStringLiteral("cmdInstall"));
    cmdRemove_ = new QPushButton(QStringLiteral("&Remove Book"), booksBox);
    cmdRemove_->setObjectName(QStringLiteral("cmdRemove"));
    auto* bookButtons = new QHBoxLayout;
    bookButtons->addWidget(cmdInstall);
    bookButtons->addWidget(cmdRemove_);
    bookButtons->addStretch();
    auto* booksLayout = new QVBoxLayout(booksBox);
    booksLayout->addWidget(grdBooks_, 1);
    booksLayout->addWidget(lblState_);
    booksLayout->addLayout(bookButtons);

    auto* dirBox = new QGroupBox(QStringLiteral("Photo folder (the books' images, often on a disc)"), this);
    txtPhotoDir_ = new QLineEdit(dirBox);
    txtPhotoDir_->setObjectName(QStringLiteral("txtPhotoDir"));
    txtPhotoDir_->setReadOnly(true);
    auto* cmdPhotoDir = new QPushButton(QStringLiteral("&Change..."), dirBox);
    cmdPhotoDir->setObjectName(QStringLiteral("cmdPhotoDir"));
    auto* dirLayout = new QHBoxLayout(dirBox);
    dirLayout->addWidget(txtPhotoDir_, 1);
    dirLayout->addWidget(cmdPhotoDir);

    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(booksBox, 1);
    layout->addWidget(dirBox);
    layout->addLayout(bottom);

    connect(cmdInstall, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Choose a book folder"));
        if (!dir.isEmpty()) installFrom(dir);
    });
    // The confirmation names the label in column 0. removeCurrent reads the current row again when
    // it runs.
    connect(cmdRemove_, &QPushButton::clicked, this, [this] {
        const int row = grdBooks_->currentRow();
        // With no current row, nothing is asked or removed.
        if (row < 0) return;
        const QString label = grdBooks_->item(row, 0)->text();
        if (QMessageBox::question(this, windowTitle(),
                                  QStringLiteral("Remove the book %1 with its photos and images?").arg(label)) ==
            QMessageBox::Yes)
            removeCurrent();
    });
    connect(cmdPhotoDir, &QPushButton::clicked, this, [this] {
        const QString dir =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Choose the photo folder"), txtPhotoDir_->text());
        if (!dir.isEmpty()) setPhotoFolder(dir);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // The first argument is the new current row. It is -1 when no cell is current, which disables
    // Remove.
    connect(grdBooks_, &QTableWidget::currentCellChanged, this, [this](int row) { cmdRemove_->setEnabled(row >= 0); });
    // Fills the table before the dialog is first shown.
    refresh();
    resize(720, 460);
}

// Empties the table first, so a listing that throws leaves no stale rows, only the error text in
// the state label.
void AlbumToolWindow::refresh() {
    grdBooks_->setRowCount(0);
    try {
        const auto books = photo::ListInstalledBooks(photoDb());
        grdBooks_->setRowCount(static_cast<int>(books.size()));
        for (int r = 0; r < static_cast<int>(books.size()); ++r) {
            grdBooks_->setItem(r, 0, new QTableWidgetItem(q(books[r].label)));
            auto* count = new QTableWidgetItem(QString::number(books[r].photoCount));
            count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdBooks_->setItem(r, 1, count);
            auto* description = new QTableWidgetItem(q(books[r].description));
            description->setToolTip(description->text());
            grdBooks_->setItem(r, 2, description);
        }
        // An empty list shows the library's NoBooksText. Otherwise the label is cleared, and the
        // check after this block hides it.
        lblState_->setText(books.empty() ? q(photo::NoBooksText(photoDb())) : QString());
    } catch (const std::exception& e) {
        lblState_->setText(q(e.what()));
    }
    lblState_->setVisible(!lblState_->text().isEmpty());
    grdBooks_->resizeColumnToContents(0);
    // Selecting the first row lets Remove work without a click.
    if (grdBooks_->rowCount() > 0) grdBooks_->setCurrentCell(0, 0);
    // Set again here so the button matches the final selection, whether or not a
    // currentCellChanged signal fired during the rebuild.
    cmdRemove_->setEnabled(grdBooks_->currentRow() >= 0);
    // The box shows what ReadPhotoFolder derives from the stored setting, the mount table and the
    // images folder, which need not be the raw setting.
    txtPhotoDir_->setText(
        q(photo::ReadPhotoFolder(settings_.value(app::settings::PhotoDir, {}), photo::ReadMountTable(), images())));
}

// The first attempt never replaces. If the book is already installed, the first problem becomes
// the question's text, and a Yes retries with replace set.
void AlbumToolWindow::installFrom(const QString& folder) {
    const fs::path from = folder.toStdString();
    try {
        photo::InstallOutcome o = photo::InstallBook(photoDb(), images(), from, false);
        if (o.alreadyInstalled &&
            QMessageBox::question(this, windowTitle(),
                                  q(o.problems.front()) + QStringLiteral("\n\nReplace the installed book?")) ==
                QMessageBox::Yes)
            o = photo::InstallBook(photoDb(), images(), from, true);
        else if (!o.installed && !o.alreadyInstalled) {
            // A failed install shows every problem in the details and lists the first 8 in the
            // message. With 12 problems, 8 lines appear followed by "...".
            QStringList lines;
            for (const auto& p : o.problems) lines << q(p);
            QMessageBox box(QMessageBox::Warning, windowTitle(),
                            QStringLiteral("The book in %1 was not installed; nothing was changed.").arg(folder),
                            QMessageBox::Ok, this);
            box.setDetailedText(lines.join('\n'));
            box.setInformativeText(lines.mid(0, 8).join('\n') +
                                   (lines.size() > 8 ? QStringLiteral("\n...") : QString()));
            box.exec();
        }
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), q(e.what()));
    }
    // Runs after success, refusal or exception alike, so the list matches the database.
    refresh();
}

// RemoveBook's result is not checked. The refresh that follows shows whether the book is gone.
void AlbumToolWindow::removeCurrent() {
    const int row = grdBooks_->currentRow();
    if (row < 0) return;
    try {
        photo::RemoveBook(photoDb(), images(), grdBooks_->item(row, 0)->text().toStdString());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), q(e.what()));
    }
    refresh();
}

void AlbumToolWindow::setPhotoFolder(const QString& folder) {
    QString dir = folder;
    // Appends a slash the way the windowless --photo-dir does, so "/media/disc" is stored as
    // "/media/disc/".
    if (!dir.endsWith('/')) dir += '/';
    settings_.setValue(app::settings::PhotoDir, dir.toStdString());
    refresh();
}

} // namespace sorrelby::albumtool
