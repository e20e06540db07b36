#pragma once
#include "store/NonFiniteValues.h"

#include <string>
#include <vector>

namespace sorrelby::calc {

// The stop text for results that are not finite numbers, naming the first plot (or the
// site) and field; empty when every result is finite.
std::string NonFiniteResultsMessage(const std::vector<store::NonFiniteValue>& found);

// Throws CalcStop when the results written so far hold a number that is not finite, so
// the run's transaction rolls back instead of storing it.
void RequireFiniteResults(store::Database& work);

} // namespace sorrelby::calc
