/*
 * Checks an inventory's fields against the values a crew could have measured and collects one
 * message per failing value. CheckMeasure judges a single reading by its type, finiteness and
 * sign, and by its row of kMeasureRanges found through RangeOf. CheckMeasurements runs that check
 * over the site fields and then each plot's fields. Along the way it records which plots count
 * pieces in each class, so that a class whose transect length is empty or 0 is reported once, with
 * all its plots. Photo loadings and depths are checked only in a photo series inventory.
 */
#include "InputChecks.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace sorrelby::calc {

namespace {

std::string Number(double v) {
    char text[32];
    // %g keeps at most six significant digits, so 0.5 prints as 0.5 and 1234567 as 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

const char* WhatToEnter(Measure m) {
    switch (m) {
    case Measure::Count: return "enter the number of pieces counted";
    case Measure::Length: return "enter the length walked, in feet";
    case Measure::Depth: return "enter the depth measured, in inches";
    case Measure::Slope: return "enter the slope in percent";
    case Measure::Diameter: return "enter the diameter measured, in inches";
    case Measure::Percent: return "enter a percent from 0 to 100";
    case Measure::ClassBreak: return "enter the break in inches, or 0 for none";
    case Measure::PhotoLoading: return "enter the loading in tons per acre";
    }
    // Reached only for a Measure value that matches none of the cases.
    return "";
}

const char* Noun(Measure m) {
    switch (m) {
    case Measure::Count: return "count";
    case Measure::Length: return "length";
    case Measure::Depth: return "depth";
    case Measure::Slope: return "slope";
    case Measure::Diameter: return "diameter";
    case Measure::Percent: return "percent";
    case Measure::ClassBreak: return "break";
    case Measure::PhotoLoading: return "loading";
    }
    return "";
}

// Names of the four size classes, indexed like the transect lengths and the counting lists.
const std::array<const char*, 4> kClassNames{"0-0.24 in.", "0.25-0.9 in.", "1-2.9 in.", "3 in. and over"};

bool Positive(const store::FieldReading& v) {
    // Only a number above 0 marks a counted piece; empty, text and 0 do not.
    return v.type == store::FieldReading::Type::Number && v.number > 0;
}
// An empty or zero transect: the calculation divides by none (lengths may have decimals,
// so a plane of 0.5 ft is a length).
bool NoLength(const store::FieldReading& v) {
    // A negative length is reported as such.
    return v.type == store::FieldReading::Type::Empty || (v.type == store::FieldReading::Type::Number && v.number == 0);
}

} // namespace

std::optional<std::string> CheckMeasure(Measure m, const store::FieldReading& v) {
    using Type = store::FieldReading::Type;
    switch (v.type) {
    case Type::Empty: return std::nullopt;
    case Type::Text: return "\"" + v.text + "\" is not a number; " + WhatToEnter(m) + ".";
    case Type::Binary: return std::string("holds binary data, not a number; ") + WhatToEnter(m) + ".";
    case Type::Number: break;
    }
    // Tested before the sign, so negative infinity is reported as not finite rather than as
    // negative.
    if (!std::isfinite(v.number)) return std::string("holds no finite number; ") + WhatToEnter(m) + ".";
    if (v.number < 0) return Number(v.number) + " is negative; " + WhatToEnter(m) + ".";
    const MeasureRange& range = RangeOf(m);
    const std::string unit = std::string(" ") + range.unit;
    // For example, a length of 1500 reads "1500 ft is more than 1000 ft; check the length
    // entered."
    if (v.number > range.most)
        return Number(v.number) + unit + " is more than " + Number(range.most) + unit + "; check the " + Noun(m) +
               " entered.";
    // A value of 0 skips the lower bound, so a length of 0 passes here while 0.3 reads "0.3 ft is
    // less than 0.5 ft".
    if (v.number > 0 && v.number < range.least)
        return Number(v.number) + unit + " is less than " + Number(range.least) + unit + "; check the " + Noun(m) +
               " entered.";
    return std::nullopt;
}

const MeasureRange& RangeOf(Measure measure) {
    for (const MeasureRange& r : kMeasureRanges)
        if (r.measure == measure) return r;
    // A measure without a row of its own falls back to the first row.
    return kMeasureRanges.front();
}

std::vector<std::string> CheckMeasurements(const store::InventoryMeasurements& inv, store::InventoryKind kind) {
    std::vector<std::string> lines;
    const bool photo = kind == store::InventoryKind::PhotoSeries;
    // Every photo series inventory states its type; a planar intercept one never does.
    const bool statesPhoto = inv.inventoryType && !inv.inventoryType->empty();
    // Skipped when the file has no type field at all; a type field that is present but empty
    // counts as planar intercept.
    if (inv.inventoryType && photo != statesPhoto)
        lines.push_back(std::string("The file is a ") + (statesPhoto ? "photo series" : "planar intercept") +
                        " inventory, not a " + (photo ? "photo series" : "planar intercept") +
                        " one; give it the extension " + (statesPhoto ? ".sps" : ".spi") + " and open it as such.");
    // Site labels are built up front, since there are only a few of them.
    const auto checkSite = [&](Measure m, const store::FieldReading& v, const std::string& field) {
        if (auto why = CheckMeasure(m, v)) lines.push_back(field + ": " + *why);
    };
    for (std::size_t k = 0; k < 4; ++k)
        checkSite(Measure::Length, inv.transectLength[k], std::string("Transect length for ") + kClassNames[k]);
    for (std::size_t i = 0; i < 3; ++i)
        checkSite(Measure::ClassBreak, inv.largeBreak[i], "Large woody class break " + std::to_string(i + 1));
    for (std::size_t i = 0; i < 3; ++i) {
        checkSite(Measure::Percent, inv.speciesPercent[i], "Species " + std::to_string(i + 1) + " percent");
        checkSite(Measure::Diameter, inv.speciesDbh[i], "Species " + std::to_string(i + 1) + " average diameter");
    }
    checkSite(Measure::Percent, inv.needlesRetainedPercent, "Foliage retained");

    // Plots that count pieces in each class, for a transect length of 0: each plot number
    // once, in the order met. A set keeps the check linear in plots and pieces.
    struct Counting {
        std::vector<std::string> plots;
        std::unordered_set<std::string> seen;
    };
    std::array<Counting, 4> counting;
    const auto note = [&](std::size_t k, const std::string& plot) {
        if (counting[k].seen.insert(plot).second) counting[k].plots.push_back(plot);
    };
    for (const auto& p : inv.plots) {
        // The field's name is only spelled out for a value that fails.
        const auto check = [&](Measure m, const store::FieldReading& v, const auto& field) {
            if (auto why = CheckMeasure(m, v)) lines.push_back("Plot " + p.plotNumber + ", " + field() + ": " + *why);
        };
        check(Measure::Slope, p.slope, [] { return std::string("slope"); });
        for (std::size_t i = 0; i < 3; ++i)
            check(Measure::Depth, p.fuelBedDepth[i], [i] { return "fuelbed depth " + std::to_string(i + 1); });
        for (std::size_t i = 0; i < 2; ++i)
            check(Measure::Depth, p.duffDepth[i], [i] { return "duff depth " + std::to_string(i + 1); });
        for (std::size_t k = 0; k < 3; ++k) {
            check(Measure::Count, p.counts[k], [k] { return std::string("count ") + kClassNames[k]; });
            // Classes 1 to 3 note a plot from its count, while class 4 notes it from any positive
            // diameter on its tally lines.
            if (Positive(p.counts[k])) note(k, p.plotNumber);
        }
        // Each tally line holds 20 diameter cells, and every cell is checked.
        for (std::size_t l = 0; l < p.lineDiameters.size(); ++l)
            for (std::size_t d = 0; d < 20; ++d) {
                const auto& dia = p.lineDiameters[l][d];
                check(Measure::Diameter, dia, [l, d] {
                    return "3-inch-plus line " + std::to_string(l + 1) + ", diameter " + std::to_string(d + 1);
                });
                if (Positive(dia)) note(3, p.plotNumber);
            }
        // Planar intercept plots stop here, since their photo fields are not inputs.
        if (!photo) continue;
        for (std::size_t c = 0; c < 7; ++c)
            check(Measure::PhotoLoading, p.photoLoading[c],
                  [c] { return "loading of class " + std::to_string(c + 1) + " from photos"; });
        check(Measure::Depth, p.duffDepthAvg, [] { return std::string("duff depth from photos"); });
        check(Measure::Depth, p.fuelBedDepthAvg, [] { return std::string("fuelbed depth from photos"); });
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const auto& plots = counting[k].plots;
        // A class is reported only when its transect is empty or 0 and some plot counted pieces in
        // it; a length failing its own range check was already reported above.
        if (!NoLength(inv.transectLength[k]) || plots.empty()) continue;
        std::string list;
        // Joins the plot numbers with commas; plots 3 and 7 give "3, 7" and the plural wording
        // "plots 3, 7 count".
        for (const auto& plot : plots) list += (list.empty() ? "" : ", ") + plot;
        const bool empty = inv.transectLength[k].type == store::FieldReading::Type::Empty;
        lines.push_back(std::string("Transect length for ") + kClassNames[k] +
                        (empty ? " is empty" : " is " + Number(inv.transectLength[k].number)) + " but plot" +
                        (plots.size() == 1 ? " " + list + " counts" : "s " + list + " count") +
                        " pieces of that size; enter the length walked.");
    }
    return lines;
}

} // namespace sorrelby::calc
