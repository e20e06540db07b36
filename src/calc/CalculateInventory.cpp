#include "CalculateInventory.h"

#include "CalcStop.h"
#include "PhotoSeries.h"
#include "PlanarIntercept.h"

namespace sorrelby::calc {

CalcOutcome CalculateInventory(store::Database& work, const std::filesystem::path& lookupFile,
                               store::InventoryKind kind) {
    try {
        if (kind == store::InventoryKind::PlanarIntercept) CalculatePlanarIntercept(work, lookupFile);
        else CalculatePhotoSeries(work, lookupFile);
        return {};
    } catch (const std::exception& e) {
        // CalcStop carries the stop's text, store::DbError the engine's message.
        return {false, e.what()};
    }
}

} // namespace sorrelby::calc
