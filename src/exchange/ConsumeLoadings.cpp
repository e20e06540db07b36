/*
 * Builds the comma-separated fuel loadings text that the consumption models read, from an
 * inventory's inputs and stored results: one site row and, on request, one row per plot, each
 * holding only the columns it measures, with every other number column written as 0. Fine-wood
 * loadings and duff depth come straight from the stored means. For the 3-inch-plus columns, a
 * planar intercept inventory is recalculated with breaks of 9 and 20 in., and each line's loading
 * is added as sound or rotten. A photo series puts each stored class into the layout class it
 * nests in, or mostly covers, and notes any class that does not nest. The total is summed
 * afterwards, then the header, column line and rows are written with CRLF line ends.
 */
#include "ConsumeLoadings.h"

#include "calc/PlanarIntercept.h"
#include "photo/CsvTable.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

namespace sorrelby::exchange {

namespace {

// The layout's columns in its own order.
const char* const kColumns[] = {"fuelbed_number",
                                "filename",
                                "cover_type",
                                "ecoregion",
                                "overstory_loading",
                                "midstory_loading",
                                "understory_loading",
                                "snags_c1_foliage_loading",
                                "snags_c1wo_foliage_loading",
                                "snags_c1_wood_loading",
                                "snags_c2_loading",
                                "snags_c3_loading",
                                "shrubs_primary_loading",
                                "shrubs_secondary_loading",
                                "shrubs_primary_perc_live",
                                "shrubs_secondary_perc_live",
                                "nw_primary_loading",
                                "nw_secondary_loading",
                                "nw_primary_perc_live",
                                "nw_secondary_perc_live",
                                "w_sound_0_quarter_loading",
                                "w_sound_quarter_1_loading",
                                "w_sound_1_3_loading",
                                "w_sound_3_9_loading",
                                "w_sound_9_20_loading",
                                "w_sound_gt20_loading",
                                "w_rotten_3_9_loading",
                                "w_rotten_9_20_loading",
                                "w_rotten_gt20_loading",
                                "w_stump_sound_loading",
                                "w_stump_rotten_loading",
                                "w_stump_lightered_loading",
                                "litter_depth",
                                "litter_loading",
                                "lichen_depth",
                                "lichen_loading",
                                "moss_depth",
                                "moss_loading",
                                "basal_accum_loading",
                                "squirrel_midden_loading",
                                "ladderfuels_loading",
                                "duff_lower_depth",
                                "duff_lower_loading",
                                "duff_upper_depth",
                                "duff_upper_loading",
                                "pile_clean_loading",
                                "pile_dirty_loading",
                                "pile_vdirty_loading",
                                "Total_available_fuel_loading",
                                "efg_natural",
                                "efg_activity"};

// kFine pairs by index with result classes 0 to 2. kSound and kRotten are indexed by layout class:
// 0 is 3-9, 1 is 9-20 and 2 is over 20 in.
const char* const kFine[] = {"w_sound_0_quarter_loading", "w_sound_quarter_1_loading", "w_sound_1_3_loading"};
const char* const kSound[] = {"w_sound_3_9_loading", "w_sound_9_20_loading", "w_sound_gt20_loading"};
const char* const kRotten[] = {"w_rotten_3_9_loading", "w_rotten_9_20_loading", "w_rotten_gt20_loading"};
// The layout's classes of 3 in. and more: 3-9, 9-20, over 20 in.
constexpr std::array<double, 2> kLayoutBreaks{9, 20};

// One row: the measured columns by name; every other number column is 0.
struct Row {
    std::string name;
    std::map<std::string, double> values;
};

// Six decimals for every number cell, e.g. 1.5 gives "1.500000".
std::string Fixed(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
}

// %g drops trailing zeros, so ClassText gives "3-9 in." or "20 in. and more".
std::string BoundText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string ClassText(const SizeClass& c) {
    return c.high ? BoundText(c.low) + "-" + BoundText(*c.high) + " in." : BoundText(c.low) + " in. and more";
}

// The layout class a class of `c` nests in, or the one holding most of it.
std::size_t LayoutClassOf(const SizeClass& c, bool& nests) {
    // classOf puts a diameter below 9 in class 0, from 9 up to 20 in class 1, and 20 or more in
    // class 2.
    const auto classOf = [](double d) -> std::size_t {
        return d < kLayoutBreaks[0] ? 0 : d < kLayoutBreaks[1] ? 1 : 2;
    };
    const std::size_t low = classOf(c.low);
    // An open-ended class nests only if it starts at 20 or more. "15 in. and more" goes to class 1
    // and is flagged as not nesting.
    if (!c.high) {
        nests = low == 2;
        return low;
    }
    // The upper bound is treated as exclusive, so 1e-9 is taken off it: 3-9 gives classOf(8.999…)
    // = 0, the same as its low end, and nests. For 5-15 the ends fall in 0 and 1, so the midpoint
    // 10 picks class 1.
    nests = low == classOf(*c.high - 1e-9);
    return nests ? low : classOf((c.low + *c.high) / 2);
}

std::string PlotName(const std::string& site, const store::PlotRecord& p) {
    // Gives e.g. "North plot 4", or "plot 4" when the site has no location name.
    return (site.empty() ? std::string("plot ") : site + " plot ") + p.number;
}

} // namespace

std::vector<std::string> ConsumeColumnsNotMeasured(store::InventoryKind kind) {
    // These are the columns this code fills. The rotten columns are filled only for planar
    // intercept.
    std::vector<std::string> measured{"fuelbed_number", "filename", "duff_upper_depth", "Total_available_fuel_loading"};
    measured.insert(measured.end(), std::begin(kFine), std::end(kFine));
    measured.insert(measured.end(), std::begin(kSound), std::end(kSound));
    if (kind == store::InventoryKind::PlanarIntercept)
        measured.insert(measured.end(), std::begin(kRotten), std::end(kRotten));
    std::vector<std::string> out;
    for (const char* column : kColumns)
        if (std::find(measured.begin(), measured.end(), column) == measured.end()) out.emplace_back(column);
    return out;
}

ConsumeLoadings MakeConsumeLoadings(const ExportInputs& in, const calc::SpeciesCoefficients& species, bool perPlot,
                                    const std::string& generatorVersion, const std::string& dateCreated) {
    const bool planar = in.kind == store::InventoryKind::PlanarIntercept;
    const store::SiteResults& r = in.results;
    ConsumeLoadings out;
    // Row 0 is the site. Rows 1 onward follow in.plots order, only with perPlot.
    std::vector<Row> rows(1 + (perPlot ? in.plots.size() : 0));
    rows[0].name = in.site.locationName;
    // A missing mean is written as 0, the same as an unmeasured column.
    for (std::size_t c = 0; c < 3; ++c) rows[0].values[kFine[c]] = r.classTpa[c].mean.value_or(0);
    rows[0].values["duff_upper_depth"] = r.duffDepth.mean.value_or(0);
    for (std::size_t i = 0; perPlot && i < in.plots.size(); ++i) {
        const store::PlotRecord& p = in.plots[i];
        Row& row = rows[i + 1];
        row.name = PlotName(in.site.locationName, p);
        for (std::size_t c = 0; c < 3; ++c) row.values[kFine[c]] = p.tpa[c].value_or(0);
        row.values["duff_upper_depth"] = p.duffDepthAvg.value_or(0);
    }
    // The large-wood columns are set to 0 first, so the += below starts from zero. A photo series
    // gets no rotten entries, and those are written as 0 by the lookup at output.
    for (Row& row : rows)
        for (std::size_t k = 0; k < 3; ++k) {
            row.values[kSound[k]] = 0;
            if (planar) row.values[kRotten[k]] = 0;
        }

    if (planar) {
        // The same calculation with the layout's breaks: each line's share of the site mean
        // by class, sound or rotten by the line.
        store::SiteRecord site = in.site;
        // The copy keeps in.site unchanged. Only the breaks change, so the recalculation splits
        // the same lines at 9 and 20 in.
        site.largeBreak[0].value = kLayoutBreaks[0];
        site.largeBreak[1].value = kLayoutBreaks[1];
        site.largeBreak[2].value = 0;
        const store::InventoryResults split = calc::CalculatePlanarIntercept(site, in.plots, in.lines, species);
        // Looked up by id, so each line result finds its rotten flag and its plot.
        std::map<std::int64_t, const store::TallyLine*> lines;
        for (const auto& line : in.lines) lines[line.id] = &line;
        std::map<std::int64_t, std::size_t> rowOfPlot;
        for (std::size_t i = 0; perPlot && i < in.plots.size(); ++i) rowOfPlot[in.plots[i].id] = i + 1;
        const double plots = split.site.plots;
        for (const store::LineResult& l : split.lines) {
            const auto line = lines.find(l.id);
            // A result whose line is not among the inputs adds nothing.
            if (line == lines.end()) continue;
            const char* const* names = line->second->rotten ? kRotten : kSound;
            const auto row = rowOfPlot.find(line->second->plotId);
            for (std::size_t k = 0; k < 3; ++k) {
                // With 4 plots, a line contributing 0.5 t/ac to the site mean adds 0.5 to the site
                // row and 2.0 to its plot's row.
                rows[0].values[names[k]] += l.tpa[k];
                // A line's share of the site mean is its plot's loading over the plot count.
                if (row != rowOfPlot.end()) rows[row->second].values[names[k]] += l.tpa[k] * plots;
            }
        }
    } else {
        // Stored large class c holds its mean at classTpa[3 + c] and its plot value at tpa[3 + c].
        const std::vector<SizeClass> large = LargeClassesOf(in.kind, r.largeBreaks);
        for (std::size_t c = 0; c < large.size(); ++c) {
            bool nests = true;
            const std::size_t k = LayoutClassOf(large[c], nests);
            // A class that does not nest is still added in full to the chosen column; the note
            // names both.
            if (!nests)
                out.unsplit.push_back(ClassText(large[c]) +
                                      " does not nest in the classes 3-9, 9-20, over 20 in.; "
                                      "written in " +
                                      std::string(kSound[k]));
            rows[0].values[kSound[k]] += r.classTpa[3 + c].mean.value_or(0);
            for (std::size_t i = 0; perPlot && i < in.plots.size(); ++i)
                rows[i + 1].values[kSound[k]] += in.plots[i].tpa[3 + c].value_or(0);
        }
    }
    // The total is every column whose name contains "_loading", summed after all the others are
    // set. It is not yet in the map on this pass, so it does not count itself.
    for (Row& row : rows) {
        double total = 0;
        for (const auto& [name, value] : row.values)
            if (std::string(name).find("_loading") != std::string::npos) total += value;
        row.values["Total_available_fuel_loading"] = total;
    }

    out.notMeasured = ConsumeColumnsNotMeasured(in.kind);

    // One header line, then the column names, with CRLF line ends throughout.
    out.text = "GeneratorName=Sorrelby,GeneratorVersion=" + generatorVersion + ",DateCreated=" + dateCreated + "\r\n";
    for (std::size_t i = 0; i < std::size(kColumns); ++i) out.text += (i ? "," : "") + std::string(kColumns[i]);
    out.text += "\r\n";
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const Row& row = rows[n];
        // fuelbed_number is the 1-based row index, and filename is the row name quoted as a CSV
        // field. Columns from index 2 follow kColumns order, and any absent column is written as
        // 0.000000.
        out.text += std::to_string(n + 1) + "," + photo::CsvField(row.name);
        for (std::size_t i = 2; i < std::size(kColumns); ++i) {
            const auto v = row.values.find(kColumns[i]);
            out.text += "," + Fixed(v == row.values.end() ? 0.0 : v->second);
        }
        out.text += "\r\n";
    }
    return out;
}

} // namespace sorrelby::exchange
