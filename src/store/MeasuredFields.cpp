/*
 * Reads every value a crew measured in a working copy, together with its stored type, so callers
 * can tell numbers from text or binary data in number fields. Each field is selected next to its
 * typeof(), so values and type names alternate in the columns, and Reading interprets one such
 * pair. Three queries run in order: the first site row, then each plot by ID, then each
 * 3-inch-plus line. Each line is attached to its plot through an ID map that the plot query
 * builds.
 */
#include "MeasuredFields.h"

#include <map>

namespace sorrelby::store {

namespace {

// Value at `col`, whose type the engine reports in column `col + 1` (typeof()).
FieldReading Reading(const Statement& st, int col) {
    // The engine's typeof() names the stored type in lower case.
    const std::string type = st.getText(col + 1);
    if (type == "null") return {};
    if (type == "integer" || type == "real") return FieldReading::Of(st.getDouble(col));
    if (type == "text") return FieldReading::OfText(st.getText(col));
    // Any other type name is reported as Binary, and no value is kept.
    return {FieldReading::Type::Binary, 0, {}};
}

// For example, "X" gives "X, typeof(X)", the pair that Reading expects.
std::string Typed(const std::string& field) {
    return field + ", typeof(" + field + ")";
}

std::string TypedList(const std::string& stem, int from, int to) {
    std::string list;
    // For example, ("dia", 1, 3) gives the pairs for dia1, dia2 and dia3 in order, separated by
    // commas.
    for (int i = from; i <= to; ++i) list += (list.empty() ? "" : ", ") + Typed(stem + std::to_string(i));
    return list;
}

} // namespace

InventoryMeasurements ReadInventoryMeasurements(Database& work) {
    InventoryMeasurements m;
    {
        auto st =
            work.prepare("SELECT " + Typed("TrnsLen0_25") + ", " + Typed("TrnsLen25_1") + ", " + Typed("TrnsLen1_3") +
                         ", " + Typed("TrnsLen3") + ", " + TypedList("LrgeBrk", 1, 3) + ", " +
                         TypedList("SpeciesPercent", 1, 3) + ", " + Typed("Species1DBH") + ", " + Typed("Species2DBH") +
                         ", " + Typed("Species3DBH") + ", " + Typed("NeedlesRetainedPercent") +
                         ", InventoryType FROM InventoryArea ORDER BY rowid "
                         "LIMIT 1");
        // With no site row, inventoryType stays unset and every reading stays Empty.
        if (st.step()) {
            // c counts the fields read, and each field takes two columns, so field c's value is at
            // column 2c. The fourth transect length is at 6 and the first break at 8.
            int c = 0;
            for (auto& v : m.transectLength) v = Reading(st, (c++) * 2);
            for (auto& v : m.largeBreak) v = Reading(st, (c++) * 2);
            for (auto& v : m.speciesPercent) v = Reading(st, (c++) * 2);
            for (auto& v : m.speciesDbh) v = Reading(st, (c++) * 2);
            m.needlesRetainedPercent = Reading(st, (c++) * 2);
            // InventoryType follows the 14 pairs, at column 28, and is read without a type column.
            m.inventoryType = st.getText(c * 2);
        }
    }
    std::map<std::int64_t, std::size_t> plotById;
    {
        auto st = work.prepare("SELECT ID, PlotNumber, " + Typed("TrnsSlope") + ", " + TypedList("FuelBedDepth", 1, 3) +
                               ", " + TypedList("DuffDepth", 1, 2) + ", " + Typed("ParticleCount0_25") + ", " +
                               Typed("ParticleCount25_1") + ", " + Typed("ParticleCount1_3") + ", " +
                               TypedList("TPABrk", 1, 7) + ", " + Typed("DuffDepthAvg") + ", " +
                               Typed("FuelBedDepthAvg") + " FROM Plot ORDER BY ID");
        while (st.step()) {
            PlotMeasurements p;
            p.hasNumber = !st.isNull(1);
            p.plotNumber = p.hasNumber ? st.getText(1) : std::string("(no number)");
            // The plot's pairs start at column 2, after ID and PlotNumber. c += 2 moves to the
            // next value before each read.
            int c = 2;
            p.slope = Reading(st, c);
            for (auto& d : p.fuelBedDepth) d = Reading(st, c += 2);
            for (auto& d : p.duffDepth) d = Reading(st, c += 2);
            for (auto& n : p.counts) n = Reading(st, c += 2);
            for (auto& t : p.photoLoading) t = Reading(st, c += 2);
            p.duffDepthAvg = Reading(st, c += 2);
            p.fuelBedDepthAvg = Reading(st, c += 2);
            // Maps the plot's ID to its index in plots, so the lines read below can find it.
            plotById[st.getInt(0)] = m.plots.size();
            m.plots.push_back(std::move(p));
        }
    }
    // Ordering by PlotID, then ID, keeps each plot's lines in the order they were made.
    auto st = work.prepare("SELECT PlotID, " + TypedList("dia", 1, 20) + " FROM Material3Plus ORDER BY PlotID, ID");
    while (st.step()) {
        const auto plot = plotById.find(st.getInt(0));
        if (plot == plotById.end()) continue; // a line of no plot is never calculated
        std::array<FieldReading, 20> line{};
        // Pair i sits at column 1 + 2i, after PlotID, so dia20 is at 39.
        for (int i = 0; i < 20; ++i) line[static_cast<std::size_t>(i)] = Reading(st, 1 + 2 * i);
        m.plots[plot->second].lineDiameters.push_back(line);
    }
    return m;
}

} // namespace sorrelby::store
