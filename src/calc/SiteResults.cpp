/*
 * Reads stored site statistics back into SiteResults: the plot count comes from table Plot and
 * every figure from the first InventoryArea row. Each statistic is one named column read as an
 * optional number, so a column with no value leaves its field empty.
 */
#include "SiteResults.h"

#include <string>

namespace sorrelby::calc {

namespace {

std::optional<double> Optional(const store::Statement& st, const std::string& field) {
    return st.getOptionalDouble(field);
}

SiteFigure Figure(const store::Statement& st, const std::string& mean, const std::string& stdDev,
                  const std::string& stdErr, const std::string& percentErr) {
    return {Optional(st, mean), Optional(st, stdDev), Optional(st, stdErr), Optional(st, percentErr)};
}

} // namespace

SiteResults ReadSiteResults(store::Database& db) {
    SiteResults r;
    // The plot count is read even when there is no site row, and it stays 0 when the query returns
    // nothing.
    if (auto n = db.scalar("SELECT count(*) FROM Plot")) r.plots = static_cast<int>(std::get<std::int64_t>(*n));
    auto st = db.prepare("SELECT * FROM InventoryArea ORDER BY rowid LIMIT 1");
    // With no site row, only the plot count is filled and every figure stays empty.
    if (!st.step()) return r;
    for (int c = 1; c <= 7; ++c) {
        const std::string n = std::to_string(c);
        // Class c goes to index c - 1 and its column names carry its number: class 3 reads
        // TPABrk3, StdTPABrk3, SerrTPABrk3, PerrTPABrk3 and CFPABrk3.
        r.classTpa[static_cast<std::size_t>(c - 1)] =
            Figure(st, "TPABrk" + n, "StdTPABrk" + n, "SerrTPABrk" + n, "PerrTPABrk" + n);
        r.classCfpa[static_cast<std::size_t>(c - 1)] = Optional(st, "CFPABrk" + n);
    }
    r.total0to3 = Figure(st, "TotTPA0to3", "stdtottpa0to3", "Serrtottpa0to3", "Perrtottpa0to3");
    r.total3Plus = Figure(st, "TotTPA3Plus", "stdtottpa3plus", "Serrtottpa3plus", "Perrtottpa3plus");
    r.plotTotal = Figure(st, "tpatotal", "stdtottpaplot", "SerrtottpaPlot", "PerrtottpaPlot");
    r.sound3Plus = Figure(st, "TPA3PlusSound", "StdTPA3PlusSound", "SerrTPA3PlusSound", "PerrTPA3PlusSound");
    r.rotten3Plus = Figure(st, "TPA3PlusRotten", "StdTPA3PlusRotten", "SerrTPA3PlusRotten", "PerrTPA3PlusRotten");
    r.duffDepth = Figure(st, "DuffDepthAvg", "StdDuffDepth", "SerrDuffDepth", "PerrDuffDepth");
    r.fuelBedDepth = Figure(st, "FuelBedDepthAvg", "StdFuelBedDepth", "SerrFuelBedDepth", "PerrFuelBedDepth");
    r.needles = Optional(st, "tpaneedles");
    r.volumeTotal = Optional(st, "CFPATotal");
    // Columns LrgeBrk1 to LrgeBrk3 fill indexes 0 to 2.
    for (int b = 1; b <= 3; ++b) r.largeBreaks[static_cast<std::size_t>(b - 1)] = Optional(st, "LrgeBrk" + std::to_string(b));
    return r;
}

} // namespace sorrelby::calc
