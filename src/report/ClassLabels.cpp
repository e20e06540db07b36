/*
 * Turns class bounds into the short inch text every class name uses, and builds the classes of 3
 * in. and over from up to three stored breaks. For planar intercept, the stored breaks first pass
 * through the calculation's own rounding and defaults (PlanarBreaksUsed), so the labels match what
 * the calculation split at. LargeClasses keeps 3.0 followed by each break in use as its bounds, so
 * class k runs from bounds_[k] to bounds_[k+1], and the last class is open.
 */
#include "ClassLabels.h"

#include "ReportFields.h"
#include "calc/FieldValues.h"
#include "calc/LargeBreakpoints.h"

#include <algorithm>
#include <cstdint>

#include <cmath>

namespace sorrelby::report {

std::string InchesText(double inches) {
    if (!std::isfinite(inches)) return {};
    std::string s = FixedNumberText(inches, 2);
    // "7.50" -> "7.5", "9.00" -> "9".
    if (s.find('.') != std::string::npos) {
        // Only when there is a decimal point: "9.00" loses its zeros to "9.", and the bare point
        // goes next.
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 prints as "-0.00", which trims to "-0"; it is shown as "0".
    return s == "-0" ? "0" : s;
}

std::string InchesText(std::string_view typed) {
    const std::optional<double> x = NumberOf(ReportValue(std::string(typed)));
    return x ? InchesText(*x) : std::string(typed);
}

std::array<std::optional<double>, 3> PlanarBreaksUsed(const std::array<std::optional<double>, 3>& stored) {
    const auto holdable = [](const std::optional<double>& v) { return !v || (*v >= 0 && *v <= 32767); };
    // One break outside 0 to 32767 cannot become a 16-bit integer, so all three are given back
    // untouched.
    if (!std::all_of(stored.begin(), stored.end(), holdable)) return stored;
    std::array<std::int16_t, 3> b{};
    // An empty break goes to the calculation as 0.
    for (std::size_t i = 0; i < 3; ++i) b[i] = calc::ToInteger16(stored[i].value_or(0), "class break");
    const auto used = calc::LargeBreakpoints::FromSite(b[0], b[1], b[2]);
    return {double(used.b1), double(used.b2), double(used.b3)};
}

LargeClasses::LargeClasses(const std::array<std::optional<double>, 3>& breaks) : bounds_{3.0} {
    for (const std::optional<double>& b : breaks) {
        // Breaks count only up to the first empty, zero or non-finite one. For 7.5, empty, 20 the
        // bounds are {3, 7.5} and the 20 is ignored.
        if (!b || *b == 0 || !std::isfinite(*b)) break;
        bounds_.push_back(*b);
    }
}

std::optional<double> LargeClasses::upper(int k) const {
    // With bounds {3, 7.5, 12}, count is 3, so upper(1) is 12 and upper(2) is empty.
    if (k + 1 >= count()) return std::nullopt;
    return bounds_[static_cast<std::size_t>(k + 1)];
}

std::string LargeClasses::label(int k, std::string_view inch, std::string_view dash) const {
    std::string s = InchesText(lower(k)) + std::string(inch);
    if (const auto up = upper(k)) return s + std::string(dash) + InchesText(*up) + std::string(inch);
    return s + "+";
}

LargeClasses StoredLargeClasses(store::InventoryKind kind, const std::array<std::optional<double>, 3>& stored) {
    return LargeClasses(kind == store::InventoryKind::PlanarIntercept ? PlanarBreaksUsed(stored) : stored);
}

} // namespace sorrelby::report
