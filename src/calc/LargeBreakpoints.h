#pragma once
#include <array>
#include <cstdint>

namespace sorrelby::calc {

// The bounds in whole inches that split pieces of 3 in. and more into classes 4 to 7.
// A bound of 0 leaves the class below it without an upper bound.
struct LargeBreakpoints {
    int b1 = 6;
    int b2 = 9;
    int b3 = 20;

    // The site's three stored class breaks; a first break of 0 means the usual 6, 9, 20
    // whatever the others hold (used for the calculation only, never written back).
    static LargeBreakpoints FromSite(std::int16_t lrgeBrk1, std::int16_t lrgeBrk2, std::int16_t lrgeBrk3);

    // Class 4 to 7 of a piece of `diameter` inches; a piece at a break goes to the class above.
    int ClassOf(double diameter) const;
};

// Number of pieces of a tally line: every diameter but 0 (a cell left empty), wherever it
// stands in the line. Diameters are inches, whole (as older inventories held them) or with
// decimals.
template <typename Inches> int CountedDiameters(const std::array<Inches, 20>& diameters) {
    int n = 0;
    for (const Inches d : diameters)
        if (d != 0) ++n;
    return n;
}

} // namespace sorrelby::calc
