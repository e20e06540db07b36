#pragma once
#include "app/InventorySession.h"
#include "photo/ui/PlotPhotoTarget.h"

#include <cstdint>
#include <optional>

namespace sorrelby::app::ui {

// A plot of the open inventory as the photo selection window takes its values. Every write
// is a session operation, so the grids follow and the results go stale as the boxes are
// clicked; putting the plot back restores it, and the staleness of the results, as they
// were when the window began. None of this is a step of the Edit menu: the caller makes
// one step of the whole selection once it is accepted, from valuesBefore().
class SessionPlotPhotos final : public photo::ui::PlotPhotoTarget {
public:
    // Throws store::DbError. begun() is false when no plot has that ID.
    SessionPlotPhotos(InventorySession& session, std::int64_t plotId);

    bool begun() const { return begun_.has_value(); }
    // The plot's photo values as they were when the window began (only when begun()).
    const store::PlotPhotoValues& valuesBefore() const { return *valuesBefore_; }

    store::PhotoSeriesSite site() override;
    std::string plotNumber() override;
    std::optional<store::PlotPhotoValues> values() override;
    void write(const store::PlotPhotoValues& values) override;
    void putBack() override;

private:
    InventorySession& session_;
    std::int64_t plotId_;
    std::optional<InventorySession::PlotPhotosBegun> begun_;
    std::optional<store::PlotPhotoValues> valuesBefore_;
    bool written_ = false;
};

} // namespace sorrelby::app::ui
