/*
 * Shows one image scaled to fit the widget, with a notice label for waiting and failure text. load
 * reads the file on the global thread pool and queues the result back to the application's thread.
 * There, loaded drops the result unless its serial still matches. Every showNotice call, and so
 * every load, bumps the serial, so only the latest request is ever shown.
 */
#include "ImageView.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>
#include <QVBoxLayout>

namespace sorrelby::photo::ui {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(120, 90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    notice_ = new QLabel(this);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setWordWrap(true);
    notice_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notice_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice_);
}

void ImageView::showNotice(const QString& text) {
    ++serial_; // a load still running is no longer wanted
    loading_ = false;
    image_ = QImage();
    notice_->setText(text);
    notice_->setVisible(!text.isEmpty());
    update();
}

void ImageView::load(const QString& file, const QString& failureNotice) {
    showNotice(tr("Retrieving Image..."));
    loading_ = true;
    const quint64 serial = serial_;
    // The QPointer becomes null if the view is destroyed, so the queued call skips a deleted
    // widget.
    QPointer<ImageView> self(this);
    QThreadPool::globalInstance()->start([self, serial, file, failureNotice] {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // Back on the window's thread; the view may have gone meanwhile.
        QCoreApplication* app = QCoreApplication::instance();
        // With no application object there is no event loop to deliver the result to, so it is
        // dropped.
        if (!app) return;
        // Queued with the application object as context, so the lambda runs on the application's
        // thread rather than the worker's.
        QMetaObject::invokeMethod(
            app,
            [self, serial, image, failureNotice] {
                if (self) self->loaded(serial, image, failureNotice);
            },
            Qt::QueuedConnection);
    });
}

void ImageView::loaded(quint64 serial, const QImage& image, const QString& failureNotice) {
    // A result from a superseded load is dropped without emitting loadFinished.
    if (serial != serial_) return;
    loading_ = false;
    image_ = image;
    if (image.isNull()) {
        notice_->setText(failureNotice);
        notice_->show();
    } else {
        notice_->hide();
    }
    update();
    emit loadFinished(!image.isNull());
}

void ImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // For example, a 400×300 image in a 200×200 widget fits as 200×150 and is drawn at y = 25.
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, image_);
}

void ImageView::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left-button release that is still inside the widget counts as a click, so dragging
    // off the widget cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QWidget::mouseReleaseEvent(event);
}

} // namespace sorrelby::photo::ui
