#pragma once
#include "store/Database.h"

#include <string>

namespace sorrelby::test {

// Every stored value of an inventory's edited tables (InventoryArea, Plot, Material3Plus) in
// key order, one line per row, to see what an operation touched or compare two copies.
std::string DumpInventoryTables(store::Database& db);

} // namespace sorrelby::test
