#pragma once
#include "InventoryRecords.h"

#include <functional>

namespace sorrelby::store {

// WriteResults with a look at the written rows before they are committed: `beforeCommit`
// may throw to take the whole run back.
void WriteResultsChecked(Database& db, const InventoryResults& results, const std::function<void()>& beforeCommit);

} // namespace sorrelby::store
