/*
 * Reads the first InventoryArea row's three breaks and inventory type, leaving the defaults of
 * LayoutInputs when there is no row.
 */
#include "LayoutInputs.h"

namespace sorrelby::store {

LayoutInputs ReadLayoutInputs(Database& db) {
    LayoutInputs in;
    auto st = db.prepare("SELECT LrgeBrk1, LrgeBrk2, LrgeBrk3, InventoryType FROM InventoryArea LIMIT 1");
    if (!st.step()) return in;
    // An empty break field reads as 0, which marks the break as not in use.
    for (int i = 0; i < 3; ++i) in.breaks[i] = st.isNull(i) ? 0.0 : st.getDouble(i);
    if (!st.isNull(3)) in.inventoryType = st.getText(3);
    return in;
}

} // namespace sorrelby::store
