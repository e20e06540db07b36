#pragma once
#include "photo/ImageLocation.h"

#include <QDialog>
#include <functional>

class QPushButton;

namespace sorrelby::photo::ui {

// The warning shown when the photo folder cannot be reached: Retry, Manage Photo Series or
// Search Local Only. No close box; a button is the only way out.
class PhotoWarningWindow : public QDialog {
    Q_OBJECT
public:
    PhotoWarningWindow(const std::string& photoFolder, QWidget* parent = nullptr);

    WarningChoice choice() const { return choice_; }
    QPushButton* cmdRetry() const { return cmdRetry_; }
    QPushButton* cmdManagePhotos() const { return cmdManagePhotos_; }
    QPushButton* cmdSearchLocal() const { return cmdSearchLocal_; }

    // Shows the window modally, centred on `parent`, and returns the button pressed.
    static WarningChoice Ask(QWidget* parent, const std::string& photoFolder);

public slots:
    // Escape dismisses the window as a cancel: the image is looked for locally this once.
    void reject() override;

private:
    QPushButton* button(const QString& name, const QString& caption, const QString& tip, WarningChoice choice);
    WarningChoice choice_ = WarningChoice::None;
    QPushButton* cmdRetry_;
    QPushButton* cmdManagePhotos_;
    QPushButton* cmdSearchLocal_;
};

// Finds an image of a photo for a window: the warning window asks while the photo folder
// cannot be reached, and its middle button runs `runPhotoManager` (which reads the photo
// folder again). Sets the run's warning choice and image source.
LocatedImage LocateImageFor(QWidget* parent, PhotoRunState& state, const std::filesystem::path& photoImagesFolder,
                            const std::string& bookLabel, const std::string& fileName,
                            const std::function<void()>& runPhotoManager);

} // namespace sorrelby::photo::ui
