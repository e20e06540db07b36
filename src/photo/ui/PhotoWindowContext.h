#pragma once
#include "photo/ImageLocation.h"
#include "photo/PhotoRecords.h"

#include <QString>
#include <filesystem>
#include <functional>

class QWidget;

namespace sorrelby::photo::ui {

// What the photo windows share with the rest of the program: the run's image location
// state, the photo database and the local photo folder, and the windows they may call up.
struct PhotoWindowContext {
    PhotoRunState* run = nullptr;
    std::filesystem::path photoFile;         // photo.mdb
    std::filesystem::path photoImagesFolder; // the program folder's PhotoImages
    // The warning window shown while the photo folder cannot be reached.
    std::function<WarningChoice(QWidget* parent)> warn;
    // Runs the book manager and reads the photo folder again.
    std::function<void(QWidget* parent)> runPhotoManager;
    // A message box with an OK button.
    std::function<void(QWidget* parent, const QString& text)> tell;

    // Finds an image file of `photo` (its PhotoPic or DataPic), asking through the warning
    // window when needed.
    LocatedImage locate(QWidget* parent, const Photo& photo, const std::string& fileName) const;
    QString notFoundNotice() const;
};

} // namespace sorrelby::photo::ui
