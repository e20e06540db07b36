/*
 * Shows a photo and its data plate in a tabbed dialog, and reads each tab's image only when that
 * tab becomes current. setPictures stores both paths and the notice, empties both views and brings
 * up the Photo tab, which loads it through loadTab. ViewPictures locates both files through the
 * context first, so any warning window comes before the dialog, and then runs the dialog modally.
 */
#include "PicturesWindow.h"

#include "ImageView.h"
#include "app/ui/WindowPlacement.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

PicturesWindow::PicturesWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPictures"));
    setWindowTitle(QStringLiteral("View Photos & Data"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    auto* menu = new QMenuBar(this);
    QAction* close = menu->addAction(tr("&Close"));
    close->setObjectName(QStringLiteral("mnu_close"));
    connect(close, &QAction::triggered, this, &QDialog::accept);

    lblFile_ = new QLabel(this);
    lblFile_->setObjectName(QStringLiteral("lblFile"));
    lblFile_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblFile_->font();
    bold.setBold(true);
    lblFile_->setFont(bold);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabPics"));
    picPhoto_ = new ImageView(tabs_);
    picPhoto_->setObjectName(QStringLiteral("picPhoto"));
    picPhoto_->noticeLabel()->setObjectName(QStringLiteral("lblNoPic"));
    picData_ = new ImageView(tabs_);
    picData_->setObjectName(QStringLiteral("picData"));
    picData_->noticeLabel()->setObjectName(QStringLiteral("lblNoData"));
    tabs_->addTab(picPhoto_, QStringLiteral("Photo"));
    tabs_->addTab(picData_, QStringLiteral("Data Plate"));
    // Switching tabs is what reads an image, so a tab that is never shown never reads its file.
    connect(tabs_, &QTabWidget::currentChanged, this, &PicturesWindow::loadTab);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menu);
    layout->addWidget(lblFile_);
    layout->addWidget(tabs_, 1);
    app::ui::PlaceOnScreen(this, QSize(900, 720));
}

void PicturesWindow::setPictures(const QString& photoPath, const QString& dataPath, const QString& photoLabel,
                                 const QString& notice) {
    photoPath_ = photoPath;
    dataPath_ = dataPath;
    notice_ = notice;
    lblFile_->setText(photoLabel);
    // Both views are emptied so that the previous photo's images never show for this one.
    picData_->clear();
    picPhoto_->clear();
    // Each tab reads its picture when it is shown; the window opens on the photo.
    if (tabs_->currentIndex() == 0) loadTab(0);
    else tabs_->setCurrentIndex(0);
}

void PicturesWindow::loadTab(int index) {
    // Index 0 is the Photo tab; any other index is the Data Plate.
    ImageView* view = index == 0 ? picPhoto_ : picData_;
    const QString path = index == 0 ? photoPath_ : dataPath_;
    // An empty path (the file was not located), or one that is not a regular file, shows the
    // notice without any attempt to read it.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        view->showNotice(notice_);
        return;
    }
    view->load(path, notice_);
}

} // namespace sorrelby::photo::ui

namespace sorrelby::photo::ui {

void ViewPictures(QWidget* window, PicturesWindow* pictures, const PhotoWindowContext& context, const Photo& photo) {
    auto pathOf = [&](const std::string& file) {
        const LocatedImage found = context.locate(window, photo, file);
        // A file that was not located becomes an empty string, which loadTab shows as the notice.
        return found.path ? QString::fromStdString(found.path->string()) : QString();
    };
    const QString photoPath = pathOf(photo.photoPic);
    const QString dataPath = pathOf(photo.dataPic);
    pictures->setPictures(photoPath, dataPath, QString::fromStdString(photo.photoLabel), context.notFoundNotice());
    pictures->exec();
}

} // namespace sorrelby::photo::ui
