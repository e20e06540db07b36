#pragma once
#include "store/InventoryRecords.h"

#include <optional>
#include <string>

namespace sorrelby::calc {

// The stop text for a result too large to hold, naming its plot (or the site) and field;
// empty when every result is finite.
std::string NonFiniteResultsMessage(const std::optional<store::InfiniteResult>& found);

// Throws CalcStop when a result of the run is not a finite number, so nothing of the run is
// stored. Checked over the results themselves, before they are written.
void RequireFiniteResults(store::Database& work, const store::InventoryResults& results);

} // namespace sorrelby::calc
