#pragma once
#include <QDialog>

class QLabel;
class QTabWidget;
class QAction;

namespace sorrelby::photo::ui {

class ImageView;

// "View Photos & Data": a photo and its data plate full size, one tab each, each read when
// its tab is shown. A path that is empty or names no readable image shows `notice`.
class PicturesWindow : public QDialog {
    Q_OBJECT
public:
    explicit PicturesWindow(QWidget* parent = nullptr);

    // Sets both paths and the label at the top right, and opens on the "Photo" tab.
    void setPictures(const QString& photoPath, const QString& dataPath, const QString& photoLabel,
                     const QString& notice);
    QString PhotoPath() const { return photoPath_; }
    QString datapath() const { return dataPath_; }

    QTabWidget* tabPics() const { return tabs_; }
    ImageView* picPhoto() const { return picPhoto_; }
    ImageView* picData() const { return picData_; }
    QLabel* lblFile() const { return lblFile_; }

private:
    void loadTab(int index);
    QString photoPath_, dataPath_, notice_;
    QTabWidget* tabs_;
    ImageView* picPhoto_;
    ImageView* picData_;
    QLabel* lblFile_;
};

} // namespace sorrelby::photo::ui

#include "PhotoWindowContext.h"

namespace sorrelby::photo::ui {

// View: locates the photo's image and its data plate now (the warning window may ask),
// then shows both in `pictures`, modally, opened on the photo.
void ViewPictures(QWidget* window, PicturesWindow* pictures, const PhotoWindowContext& context, const Photo& photo);

} // namespace sorrelby::photo::ui
