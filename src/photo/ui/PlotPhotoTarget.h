#pragma once
#include "store/PlotPhotoValues.h"

#include <optional>
#include <string>

namespace sorrelby::photo::ui {

// The plot the selection window takes values for, as the program hands it over: what the
// window starts from, and where each change goes. The window knows nothing of who keeps
// the plot, so it writes through this alone. Every call throws with the engine's message
// when the store fails.
class PlotPhotoTarget {
public:
    virtual ~PlotPhotoTarget() = default;

    // The photo series type and the book of a single-book inventory.
    virtual store::PhotoSeriesSite site() = 0;
    // The plot number as shown to the user.
    virtual std::string plotNumber() = 0;
    // The plot's values when the window opens; nothing when there is no such plot.
    virtual std::optional<store::PlotPhotoValues> values() = 0;
    // A box, Select All or Accept changed the plot's values.
    virtual void write(const store::PlotPhotoValues& values) = 0;
    // Reset and Cancel: the plot exactly as it was when the window opened.
    virtual void putBack() = 0;
};

} // namespace sorrelby::photo::ui
