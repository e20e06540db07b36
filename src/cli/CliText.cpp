/*
 * Formats optional figures for the commands: fixed decimals or "-" as text, "low to high" for an
 * interval, and JSON null for an absent number.
 */
#include "CliText.h"

#include <iomanip>
#include <sstream>

namespace sorrelby::cli {

std::string FixedText(const std::optional<double>& v, int decimals) {
    if (!v) return "-";
    std::ostringstream s;
    s << std::fixed << std::setprecision(decimals) << *v;
    return s.str();
}

std::string RangeText(const std::optional<calc::Interval>& i, int decimals) {
    return i ? FixedText(i->low, decimals) + " to " + FixedText(i->high, decimals) : "-";
}

nlohmann::json JsonOrNull(const std::optional<double>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

} // namespace sorrelby::cli
