#pragma once
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace sorrelby::photo::ui {

// A picture area that shows an image scaled to fit, its aspect kept, with a notice label
// over it ("Retrieving Image...", the not-found notice). Images are read on a worker
// thread, so a large file never freezes the window; a later load supersedes an earlier one.
class ImageView : public QWidget {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);

    // Empties the picture and shows "Retrieving Image..." until the file is read; then
    // the picture, or `failureNotice` when the file cannot be read.
    void load(const QString& file, const QString& failureNotice);
    // Empties the picture and shows `text` instead (hidden when empty).
    void showNotice(const QString& text);
    void clear() { showNotice({}); }

    bool hasImage() const { return !image_.isNull(); }
    bool isLoading() const { return loading_; }
    QSize imageSize() const { return image_.size(); }
    QLabel* noticeLabel() const { return notice_; }

signals:
    void clicked();
    // A load finished, with or without a picture.
    void loadFinished(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void loaded(quint64 serial, const QImage& image, const QString& failureNotice);
    QImage image_;
    QLabel* notice_;
    quint64 serial_ = 0;
    bool loading_ = false;
};

} // namespace sorrelby::photo::ui
