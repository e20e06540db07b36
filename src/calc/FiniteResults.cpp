/*
 * Turns a result found not finite into a stop message naming its plot (or the site when the plot
 * number is empty) and its field, and throws that message before any result is written.
 */
#include "FiniteResults.h"

#include "CalcStop.h"

namespace sorrelby::calc {

std::string NonFiniteResultsMessage(const std::optional<store::InfiniteResult>& found) {
    if (!found) return {};
    const auto& f = *found;
    const std::string where = f.plotNumber.empty() ? std::string("the site results") : "plot " + f.plotNumber;
    return "The calculation of " + where + " gives a number too large to hold (" + f.field +
           "); check that plot's counts, diameters and depths and the transect lengths. Nothing was calculated.";
}

void RequireFiniteResults(store::Database& work, const store::InventoryResults& results) {
    if (const std::string message = NonFiniteResultsMessage(store::FindInfiniteResult(work, results)); !message.empty())
        throw CalcStop(message);
}

} // namespace sorrelby::calc
