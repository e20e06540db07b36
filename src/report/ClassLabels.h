#pragma once
#include "store/InventoryKind.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorrelby::report {

// A class bound in inches as every name of a class prints it (reports, charts, printed
// graphs, the command line, the grid headings): whole inches bare ("9"), other values with
// their decimals, at most two and no trailing zeros ("7.5", "12.25"), so a break of 7.5 in.
// is never shown as 7 or 8.
std::string InchesText(double inches);

// The same of a break as the user typed it: its number in that form when the text is one,
// otherwise the text as it stands.
std::string InchesText(std::string_view typed);

// The breaks a planar intercept calculation splits pieces at, from the site's stored ones:
// whole inches as it takes them (7.5 is 8), and a first break of 0 meaning 6, 9 and 20.
// Stored breaks no site can hold (negative, past 32767) are given back as they are.
std::array<std::optional<double>, 3> PlanarBreaksUsed(const std::array<std::optional<double>, 3>& stored);

// The classes of pieces 3 in. and over that up to three class breaks make: 3 in. to the
// first break, on to the next, and the last break and over. The breaks in use are those
// before the first empty (or 0) one: no break gives the one class "3+".
class LargeClasses {
public:
    LargeClasses() : bounds_{3.0} {}
    explicit LargeClasses(const std::array<std::optional<double>, 3>& breaks);

    int count() const { return static_cast<int>(bounds_.size()); }
    // Bounds of class k (0 = the class from 3 in.): the lower one, and the upper one unless
    // k is the last class, which is open.
    double lower(int k) const { return bounds_[static_cast<std::size_t>(k)]; }
    std::optional<double> upper(int k) const;

    // The class's name with `inch` after each bound and `dash` between them:
    // label(0, "") = "3-7.5", label(3, "") = "30+", label(0, "\"", " - ") = "3\" - 7.5\"".
    std::string label(int k, std::string_view inch, std::string_view dash = "-") const;

private:
    std::vector<double> bounds_;
};

// The classes of 3 in. and over that a calculation's stored breaks make: those a planar
// intercept calculation splits at (PlanarBreaksUsed), the book's breaks for photo series.
LargeClasses StoredLargeClasses(store::InventoryKind kind, const std::array<std::optional<double>, 3>& stored);

} // namespace sorrelby::report
