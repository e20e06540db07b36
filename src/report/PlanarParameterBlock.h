#pragma once
#include "ReportSiteValues.h"
#include "ReportWriter.h"

#include <string_view>

namespace sorrelby::report {

// The inventory parameter block of both planar intercept reports: age class and foliage,
// `heading`, then four rows each pairing a fine size class and its transect length, one
// class of the pieces 3 in. and larger, and one species of the fine fuel composition; then
// a rule. Values are the texts of the entry tab.
void WritePlanarParameterBlock(ReportWriter& writer, const ReportSiteValues& site, std::string_view heading);

// The two headings: the loading report spells "Composition", the input report "Compostion".
inline constexpr std::string_view kLoadingParameterHeading =
    "Transect Lengths(ft):           3^+ Class Breaks              0-3^ Fuel Composition: ";
inline constexpr std::string_view kInputParameterHeading =
    "Transect Lengths(ft):           3^+ Class Breaks              0-3^ Fuel Compostion: ";

} // namespace sorrelby::report
