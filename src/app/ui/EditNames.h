#pragma once
#include "store/MaterialRows.h"
#include "store/PlotRows.h"
#include "store/SiteParameters.h"

#include <QString>

#include <array>

namespace sorrelby::app::ui {

// The names fields go by in the Edit menu ("Undo Edit 0–¼" Count of Plot 1") and in the
// site row's headings: what the user calls the thing, not a grid heading cut into lines.

// "Site Name", "Transect Length .25" - .9"", "Percent 2".
QString SiteFieldTitle(store::SiteField field);
// "Slope", "Duff Depth 2", "0–¼" Count". A loading of a class of 3 in. and over is named
// by its bounds, which the inventory's class breaks (whole inches, 0 = not in use) make.
QString PlotFieldTitle(store::PlotField field, const std::array<double, 3>& classBreaks);
// "Species", "Rotten", "Diameter 2".
QString LineFieldTitle(store::LineField field);

} // namespace sorrelby::app::ui
