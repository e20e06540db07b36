#pragma once
#include "Database.h"

#include <array>
#include <string>

namespace sorrelby::store {

// What the entry layout of an inventory depends on, from its InventoryArea row: the class
// breaks of material 3 in. and over (whole inches, 0 = not in use) and the photo series
// inventory type ("SB", "MB", or anything else).
struct LayoutInputs {
    std::array<double, 3> breaks{0, 0, 0};
    std::string inventoryType;
};

// Empty fields read as 0 and "". Throws DbError when the row cannot be read.
LayoutInputs ReadLayoutInputs(Database& db);

} // namespace sorrelby::store
