/*
 * Shows a small preview of a photo's image under a "Preview Photo" box, and locates the file
 * through the shared context only while the box is checked. A click on the picture is passed on as
 * viewRequested. Clearing the box empties the picture before previewToggled is emitted.
 */
#include "PreviewPanel.h"

#include "ImageView.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

PreviewPanel::PreviewPanel(const PhotoWindowContext& context, QString failureNotice, QWidget* parent)
    : QWidget(parent), context_(context), failureNotice_(std::move(failureNotice)) {
    chkPreview_ = new QCheckBox(tr("&Preview Photo"), this);
    chkPreview_->setObjectName(QStringLiteral("chkPreview"));
    picture_ = new ImageView(this);
    picture_->setObjectName(QStringLiteral("picPreviewPhoto"));
    picture_->setToolTip(QStringLiteral("Click to view full size photo"));
    picture_->setCursor(Qt::PointingHandCursor);
    picture_->setMinimumSize(240, 180);
    picture_->noticeLabel()->setObjectName(QStringLiteral("lblNoPic"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chkPreview_);
    layout->addWidget(picture_, 1);
    connect(picture_, &ImageView::clicked, this, &PreviewPanel::viewRequested);
    connect(chkPreview_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) clear();
        emit previewToggled(on);
    });
}

void PreviewPanel::clear() {
    picture_->clear();
}

void PreviewPanel::showPhoto(QWidget* window, const Photo& photo) {
    // While unchecked, nothing is located, so the warning window cannot appear.
    if (!chkPreview_->isChecked()) {
        clear();
        return;
    }
    const LocatedImage found = context_.locate(window, photo, photo.photoPic);
    if (!found.path) {
        // A file that was not found gets the context's not-found notice; a file that was found but
        // cannot be read gets failureNotice_ through load.
        picture_->showNotice(context_.notFoundNotice());
        return;
    }
    picture_->load(QString::fromStdString(found.path->string()), failureNotice_);
}

} // namespace sorrelby::photo::ui
