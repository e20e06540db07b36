#include "InventorySummary.h"

#include "CalcStop.h"
#include "FieldValues.h"
#include "FoliageFraction.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sorrelby::calc {

namespace {

// The statistics statement, joined from its six pieces exactly as the program has always
// issued it; its column names are matched without regard to case.
constexpr const char* kStatisticsSql =
    "SELECT Stdev(plot.tpabrk1) as STDTPABrk1, "
    "Stdev(plot.tpabrk2) as STDTPABrk2, Stdev(plot.tpabrk3) as STDTPABrk3, "
    "Stdev(plot.tpabrk4) as STDTPABrk4, Stdev(plot.tpabrk5) as STDTPABrk5, "
    "Stdev(plot.tpabrk6) as STDTPABrk6, Stdev(plot.tpabrk7) as STDTPABrk7, "
    "Stdev(plot.tottpa0to3) as STDtottpa0to3, Stdev(plot.tottpa3plus) as STDtottpa3plus, "
    "Stdev(plot.tottpaplot) as STDtottpaplot,"
    "Stdev(plot.DuffDepthAvg) as STDDuffDepth, Stdev(plot.FuelBedDepthAvg) as STDFuelBedDepth from PLOT;";

// The twelve quantities in the order their errors are computed: the statistics column,
// and the site fields for standard deviation, standard error and percent error.
struct Quantity {
    const char* statistic;
    const char* stdField;
    const char* serrField;
    const char* perrField;
};
constexpr std::array<Quantity, 12> kQuantities{{
    {"STDTPABrk1", "StdTPABrk1", "SerrTPABrk1", "PerrTPABrk1"},
    {"STDTPABrk2", "StdTPABrk2", "SerrTPABrk2", "PerrTPABrk2"},
    {"STDTPABrk3", "StdTPABrk3", "SerrTPABrk3", "PerrTPABrk3"},
    {"STDTPABrk4", "StdTPABrk4", "SerrTPABrk4", "PerrTPABrk4"},
    {"STDTPABrk5", "StdTPABrk5", "SerrTPABrk5", "PerrTPABrk5"},
    {"STDTPABrk6", "StdTPABrk6", "SerrTPABrk6", "PerrTPABrk6"},
    {"STDTPABrk7", "StdTPABrk7", "SerrTPABrk7", "PerrTPABrk7"},
    {"STDDuffDepth", "StdDuffDepth", "SerrDuffDepth", "PerrDuffDepth"},
    {"STDFuelBedDepth", "StdFuelBedDepth", "SerrFuelBedDepth", "PerrFuelBedDepth"},
    {"STDtottpa0to3", "stdtottpa0to3", "Serrtottpa0to3", "Perrtottpa0to3"},
    {"STDtottpaplot", "stdtottpaplot", "SerrtottpaPlot", "PerrtottpaPlot"},
    {"STDtottpa3plus", "stdtottpa3plus", "Serrtottpa3plus", "Perrtottpa3plus"},
}};

// What the summary reads from the site row.
struct SiteInputs {
    std::int64_t rowid = 0;
    std::array<double, 7> tpa{};
    double duffDepth = 0, fuelBedDepth = 0, tpatotal = 0;
    std::array<double, 3> code{}, percent{}, dbh{};
    double needlesRetained = 0;
};

SiteInputs ReadSite(store::Database& work) {
    auto st = work.prepare("SELECT rowid, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7, "
                           "DuffDepthAvg, FuelBedDepthAvg, tpatotal, Species1, Species2, Species3, "
                           "SpeciesPercent1, SpeciesPercent2, SpeciesPercent3, Species1DBH, Species2DBH, "
                           "Species3DBH, NeedlesRetainedPercent FROM InventoryArea ORDER BY rowid LIMIT 1");
    if (!st.step()) throw CalcStop("The inventory has no site row (InventoryArea is empty).");
    SiteInputs s;
    s.rowid = st.getInt(0);
    for (int c = 0; c < 7; ++c) s.tpa[static_cast<std::size_t>(c)] = NumberOrZero(st, 1 + c);
    s.duffDepth = NumberOrZero(st, 8);
    s.fuelBedDepth = NumberOrZero(st, 9);
    s.tpatotal = NumberOrZero(st, 10);
    for (std::size_t k = 0; k < 3; ++k) {
        s.code[k] = NumberOrZero(st, 11 + static_cast<int>(k));
        s.percent[k] = NumberOrZero(st, 14 + static_cast<int>(k));
        s.dbh[k] = NumberOrZero(st, 17 + static_cast<int>(k));
    }
    s.needlesRetained = NumberOrZero(st, 20);
    return s;
}

std::string UpdateSql() {
    std::string sql = "UPDATE InventoryArea SET TotTPA0to3 = ?, TotTPA3Plus = ?, tpaneedles = ?";
    for (const auto& q : kQuantities)
        sql += std::string(", ") + q.stdField + " = ?, " + q.serrField + " = ?, " + q.perrField + " = ?";
    return sql + " WHERE rowid = ?";
}

void BindOptional(store::Statement& st, int index, const std::optional<double>& v) {
    if (v) st.bind(index, *v);
    else st.bindNull(index);
}

// Standard error and percent error of a quantity from its standard deviation and mean, by
// the rule of every quantity of the summary.
std::pair<std::optional<double>, std::optional<double>> Errors(const std::optional<double>& deviation, double mean,
                                                               double divisor);

// The 3-inch-plus loading split into sound and rotten wood: standard deviation, standard
// error and percent error over the plots, against the site means the run stored.
void SummarizeWoodCondition(store::Database& work, double divisor, std::int64_t siteRow) {
    std::array<std::optional<double>, 2> deviation, mean;
    {
        auto st = work.prepare("SELECT Stdev(TPA3PlusSound), Stdev(TPA3PlusRotten) FROM Plot");
        st.step();
        for (int i = 0; i < 2; ++i)
            if (!st.isNull(i)) deviation[static_cast<std::size_t>(i)] = st.getDouble(i);
    }
    {
        auto st = work.prepare("SELECT TPA3PlusSound, TPA3PlusRotten FROM InventoryArea WHERE rowid = ?");
        st.bind(1, siteRow);
        if (st.step())
            for (int i = 0; i < 2; ++i) mean[static_cast<std::size_t>(i)] = NumberOrZero(st, i);
    }
    auto st = work.prepare("UPDATE InventoryArea SET StdTPA3PlusSound = ?, SerrTPA3PlusSound = ?, "
                           "PerrTPA3PlusSound = ?, StdTPA3PlusRotten = ?, SerrTPA3PlusRotten = ?, "
                           "PerrTPA3PlusRotten = ? WHERE rowid = ?");
    for (std::size_t i = 0; i < 2; ++i) {
        const auto [serr, perr] = Errors(deviation[i], mean[i].value_or(0.0), divisor);
        BindOptional(st, static_cast<int>(1 + 3 * i), deviation[i]);
        BindOptional(st, static_cast<int>(2 + 3 * i), serr);
        BindOptional(st, static_cast<int>(3 + 3 * i), perr);
    }
    st.bind(7, siteRow).run();
}

} // namespace

namespace {

std::pair<std::optional<double>, std::optional<double>> Errors(const std::optional<double>& deviation, double mean,
                                                               double divisor) {
    std::optional<double> serr = 0.0, perr = 0.0;
    if (deviation && *deviation != 0.0) {
        serr = *deviation / divisor;
        // A spread about a mean of 0 has no percent error; it is left empty.
        if (mean != 0.0) perr = PercentErrorAsStored(*serr / mean * 100.0);
        else perr.reset();
    }
    return {serr, perr};
}

} // namespace

double PercentErrorAsStored(double percent) {
    // "##0.00" rounds halves away from zero; the stored number is what that text reads as.
    const double rounded = std::round(percent * 100.0) / 100.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", rounded);
    return std::strtod(text, nullptr);
}

void SummarizeInventory(store::Database& work, int plotCount, const SpeciesCoefficients& species,
                        store::InventoryKind kind) {
    const double divisor = std::sqrt(static_cast<double>(plotCount));

    std::array<std::optional<double>, 12> deviation;
    {
        auto st = work.prepare(kStatisticsSql);
        st.step();
        for (std::size_t i = 0; i < kQuantities.size(); ++i) {
            const int col = st.column(kQuantities[i].statistic);
            if (!st.isNull(col)) deviation[i] = st.getDouble(col);
        }
    }

    const SiteInputs site = ReadSite(work);
    const double tot0to3 = site.tpa[0] + site.tpa[1] + site.tpa[2];
    const double tot3plus = site.tpa[3] + site.tpa[4] + site.tpa[5] + site.tpa[6];
    // The mean each percent error is taken against, in the order of kQuantities.
    const std::array<double, 12> mean{site.tpa[0], site.tpa[1], site.tpa[2], site.tpa[3],  site.tpa[4],
                                      site.tpa[5], site.tpa[6], site.duffDepth, site.fuelBedDepth,
                                      tot0to3,     site.tpatotal, tot3plus};

    // Needles ride on the fine fuels: each named species' share of the fine loading times
    // its foliage fraction, times the part of the foliage still retained. The mixed share
    // adds none.
    double needles = 0.0;
    for (std::size_t k = 0; k < 3; ++k) {
        if (site.percent[k] == 0) continue;
        const std::string n = std::to_string(k + 1);
        const auto code = ToInteger16(site.code[k], "Species" + n);
        const auto dbh = ToInteger16(site.dbh[k], "Species" + n + "DBH");
        const std::optional<double> fraction = FoliageFraction(species, code, dbh);
        if (!fraction) {
            if (kind == store::InventoryKind::PhotoSeries)
                throw CalcStop("Species code " + std::to_string(code) + " of the fuel composition (species " + n +
                               ") is not in the species table; the needle loading cannot be calculated.");
            continue;
        }
        needles += site.percent[k] * 0.01 * tot0to3 * *fraction * site.needlesRetained * 0.01;
    }

    auto st = work.prepare(UpdateSql());
    st.bind(1, tot0to3).bind(2, tot3plus).bind(3, needles);
    int p = 4;
    for (std::size_t i = 0; i < kQuantities.size(); ++i) {
        const auto [serr, perr] = Errors(deviation[i], mean[i], divisor);
        BindOptional(st, p++, deviation[i]);
        BindOptional(st, p++, serr);
        BindOptional(st, p++, perr);
    }
    st.bind(p, site.rowid);
    st.run();
    if (kind == store::InventoryKind::PlanarIntercept) SummarizeWoodCondition(work, divisor, site.rowid);
}

} // namespace sorrelby::calc
