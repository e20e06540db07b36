#pragma once
#include "PhotoWindowContext.h"

#include <QWidget>

class QCheckBox;

namespace sorrelby::photo::ui {

class ImageView;

// The preview beside the photo data sheet: "Preview Photo" and the photo's image, read
// only while the box is checked. A click on the picture asks for the full-size view.
class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    // `failureNotice`: shown when a found image cannot be read.
    PreviewPanel(const PhotoWindowContext& context, QString failureNotice, QWidget* parent = nullptr);

    // Shows the photo's image when "Preview Photo" is checked (locating it may show the
    // warning window); empties the picture otherwise.
    void showPhoto(QWidget* window, const Photo& photo);
    void clear();

    QCheckBox* chkPreview() const { return chkPreview_; }
    ImageView* picture() const { return picture_; }

signals:
    void viewRequested();
    // "Preview Photo" was checked or cleared by the user.
    void previewToggled(bool on);

private:
    const PhotoWindowContext& context_;
    QString failureNotice_;
    QCheckBox* chkPreview_;
    ImageView* picture_;
};

} // namespace sorrelby::photo::ui
