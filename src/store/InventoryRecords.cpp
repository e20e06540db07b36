/*
 * Reads the inventory's site row, plots and tally lines, and the lookup database's species rows,
 * into typed records, and writes a calculation's results back. Each fixed-column reader prepares
 * one SELECT whose column positions match hard-coded indexes in its getters, so the SELECT text
 * and the getters must change together. The site result fields are named once, in FigureFields
 * tables that ForEachFigure visits in one fixed order. The site results reader, the search for
 * infinite values, and the writer's SQL text and bindings all walk that order, which keeps
 * placeholders and values aligned. writeResultRows issues the UPDATEs inside a transaction:
 * WriteResults commits it, and RehearseWriteResults lets it end uncommitted.
 */
#include "InventoryRecords.h"

#include "PlotPhotoValues.h"

#include <cmath>
#include <string_view>

namespace sorrelby::store {

namespace {

// A NULL field reads as nothing rather than 0, so an unentered value stays distinct from a stored
// zero.
Number NumberAt(const Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.getDouble(col);
}

// Field names come from the statement's own result columns, which live as long as the
// program: the texts below are literals.
WholeField WholeAt(const Statement& st, int col, const char* name) {
    return {NumberAt(st, col), name};
}

// Joins stem, number and suffix for each number from `from` to `to` inclusive, separated by
// commas. For example, Numbered("TPABrk", 1, 3, " = ?") gives "TPABrk1 = ?, TPABrk2 = ?, TPABrk3 =
// ?". The result is empty when from > to.
std::string Numbered(const char* stem, int from, int to, const char* suffix = "") {
    std::string out;
    for (int i = from; i <= to; ++i) out += std::string(out.empty() ? "" : ", ") + stem + std::to_string(i) + suffix;
    return out;
}

// An empty Number binds SQL NULL, so a missing result clears the stored field instead of writing
// 0.
void BindNumber(Statement& st, int index, const Number& v) {
    if (v) st.bind(index, *v);
    else st.bindNull(index);
}

// Indexed 0 to 2 to match the three-element record arrays; these literals are the names WholeAt
// attaches for reporting.
constexpr const char* kBreakFields[] = {"LrgeBrk1", "LrgeBrk2", "LrgeBrk3"};
constexpr const char* kSpeciesFields[] = {"Species1", "Species2", "Species3"};
constexpr const char* kPercentFields[] = {"SpeciesPercent1", "SpeciesPercent2", "SpeciesPercent3"};
constexpr const char* kDbhFields[] = {"Species1DBH", "Species2DBH", "Species3DBH"};
constexpr const char* kCountFields[] = {"ParticleCount0_25", "ParticleCount25_1", "ParticleCount1_3"};

// The site figures of the result fields, in one order shared by the reader and the writer:
// mean, standard deviation, standard error, percent error.
struct FigureFields {
    const char* mean;
    const char* stdDev;
    const char* stdErr;
    const char* percentErr;
};
// Entry c holds the fields of break class c + 1.
constexpr std::array<FigureFields, 7> kClassFigures{{
    {"TPABrk1", "StdTPABrk1", "SerrTPABrk1", "PerrTPABrk1"},
    {"TPABrk2", "StdTPABrk2", "SerrTPABrk2", "PerrTPABrk2"},
    {"TPABrk3", "StdTPABrk3", "SerrTPABrk3", "PerrTPABrk3"},
    {"TPABrk4", "StdTPABrk4", "SerrTPABrk4", "PerrTPABrk4"},
    {"TPABrk5", "StdTPABrk5", "SerrTPABrk5", "PerrTPABrk5"},
    {"TPABrk6", "StdTPABrk6", "SerrTPABrk6", "PerrTPABrk6"},
    {"TPABrk7", "StdTPABrk7", "SerrTPABrk7", "PerrTPABrk7"},
}};
constexpr FigureFields kTotal0to3{"TotTPA0to3", "stdtottpa0to3", "Serrtottpa0to3", "Perrtottpa0to3"};
constexpr FigureFields kTotal3Plus{"TotTPA3Plus", "stdtottpa3plus", "Serrtottpa3plus", "Perrtottpa3plus"};
constexpr FigureFields kPlotTotal{"tpatotal", "stdtottpaplot", "SerrtottpaPlot", "PerrtottpaPlot"};
constexpr FigureFields kDuffDepth{"DuffDepthAvg", "StdDuffDepth", "SerrDuffDepth", "PerrDuffDepth"};
constexpr FigureFields kFuelBedDepth{"FuelBedDepthAvg", "StdFuelBedDepth", "SerrFuelBedDepth", "PerrFuelBedDepth"};
constexpr FigureFields kSound3Plus{"TPA3PlusSound", "StdTPA3PlusSound", "SerrTPA3PlusSound", "PerrTPA3PlusSound"};
constexpr FigureFields kRotten3Plus{"TPA3PlusRotten", "StdTPA3PlusRotten", "SerrTPA3PlusRotten", "PerrTPA3PlusRotten"};

// Every figure of SiteResults with its fields, so reading and writing name each once.
template <typename Site, typename Visit> void ForEachFigure(Site& site, Visit visit) {
    // This visit order fixes the order of the writer's "name = ?" list, of its bound values, and
    // of the search for the first infinite figure.
    for (std::size_t c = 0; c < 7; ++c) visit(kClassFigures[c], site.classTpa[c]);
    visit(kTotal0to3, site.total0to3);
    visit(kTotal3Plus, site.total3Plus);
    visit(kPlotTotal, site.plotTotal);
    visit(kDuffDepth, site.duffDepth);
    visit(kFuelBedDepth, site.fuelBedDepth);
    visit(kSound3Plus, site.sound3Plus);
    visit(kRotten3Plus, site.rotten3Plus);
}

} // namespace

std::optional<SiteRecord> ReadSiteRecord(Database& db) {
    // Column positions: 0 rowid, 1-4 transect lengths, 5-7 breaks, 8 age class, 9-11 species
    // codes, 12-14 percents, 15-17 DBH, 18 needles retained, 19-29 text fields and acres. The
    // indexes below depend on this order.
    auto st = db.prepare("SELECT rowid, TrnsLen0_25, TrnsLen25_1, TrnsLen1_3, TrnsLen3, LrgeBrk1, LrgeBrk2, "
                         "LrgeBrk3, AgeClass, Species1, Species2, Species3, SpeciesPercent1, SpeciesPercent2, "
                         "SpeciesPercent3, Species1DBH, Species2DBH, Species3DBH, NeedlesRetainedPercent, "
                         "LocationName, Organization, InventoryBy, InventoryDate, Acres, AgeClassText, "
                         "Species1Text, Species2Text, Species3Text, Notes, CoefficientSet "
                         "FROM InventoryArea ORDER BY rowid LIMIT 1");
    // Only the lowest-rowid row is taken; a table with no rows gives nothing.
    if (!st.step()) return std::nullopt;
    SiteRecord s;
    s.rowid = st.getInt(0);
    for (std::size_t i = 0; i < 4; ++i) s.transectLength[i] = NumberAt(st, 1 + static_cast<int>(i));
    for (std::size_t i = 0; i < 3; ++i) s.largeBreak[i] = WholeAt(st, 5 + static_cast<int>(i), kBreakFields[i]);
    s.ageClass = WholeAt(st, 8, "AgeClass");
    for (std::size_t k = 0; k < 3; ++k) {
        const int c = static_cast<int>(k);
        s.speciesCode[k] = WholeAt(st, 9 + c, kSpeciesFields[k]);
        s.speciesPercent[k] = WholeAt(st, 12 + c, kPercentFields[k]);
        s.speciesDbh[k] = WholeAt(st, 15 + c, kDbhFields[k]);
    }
    s.needlesRetainedPercent = NumberAt(st, 18);
    s.locationName = st.getText(19);
    s.organization = st.getText(20);
    s.inventoryBy = st.getText(21);
    s.inventoryDate = st.getText(22);
    s.acres = NumberAt(st, 23);
    s.ageClassText = st.getText(24);
    for (std::size_t k = 0; k < 3; ++k) s.speciesText[k] = st.getText(25 + static_cast<int>(k));
    s.notes = st.getText(28);
    s.coefficientSet = st.getText(29);
    return s;
}

std::vector<PlotRecord> ReadPlotRecords(Database& db) {
    std::vector<PlotRecord> plots;
    // Records are large: room for all of them at once spares copying them as the list grows.
    plots.reserve(static_cast<std::size_t>(CountPlots(db)));
    // Column positions: 0 ID, 1 slope, 2-4 fuel bed depths, 5-6 duff depths, 7-9 counts, 10
    // needles, 11-17 TPABrk1-7 (from Numbered), 18-19 averages, 20 plot number, 21-22 sound and
    // rotten loadings, 23-24 labels.
    auto st = db.prepare("SELECT ID, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, "
                         "DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3, tpaneedles, " +
                         Numbered("TPABrk", 1, 7) +
                         ", DuffDepthAvg, FuelBedDepthAvg, PlotNumber, TPA3PlusSound, "
                         "TPA3PlusRotten, BookLabel, PhotoLabel FROM Plot ORDER BY rowid");
    while (st.step()) {
        // The reserve comes from a separate count; if more rows arrive, the vector simply grows.
        // The reference is used only within this iteration.
        PlotRecord& p = plots.emplace_back();
        p.id = st.getInt(0);
        p.slope = WholeAt(st, 1, "TrnsSlope");
        for (std::size_t i = 0; i < 3; ++i) p.fuelBedDepth[i] = NumberAt(st, 2 + static_cast<int>(i));
        for (std::size_t i = 0; i < 2; ++i) p.duffDepth[i] = NumberAt(st, 5 + static_cast<int>(i));
        for (std::size_t i = 0; i < 3; ++i) p.count[i] = WholeAt(st, 7 + static_cast<int>(i), kCountFields[i]);
        p.needles = NumberAt(st, 10);
        for (std::size_t c = 0; c < 7; ++c) p.tpa[c] = NumberAt(st, 11 + static_cast<int>(c));
        p.duffDepthAvg = NumberAt(st, 18);
        p.fuelBedDepthAvg = NumberAt(st, 19);
        p.number = st.getText(20);
        // The plot number is read twice from the same column: once as text and once as the
        // engine's own value.
        p.numberValue = st.getValue(20);
        p.sound3Plus = NumberAt(st, 21);
        p.rotten3Plus = NumberAt(st, 22);
        p.bookLabel = st.getText(23);
        p.photoLabel = st.getText(24);
    }
    return plots;
}

std::vector<TallyLine> ReadTallyLines(Database& db, TallyColumns columns) {
    const bool measured = columns == TallyColumns::Measured;
    std::vector<TallyLine> lines;
    lines.reserve(static_cast<std::size_t>(CountTallyLines(db)));
    // Measured reads column 3 Rotten and columns 4-23 dia1-dia20. Loadings reads columns 3-6
    // TPABkr4-7. Fields of the other set keep their defaults.
    auto st = db.prepare("SELECT ID, PlotID, Species, " +
                         (measured ? "Rotten, " + Numbered("dia", 1, 20) : Numbered("TPABkr", 4, 7)) +
                         " FROM Material3Plus ORDER BY PlotID, ID");
    while (st.step()) {
        TallyLine& line = lines.emplace_back();
        line.id = st.getInt(0);
        line.plotId = st.getInt(1);
        line.species = st.getText(2);
        if (measured) {
            // Any nonzero stored number means rotten; NULL or 0 means sound.
            line.rotten = !st.isNull(3) && st.getDouble(3) != 0;
            for (std::size_t i = 0; i < 20; ++i) line.dia[i] = NumberAt(st, 4 + static_cast<int>(i));
        } else {
            for (std::size_t k = 0; k < 4; ++k) line.tpa[k] = NumberAt(st, 3 + static_cast<int>(k));
        }
    }
    return lines;
}

std::vector<SpeciesRow> ReadSpeciesRows(Database& lookup, SpeciesColumns columns) {
    // SortOrder keeps the order in which the rows were delivered; the calculation refers
    // to rows by their position in it.
    auto st = lookup.prepare("SELECT * FROM Species ORDER BY SortOrder");
    return ReadSpeciesRows(st, columns);
}

// The statement may select any column set, so columns are located by name. column() is used for
// required fields, and findColumn for fields older tables lack; a negative result from findColumn
// marks an absent column and is skipped below.
std::vector<SpeciesRow> ReadSpeciesRows(Statement& st, SpeciesColumns columns) {
    const bool all = columns == SpeciesColumns::All;
    const int code = st.column("SpeciesCode");
    const int name = all ? st.column("SpeciesText") : -1;
    std::array<int, 4> gravity{};
    std::array<int, 8> slot{};
    std::array<int, 13> foliage{};
    std::array<int, 4> secant{-1, -1, -1, -1};
    int rotten = -1;
    if (all) {
        for (int c = 1; c <= 4; ++c)
            gravity[static_cast<std::size_t>(c - 1)] = st.column("SpGravitySizeCls_" + std::to_string(c));
        for (int c = 1; c <= 3; ++c) {
            // Slash coefficients go to slots 1-3 and natural-fuel coefficients to slots 4-6; c =
            // 2, for example, fills slot[2] and slot[5]. Slot 0 is left unused.
            slot[static_cast<std::size_t>(c)] = st.column("SlashDSqrSizeCls_" + std::to_string(c));
            slot[static_cast<std::size_t>(c + 3)] = st.column("NonSlashDSqrSizeCls_" + std::to_string(c));
        }
        slot[7] = st.column("NdleToBrachRatio");
        // Lookup tables made before the measured secants have no such columns.
        for (int c = 1; c <= 4; ++c)
            secant[static_cast<std::size_t>(c - 1)] = st.findColumn("SecantSizeCls_" + std::to_string(c));
        rotten = st.findColumn("SpGravityRotten");
    }
    // Foliage is read for both column sets, at indexes 1-12.
    for (int c = 1; c <= 12; ++c) foliage[static_cast<std::size_t>(c)] = st.column("FlgeClass" + std::to_string(c));

    // Unlike NumberAt, an empty coefficient reads as 0.
    const auto zeroIfEmpty = [&st](int col) { return st.isNull(col) ? 0.0 : st.getDouble(col); };
    std::vector<SpeciesRow> rows;
    while (st.step()) {
        SpeciesRow& r = rows.emplace_back();
        r.code = WholeAt(st, code, "SpeciesCode");
        for (std::size_t c = 1; c <= 12; ++c) r.foliage[c] = zeroIfEmpty(foliage[c]);
        // With CodesAndFoliage, the row keeps its defaults from here on.
        if (!all) continue;
        r.name = st.getText(name);
        for (std::size_t c = 0; c < 4; ++c) r.specificGravity[c] = zeroIfEmpty(gravity[c]);
        for (std::size_t s = 1; s <= 7; ++s) r.slot[s] = zeroIfEmpty(slot[s]);
        for (std::size_t c = 0; c < 4; ++c)
            if (secant[c] >= 0) r.secant[c] = NumberAt(st, secant[c]);
        if (rotten >= 0) r.rottenGravity = NumberAt(st, rotten);
    }
    return rows;
}

std::vector<SpeciesRow> ReadSpeciesRows(const std::filesystem::path& lookupFile, SpeciesColumns columns) {
    auto db = Database::open(lookupFile, OpenMode::ReadOnly);
    return ReadSpeciesRows(db, columns);
}

std::optional<std::int64_t> PlotOfTallyLine(Database& db, std::int64_t lineId) {
    auto st = db.prepare("SELECT PlotID FROM Material3Plus WHERE ID = ?");
    st.bind(1, lineId);
    // Both a missing line and a line whose PlotID is NULL give nothing.
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getInt(0);
}

std::int64_t CountPlots(Database& db) {
    // If scalar yields nothing, the count is taken as 0.
    auto n = db.scalar("SELECT count(*) FROM Plot");
    return n ? std::get<std::int64_t>(*n) : 0;
}

std::int64_t CountTallyLines(Database& db) {
    auto n = db.scalar("SELECT count(*) FROM Material3Plus");
    return n ? std::get<std::int64_t>(*n) : 0;
}

SiteResults ReadSiteResults(Database& db) {
    SiteResults r;
    r.plots = static_cast<int>(CountPlots(db));
    {
        // COUNT(column) counts only non-NULL values. For example, 10 plots with 8 duff averages
        // give duffDepthPlots = 8, and missingFrom(8) is then true.
        auto given = db.prepare("SELECT COUNT(DuffDepthAvg), COUNT(FuelBedDepthAvg) FROM Plot");
        // If no row comes back, both counts stay at -1, meaning "not counted".
        if (given.step()) {
            r.duffDepthPlots = static_cast<int>(given.getInt(0));
            r.fuelBedDepthPlots = static_cast<int>(given.getInt(1));
        }
    }
    // Fields are fetched by name from SELECT *. Without a site row, only the plot counts are
    // filled and every figure stays empty.
    auto st = db.prepare("SELECT * FROM InventoryArea ORDER BY rowid LIMIT 1");
    if (!st.step()) return r;
    ForEachFigure(r, [&st](const FigureFields& f, SiteFigure& fig) {
        fig = {st.getOptionalDouble(f.mean), st.getOptionalDouble(f.stdDev), st.getOptionalDouble(f.stdErr),
               st.getOptionalDouble(f.percentErr)};
    });
    // The CFPABrk fields have no statistics, so they are read outside ForEachFigure.
    for (std::size_t c = 0; c < 7; ++c) r.classCfpa[c] = st.getOptionalDouble("CFPABrk" + std::to_string(c + 1));
    r.needles = st.getOptionalDouble("tpaneedles");
    r.volumeTotal = st.getOptionalDouble("CFPATotal");
    for (std::size_t b = 0; b < 3; ++b) r.largeBreaks[b] = st.getOptionalDouble(kBreakFields[b]);
    return r;
}

namespace {

// There are two overloads: plain doubles, and Numbers, where an empty value counts as finite.
bool IsInfinite(double v) {
    return std::isinf(v);
}
bool IsInfinite(const Number& v) {
    return v && std::isinf(*v);
}

// The field of a plot's results holding an infinite number; nothing when all are finite.
std::optional<std::string> InfinitePlotField(const PlotResult& p) {
    if (IsInfinite(p.total0to3)) return "TotTPA0to3";
    if (IsInfinite(p.total3Plus)) return "TotTPA3Plus";
    if (IsInfinite(p.total)) return "TotTPAPlot";
    if (!p.loadings) return std::nullopt;
    const PlotLoadings& l = *p.loadings;
    for (std::size_t k = 0; k < 7; ++k) {
        if (IsInfinite(l.tpa[k])) return "TPABrk" + std::to_string(k + 1);
        if (IsInfinite(l.cfpa[k])) return "CFPABrk" + std::to_string(k + 1);
    }
    if (IsInfinite(l.duffDepth)) return "DuffDepthAvg";
    if (IsInfinite(l.fuelBedDepth)) return "FuelBedDepthAvg";
    if (IsInfinite(l.sound3Plus)) return "TPA3PlusSound";
    if (IsInfinite(l.rotten3Plus)) return "TPA3PlusRotten";
    return std::nullopt;
}

std::optional<std::string> InfiniteLineField(const LineResult& r) {
    for (std::size_t k = 0; k < 4; ++k) {
        // Index k stands for class k + 4, so k = 0 is reported as TPABkr4 or CFPABrk4.
        if (IsInfinite(r.tpa[k])) return "TPABkr" + std::to_string(k + 4);
        if (IsInfinite(r.cfpa[k])) return "CFPABrk" + std::to_string(k + 4);
    }
    return std::nullopt;
}

std::optional<std::string> InfiniteSiteField(const SiteResults& site) {
    std::optional<std::string> found;
    // The visitor cannot stop ForEachFigure early, so once `found` is set, each later visit
    // returns at once, keeping the first match in visit order.
    ForEachFigure(site, [&found](const FigureFields& f, const SiteFigure& fig) {
        if (found) return;
        if (IsInfinite(fig.mean)) found = f.mean;
        else if (IsInfinite(fig.stdDev)) found = f.stdDev;
        else if (IsInfinite(fig.stdErr)) found = f.stdErr;
        else if (IsInfinite(fig.percentErr)) found = f.percentErr;
    });
    if (found) return found;
    for (std::size_t k = 0; k < 7; ++k)
        if (IsInfinite(site.classCfpa[k])) return "CFPABrk" + std::to_string(k + 1);
    if (IsInfinite(site.needles)) return "tpaneedles";
    if (IsInfinite(site.volumeTotal)) return "CFPATotal";
    return std::nullopt;
}

} // namespace

// Checks plots first, then lines, then the site. A line whose plot cannot be found is reported
// with an empty plot number.
std::optional<InfiniteResult> FindInfiniteResult(Database& db, const InventoryResults& results) {
    for (const PlotResult& p : results.plots)
        if (auto field = InfinitePlotField(p)) return InfiniteResult{PlotNumberText(db, p.id), *field};
    for (const LineResult& l : results.lines) {
        if (auto field = InfiniteLineField(l)) {
            const auto plot = PlotOfTallyLine(db, l.id);
            return InfiniteResult{plot ? PlotNumberText(db, *plot) : std::string(), *field};
        }
    }
    if (auto field = InfiniteSiteField(results.site)) return InfiniteResult{std::string(), *field};
    return std::nullopt;
}

namespace {

// Every result row of a run, inside the caller's transaction.
void writeResultRows(Database& db, const InventoryResults& results) {
    {
        // Placeholders 1-4 take TPABkr4-7, 5-8 take CFPABrk4-7, and 9 takes the line ID. The
        // statement is prepared once and reused for every line.
        auto line = db.prepare("UPDATE Material3Plus SET " + Numbered("TPABkr", 4, 7, " = ?") + ", " +
                               Numbered("CFPABrk", 4, 7, " = ?") + " WHERE ID = ?");
        for (const LineResult& l : results.lines) {
            // The statement is reset before each line; every placeholder is rebound below.
            line.reset();
            for (std::size_t k = 0; k < 4; ++k) {
                line.bind(static_cast<int>(1 + k), l.tpa[k]);
                BindNumber(line, static_cast<int>(5 + k), l.cfpa[k]);
            }
            line.bind(9, l.id).run();
        }
    }
    {
        auto totals = db.prepare("UPDATE Plot SET TotTPA0to3 = ?, TotTPA3Plus = ?, TotTPAPlot = ? WHERE ID = ?");
        // Plots without loadings use `totals`, which leaves their given loadings untouched; the
        // other plots use `full`. In `full`, placeholders 1-3 are the totals, 4-10 TPABrk, 11-17
        // CFPABrk, 18-21 the depths and condition loadings, and 22 the ID.
        auto full = db.prepare("UPDATE Plot SET TotTPA0to3 = ?, TotTPA3Plus = ?, TotTPAPlot = ?, " +
                               Numbered("TPABrk", 1, 7, " = ?") + ", " + Numbered("CFPABrk", 1, 7, " = ?") +
                               ", DuffDepthAvg = ?, FuelBedDepthAvg = ?, TPA3PlusSound = ?, TPA3PlusRotten = ? "
                               "WHERE ID = ?");
        for (const PlotResult& p : results.plots) {
            Statement& st = p.loadings ? full : totals;
            st.reset();
            st.bind(1, p.total0to3).bind(2, p.total3Plus).bind(3, p.total);
            int i = 4;
            if (p.loadings) {
                // Fourteen binds move i from 4 to 18, so the depths take 18-21 and i ends at 22
                // for the ID.
                for (double v : p.loadings->tpa) st.bind(i++, v);
                for (const Number& v : p.loadings->cfpa) BindNumber(st, i++, v);
                st.bind(i, p.loadings->duffDepth).bind(i + 1, p.loadings->fuelBedDepth);
                st.bind(i + 2, p.loadings->sound3Plus).bind(i + 3, p.loadings->rotten3Plus);
                i += 4;
            }
            // With `totals`, i is still 4 here, which is that statement's ID placeholder.
            st.bind(i, p.id).run();
        }
    }
    {
        // The SET list is built with the same ForEachFigure walk used for binding. Each figure's
        // trailing ", " leads into the CFPABrk list. Fourteen figures give placeholders 1-56,
        // CFPABrk 57-63, needles 64, volume 65 and rowid 66.
        std::string sql = "UPDATE InventoryArea SET ";
        const auto addFigure = [&sql](const FigureFields& f, const SiteFigure&) {
            sql += std::string(f.mean) + " = ?, " + f.stdDev + " = ?, " + f.stdErr + " = ?, " + f.percentErr + " = ?, ";
        };
        ForEachFigure(results.site, addFigure);
        auto st =
            db.prepare(sql + Numbered("CFPABrk", 1, 7, " = ?") + ", tpaneedles = ?, CFPATotal = ? WHERE rowid = ?");
        int i = 1;
        ForEachFigure(results.site, [&st, &i](const FigureFields&, const SiteFigure& fig) {
            // The four values of each figure are bound in the same order addFigure wrote their
            // names.
            for (const Number* v : {&fig.mean, &fig.stdDev, &fig.stdErr, &fig.percentErr}) BindNumber(st, i++, *v);
        });
        for (const Number& v : results.site.classCfpa) BindNumber(st, i++, v);
        BindNumber(st, i++, results.site.needles);
        BindNumber(st, i++, results.site.volumeTotal);
        st.bind(i, results.siteRowid).run();
        auto set = db.prepare("UPDATE InventoryArea SET CalcCoefficientSet = ?, CalcCoefficientDigest = ? "
                              "WHERE rowid = ?");
        // The coefficient set and its digest are written by a second UPDATE within the caller's
        // transaction, so they are kept or dropped together with the results.
        set.bindAll(results.coefficientSet, results.coefficientDigest, results.siteRowid).run();
    }
}

} // namespace

void WriteResults(Database& db, const InventoryResults& results) {
    Transaction tx(db);
    // If any UPDATE throws, commit is never reached and the transaction takes back every row as it
    // ends.
    writeResultRows(db, results);
    tx.commit();
}

void RehearseWriteResults(Database& db, const InventoryResults& results) {
    // Never committed: the transaction takes every row back when it ends.
    Transaction tx(db);
    // Any UPDATE that would fail throws here just as it would in WriteResults.
    writeResultRows(db, results);
}

} // namespace sorrelby::store
