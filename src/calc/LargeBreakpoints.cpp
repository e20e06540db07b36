/*
 * Builds the class breaks from the site's stored values and sorts a piece's diameter into class 4
 * to 7.
 */
#include "LargeBreakpoints.h"

namespace sorrelby::calc {

LargeBreakpoints LargeBreakpoints::FromSite(std::int16_t l1, std::int16_t l2, std::int16_t l3) {
    if (l1 == 0) return {};
    return {l1, l2, l3};
}

int LargeBreakpoints::ClassOf(double d) const {
    if (b1 == 0 || d < b1) return 4;
    if (b2 == 0 || d < b2) return 5;
    if (b3 == 0 || d < b3) return 6;
    return 7;
}

} // namespace sorrelby::calc
