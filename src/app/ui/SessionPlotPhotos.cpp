/*
 * Lets the photo selection window read and write one plot's photo values through the session. The
 * constructor asks the session to begin and records the plot's values as they were then. Each
 * write goes through the session and sets a flag, and putBack cancels through the begun token only
 * when something was written.
 */
#include "SessionPlotPhotos.h"

namespace sorrelby::app::ui {

SessionPlotPhotos::SessionPlotPhotos(InventorySession& session, std::int64_t plotId)
    : session_(session), plotId_(plotId), begun_(session.beginPlotPhotos(plotId)) {
    if (begun_) valuesBefore_ = store::ReadPlotPhotoValues(session_.db(), plotId_);
    // If the values could not be read, begun_ is cleared too. Then begun() is false, values() and
    // putBack() do nothing, and valuesBefore() must not be called.
    if (!valuesBefore_) begun_.reset();
}

store::PhotoSeriesSite SessionPlotPhotos::site() {
    return store::ReadPhotoSeriesSite(session_.db());
}

std::string SessionPlotPhotos::plotNumber() {
    return store::PlotNumberText(session_.db(), plotId_);
}

std::optional<store::PlotPhotoValues> SessionPlotPhotos::values() {
    if (!begun_) return std::nullopt;
    return store::ReadPlotPhotoValues(session_.db(), plotId_);
}

void SessionPlotPhotos::write(const store::PlotPhotoValues& values) {
    written_ = true;
    session_.setPlotPhotoValues(plotId_, values);
}

void SessionPlotPhotos::putBack() {
    // Nothing written since it began (or was last put back): the plot is as it was.
    if (!begun_ || !written_) return;
    session_.cancelPlotPhotos(*begun_);
    written_ = false;
}

} // namespace sorrelby::app::ui
