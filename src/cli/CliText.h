#pragma once
#include "calc/Precision.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Figures as the commands print them.
namespace sorrelby::cli {

// Fixed decimals; "-" for a figure that cannot be given.
std::string FixedText(const std::optional<double>& v, int decimals);
// "low to high" in fixed decimals; "-" for none.
std::string RangeText(const std::optional<calc::Interval>& i, int decimals);
// The number, or null.
nlohmann::json JsonOrNull(const std::optional<double>& v);

} // namespace sorrelby::cli
