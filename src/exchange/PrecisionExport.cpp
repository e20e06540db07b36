/*
 * Lays out per-figure precision results both as an export table and as JSON. MakePrecisionExport
 * writes one row per figure: the fixed statistics, then a low and high column per level in
 * calc::kConfidenceLevels, then the target and the plots needed. Depth figures take the depth unit
 * and every other figure the loading unit. PrecisionJson keeps the figures in their stored units
 * and names the unit through report::UnitText.
 */
#include "PrecisionExport.h"

#include <cmath>

namespace sorrelby::exchange {

namespace {

// Inches maps to the depth unit; any other FigureUnit maps to the loading unit.
Unit UnitOf(report::FigureUnit unit, UnitSystem units) {
    return unit == report::FigureUnit::Inches ? DepthUnit(units) : LoadingUnit(units);
}

// An absent value gives an empty cell. The factor defaults to 1 for percentages, which are never
// converted.
ExportCell Cell(const std::optional<double>& v, double factor = 1.0) {
    if (!v) return ExportCell(std::in_place_type<std::monostate>);
    return ExportCell(std::in_place_type<double>, *v * factor);
}

nlohmann::ordered_json Json(const std::optional<double>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

std::string LevelText(double level) {
    // A level of 0.9 gives "90". Rounding instead of truncating keeps a product that falls just
    // short of a whole number from losing one.
    return std::to_string(static_cast<int>(std::lround(level * 100)));
}

} // namespace

ExportTable MakePrecisionExport(const std::vector<report::PrecisionRow>& rows, const report::PrecisionTarget& target,
                                UnitSystem units) {
    ExportTable t;
    t.name = "precision";
    t.header = {"figure", "label", "unit", "n", "mean", "sd", "se", "percent_error", "cv_percent"};
    // One low/high pair per level, so a level of 0.9 adds ci90_low and ci90_high.
    for (const double level : calc::kConfidenceLevels) {
        t.header.push_back("ci" + LevelText(level) + "_low");
        t.header.push_back("ci" + LevelText(level) + "_high");
    }
    t.header.insert(t.header.end(), {"target_error_percent", "target_confidence_percent", "plots_needed"});
    for (const report::PrecisionRow& row : rows) {
        const Unit u = UnitOf(row.unit, units);
        const calc::MeanPrecision& p = row.precision;
        std::vector<ExportCell>& cells = t.rows.emplace_back();
        // Each row's cells are added below in the header's order, so a header change needs a
        // matching cell change.
        cells.reserve(t.header.size());
        cells.emplace_back(std::in_place_type<std::string>, row.key);
        cells.emplace_back(std::in_place_type<std::string>, row.label);
        cells.emplace_back(std::in_place_type<std::string>, u.suffix);
        cells.emplace_back(std::int64_t{p.n});
        // The mean is always present, so it is scaled directly rather than through Cell.
        cells.emplace_back(p.mean * u.factor);
        cells.push_back(Cell(p.stdDev, u.factor));
        cells.push_back(Cell(p.stdErr, u.factor));
        cells.push_back(Cell(p.percentErr));
        cells.push_back(Cell(p.cvPercent));
        // Intervals are taken in the same order as the header's levels. An absent interval leaves
        // both its cells empty.
        for (const auto& interval : p.intervals) {
            cells.push_back(Cell(interval ? std::optional<double>(interval->low) : std::nullopt, u.factor));
            cells.push_back(Cell(interval ? std::optional<double>(interval->high) : std::nullopt, u.factor));
        }
        cells.emplace_back(target.errorPercent);
        // The confidence is stored as a fraction: 0.8 is written as 80.
        cells.emplace_back(target.confidence * 100.0);
        // An absent estimate gives an empty cell, not 0.
        if (row.plotsNeeded) cells.emplace_back(std::int64_t{*row.plotsNeeded});
        else cells.emplace_back();
    }
    return t;
}

nlohmann::ordered_json IntervalsJson(const std::array<std::optional<calc::Interval>, 3>& intervals) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (std::size_t k = 0; k < intervals.size(); ++k)
        out[LevelText(calc::kConfidenceLevels[k])] =
            intervals[k] ? nlohmann::ordered_json::array({intervals[k]->low, intervals[k]->high})
                         : nlohmann::ordered_json(nullptr);
    return out;
}

nlohmann::ordered_json PrecisionJson(const std::vector<report::PrecisionRow>& rows,
                                     const report::PrecisionTarget& target, int plots) {
    nlohmann::ordered_json figures = nlohmann::ordered_json::array();
    for (const report::PrecisionRow& row : rows) {
        const calc::MeanPrecision& p = row.precision;
        figures.push_back({{"figure", row.key},
                           {"label", row.label},
                           {"unit", report::UnitText(row.unit)},
                           {"n", p.n},
                           {"mean", p.mean},
                           {"stdDev", Json(p.stdDev)},
                           {"stdErr", Json(p.stdErr)},
                           {"percentErr", Json(p.percentErr)},
                           {"cvPercent", Json(p.cvPercent)},
                           {"intervals", IntervalsJson(p.intervals)},
                           {"plotsNeeded", row.plotsNeeded ? nlohmann::ordered_json(*row.plotsNeeded)
                                                           : nlohmann::ordered_json(nullptr)}});
    }
    // `plots` is passed through to the sentence only; the figures themselves carry their own n.
    return {{"target", {{"errorPercent", target.errorPercent}, {"confidencePercent", target.confidence * 100.0}}},
            {"sentence", report::PlotsNeededSentence(rows, target, plots)},
            {"figures", figures}};
}

} // namespace sorrelby::exchange
