/*
 * Adapts the context's parent-taking callbacks into the parameterless hooks that LocateImage
 * calls, leaving a hook empty when its callback is empty. Builds the not-found notice from the
 * run's photo folder and the local image folder.
 */
#include "PhotoWindowContext.h"

namespace sorrelby::photo::ui {

LocatedImage PhotoWindowContext::locate(QWidget* parent, const Photo& photo, const std::string& fileName) const {
    ImageLookupHooks hooks;
    if (warn) hooks.warn = [this, parent] { return warn(parent); };
    if (runPhotoManager) hooks.runPhotoManager = [this, parent] { runPhotoManager(parent); };
    return LocateImage(*run, photoImagesFolder, photo.bookLabel, fileName, hooks);
}

QString PhotoWindowContext::notFoundNotice() const {
    return QString::fromStdString(NotFoundNotice(run->PhotoFolder, photoImagesFolder));
}

} // namespace sorrelby::photo::ui
