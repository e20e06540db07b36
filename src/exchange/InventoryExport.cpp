/*
 * Turns one inventory's stored records and last results into named tables of typed cells, then
 * renders them as CSV, JSON or a README. MakeExport builds the site table, the plots table, the
 * pieces table for planar intercept, and the precision table once a calculation has run. Every
 * table shares one Units and one list of large classes, so headers and values agree. Each value is
 * scaled from US units and rounded to twelve significant digits. A missing or non-finite value
 * becomes an empty cell, which CSV writes as nothing and JSON as null.
 */
#include "InventoryExport.h"

#include "PrecisionExport.h"

#include "photo/CsvTable.h"
#include "report/ClassLabels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace sorrelby::exchange {

namespace {

using store::Number;

// The fine classes in inches. They occupy indexes 0 to 2 of every per-class array, and the large
// classes follow from index 3.
const std::array<SizeClass, 3> kFineClasses{SizeClass{0, 0.25}, SizeClass{0.25, 1}, SizeClass{1, 3}};

std::string Shortest(double v) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
}

// A bound as a header writes it: 0.25 -> "025", 7.5 -> "7p5", 20 -> "20".
std::string BoundId(double v) {
    std::string s = Shortest(v);
    // "0.25" loses its "0." and gains a leading "0", giving "025". Any other decimal point becomes
    // 'p'.
    if (s.rfind("0.", 0) == 0) return "0" + s.substr(2);
    for (char& c : s)
        if (c == '.') c = 'p';
    return s;
}

// Twelve significant digits: a converted figure reads 7.112 cm, not 7.111999999999999,
// and still carries more precision than any stored input.
double Rounded(double v) {
    char text[32];
    // The value is printed with %.12g and parsed back, so 7.111999999999999 prints as "7.112" and
    // returns as 7.112.
    std::snprintf(text, sizeof text, "%.12g", v);
    return std::strtod(text, nullptr);
}

ExportCell Scaled(const Number& v, double factor) {
    // An absent value, NaN or infinity gives an empty cell rather than a number.
    if (!v || !std::isfinite(*v)) return {};
    return Rounded(*v * factor);
}

ExportCell Text(const std::string& s) {
    // An empty string is written as an empty cell, so JSON shows null rather than "".
    if (s.empty()) return {};
    return s;
}

ExportCell ValueCell(const store::Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    // Any other alternative of the stored value gives an empty cell.
    return {};
}

// A stored date as ISO 8601 where it reads as one (YYYY-MM-DD or M/D/YYYY); else as stored.
std::string IsoDate(const std::string& stored) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    // The trailing %c makes sscanf return 4 when anything follows the day, so only text that is
    // exactly a date in one of the two forms is rewritten.
    if (std::sscanf(stored.c_str(), "%d-%d-%d%c", &y, &m, &d, &tail) == 3 ||
        std::sscanf(stored.c_str(), "%d/%d/%d%c", &m, &d, &y, &tail) == 3) {
        // Only these ranges are checked before the date is rewritten. A value outside them, or
        // unparsed text, is returned as stored.
        if (y >= 1000 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31) {
            char text[16];
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
            return text;
        }
    }
    return stored;
}

// Sum of the values present; empty when none is.
Number SumOf(const std::array<Number, 7>& tpa, std::size_t from, std::size_t to) {
    // Empty slots are skipped. With {1.2, empty, 0.5} the sum is 1.7; with all slots empty the
    // result stays empty rather than 0.
    Number sum;
    for (std::size_t c = from; c < to; ++c)
        if (tpa[c]) sum = sum.value_or(0) + *tpa[c];
    return sum;
}

// One table's columns and a row built beside them, so a header and its value never part.
class RowBuilder {
public:
    // Each builder appends a new empty row to the table it refers to. Only the builder for a
    // table's first row records headers, so later rows must add the same columns in the same
    // order.
    explicit RowBuilder(ExportTable& table, bool first) : table_(table), first_(first) { table_.rows.emplace_back(); }
    void add(const std::string& name, ExportCell cell) {
        if (first_) table_.header.push_back(name);
        table_.rows.back().push_back(std::move(cell));
    }

private:
    ExportTable& table_;
    bool first_;
};

// One Unit per kind of figure, derived once from the unit system and passed to every table.
struct Units {
    Unit load, volume, depth, length, area;
    explicit Units(UnitSystem u)
        : load(LoadingUnit(u)), volume(VolumeUnit(u)), depth(DepthUnit(u)), length(LengthUnit(u)), area(AreaUnit(u)) {}
};

// Writes five columns for one site figure. The mean, sd and se carry the unit suffix and factor.
// Percent error is unitless and unscaled. The _n column is the plot count passed in.
void AddFigure(RowBuilder& row, const std::string& name, const Unit& unit, const store::SiteFigure& f, int plots) {
    const std::string withUnit = name + "_" + unit.suffix;
    row.add(withUnit, Scaled(f.mean, unit.factor));
    row.add(withUnit + "_sd", Scaled(f.stdDev, unit.factor));
    row.add(withUnit + "_se", Scaled(f.stdErr, unit.factor));
    row.add(name + "_pct_err", Scaled(f.percentErr, 1));
    row.add(name + "_n", static_cast<std::int64_t>(plots));
}

// Builds the one-row site table. The order of the add calls is the column order in both CSV and
// JSON.
ExportTable SiteTable(const ExportInputs& in, const Units& u, const std::vector<SizeClass>& large) {
    ExportTable t{"site", {}, {}};
    RowBuilder row(t, true);
    const bool planar = in.kind == store::InventoryKind::PlanarIntercept;
    const store::SiteRecord& s = in.site;
    const store::SiteResults& r = in.results;
    row.add("file", Text(in.sourceFile));
    row.add("site_name", Text(s.locationName));
    row.add("organization", Text(s.organization));
    row.add("inventory_by", Text(s.inventoryBy));
    row.add("inventory_date", Text(IsoDate(s.inventoryDate)));
    row.add("kind", std::string(planar ? "planar intercept" : "photo series"));
    row.add("coefficient_set", Text(in.coefficientSet));
    row.add("plots", static_cast<std::int64_t>(r.plots));
    row.add("area_" + u.area.suffix, Scaled(s.acres, u.area.factor));
    if (planar) {
        // These names match indexes 0 to 3 of transectLength, one per piece size.
        const char* transects[] = {"0_025in", "025_1in", "1_3in", "3plus_in"};
        for (std::size_t k = 0; k < 4; ++k)
            row.add(std::string("transect_") + transects[k] + "_" + u.length.suffix,
                    Scaled(s.transectLength[k], u.length.factor));
        row.add("age_class", Text(s.ageClassText));
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string n = "species_" + std::to_string(i + 1);
            row.add(n, Text(s.speciesText[i]));
            row.add(n + "_code", Scaled(s.speciesCode[i].value, 1));
            row.add(n + "_pct", Scaled(s.speciesPercent[i].value, 1));
            row.add(n + "_dbh_" + u.depth.suffix, Scaled(s.speciesDbh[i].value, u.depth.factor));
        }
        row.add("needles_retained_pct", Scaled(s.needlesRetainedPercent, 1));
    }
    // The breaks the classes were calculated with; none where a class is open.
    for (std::size_t k = 0; k < 3; ++k)
        row.add("large_break_" + std::to_string(k + 1) + "_" + u.depth.suffix,
                k < large.size() ? Scaled(large[k].high, u.depth.factor) : ExportCell{});

    // Index c runs over classTpa: the three fine classes, then one per large class.
    for (std::size_t c = 0; c < 3 + large.size(); ++c)
        AddFigure(row, "load_" + ClassId(c < 3 ? kFineClasses[c] : large[c - 3]), u.load, r.classTpa[c], r.plots);
    for (std::size_t c = 0; c < 3 + large.size(); ++c)
        row.add("volume_" + ClassId(c < 3 ? kFineClasses[c] : large[c - 3]) + "_" + u.volume.suffix,
                Scaled(r.classCfpa[c], u.volume.factor));
    AddFigure(row, "load_0_3in", u.load, r.total0to3, r.plots);
    AddFigure(row, "load_3plus_in", u.load, r.total3Plus, r.plots);
    if (planar) {
        AddFigure(row, "load_3plus_sound", u.load, r.sound3Plus, r.plots);
        AddFigure(row, "load_3plus_rotten", u.load, r.rotten3Plus, r.plots);
    }
    AddFigure(row, "load_total", u.load, r.plotTotal, r.plots);
    row.add("volume_total_" + u.volume.suffix, Scaled(r.volumeTotal, u.volume.factor));
    row.add("needles_" + u.load.suffix, Scaled(r.needles, u.load.factor));
    // A photo series depth rests on the plots whose photo gives one.
    AddFigure(row, "duff_depth", u.depth, r.duffDepth, r.duffDepthPlots >= 0 ? r.duffDepthPlots : r.plots);
    AddFigure(row, "fuelbed_depth", u.depth, r.fuelBedDepth, r.fuelBedDepthPlots >= 0 ? r.fuelBedDepthPlots : r.plots);
    return t;
}

// The columns written depend only on `planar`, `u` and `large`, never on the plot's values. This
// keeps every row matching the header the first row set.
void AddPlot(RowBuilder& row, const store::PlotRecord& p, bool planar, const Units& u,
             const std::vector<SizeClass>& large) {
    row.add("plot_number", ValueCell(p.numberValue));
    if (planar) {
        row.add("slope_pct", Scaled(p.slope.value, 1));
        for (std::size_t i = 0; i < 3; ++i)
            row.add("fuelbed_depth_" + std::to_string(i + 1) + "_" + u.depth.suffix,
                    Scaled(p.fuelBedDepth[i], u.depth.factor));
        for (std::size_t i = 0; i < 2; ++i)
            row.add("duff_depth_" + std::to_string(i + 1) + "_" + u.depth.suffix,
                    Scaled(p.duffDepth[i], u.depth.factor));
        for (std::size_t c = 0; c < 3; ++c) row.add("count_" + ClassId(kFineClasses[c]), Scaled(p.count[c].value, 1));
    } else {
        row.add("book", Text(p.bookLabel));
        row.add("photo", Text(p.photoLabel));
    }
    for (std::size_t c = 0; c < 3 + large.size(); ++c)
        row.add("load_" + ClassId(c < 3 ? kFineClasses[c] : large[c - 3]) + "_" + u.load.suffix,
                Scaled(p.tpa[c], u.load.factor));
    // tpa holds the three fine classes at 0 to 2 and up to four large classes at 3 to 6. Each sum
    // covers only the slots that hold a value.
    row.add("load_0_3in_" + u.load.suffix, Scaled(SumOf(p.tpa, 0, 3), u.load.factor));
    row.add("load_3plus_in_" + u.load.suffix, Scaled(SumOf(p.tpa, 3, 7), u.load.factor));
    if (planar) {
        row.add("load_3plus_sound_" + u.load.suffix, Scaled(p.sound3Plus, u.load.factor));
        row.add("load_3plus_rotten_" + u.load.suffix, Scaled(p.rotten3Plus, u.load.factor));
    }
    row.add("load_total_" + u.load.suffix, Scaled(SumOf(p.tpa, 0, 7), u.load.factor));
    row.add("duff_depth_" + u.depth.suffix, Scaled(p.duffDepthAvg, u.depth.factor));
    row.add("fuelbed_depth_" + u.depth.suffix, Scaled(p.fuelBedDepthAvg, u.depth.factor));
    row.add("needles_" + u.load.suffix, Scaled(p.needles, u.load.factor));
}

ExportTable PlotTable(const ExportInputs& in, const Units& u, const std::vector<SizeClass>& large) {
    ExportTable t{"plots", {}, {}};
    const bool planar = in.kind == store::InventoryKind::PlanarIntercept;
    for (std::size_t i = 0; i < in.plots.size(); ++i) {
        // Only the first plot's builder records the header.
        RowBuilder row(t, i == 0);
        AddPlot(row, in.plots[i], planar, u, large);
    }
    // With no plots, a default PlotRecord is used only to produce the header; its row is dropped.
    if (in.plots.empty()) { // the header alone
        RowBuilder row(t, true);
        AddPlot(row, store::PlotRecord{}, planar, u, large);
        t.rows.clear();
    }
    return t;
}

ExportTable PieceTable(const ExportInputs& in, const Units& u) {
    // Unlike the other tables, the header is fixed up front and rows are pushed directly, one per
    // piece.
    ExportTable t{"pieces", {"plot_number", "line", "species", "rotten", "diameter_" + u.depth.suffix}, {}};
    std::map<std::int64_t, const store::PlotRecord*> plots;
    // Plots are looked up by id. If two records share an id, the later one wins.
    for (const auto& p : in.plots) plots[p.id] = &p;
    std::map<std::int64_t, std::int64_t> linesOfPlot;
    for (const store::TallyLine& line : in.lines) {
        const auto plot = plots.find(line.plotId);
        if (plot == plots.end()) continue; // a line of no listed plot is not calculated either
        // Lines are numbered per plot from 1, in the order they are read.
        const std::int64_t lineNumber = ++linesOfPlot[line.plotId];
        for (const Number& d : line.dia) {
            // An empty or zero diameter slot holds no piece and yields no row.
            if (!d || *d == 0) continue;
            t.rows.push_back({ValueCell(plot->second->numberValue), lineNumber, Text(line.species),
                              static_cast<std::int64_t>(line.rotten ? 1 : 0), Scaled(d, u.depth.factor)});
        }
    }
    return t;
}

// An empty cell becomes JSON null.
nlohmann::ordered_json JsonCell(const ExportCell& cell) {
    if (auto* d = std::get_if<double>(&cell)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&cell)) return *i;
    if (auto* s = std::get_if<std::string>(&cell)) return *s;
    return nullptr;
}

} // namespace

ExportInputs ReadExportInputs(store::Database& db, store::InventoryKind kind, const std::string& sourceFile) {
    ExportInputs in;
    in.sourceFile = sourceFile;
    in.kind = kind;
    auto site = store::ReadSiteRecord(db);
    if (!site) throw std::runtime_error("The inventory has no site row.");
    in.site = std::move(*site);
    in.coefficientSet = in.site.coefficientSet;
    in.plots = store::ReadPlotRecords(db);
    // Tally lines are read only for planar intercept. For photo series the list stays empty, and
    // no pieces table is made.
    if (kind == store::InventoryKind::PlanarIntercept) in.lines = store::ReadTallyLines(db);
    in.results = store::ReadSiteResults(db);
    return in;
}

// Converts the report's large classes into bounds. An open class keeps no upper bound.
std::vector<SizeClass> LargeClassesOf(store::InventoryKind kind, const std::array<store::Number, 3>& breaks) {
    // The classes the reports name, from the breaks the calculation split at.
    const report::LargeClasses classes = report::StoredLargeClasses(kind, breaks);
    std::vector<SizeClass> out;
    for (int k = 0; k < classes.count(); ++k) out.push_back({classes.lower(k), classes.upper(k)});
    return out;
}

// {3, 6} gives "3_6in", {7.5, 12} gives "7p5_12in", and {20, none} gives "20plus_in".
std::string ClassId(const SizeClass& c) {
    if (!c.high) return BoundId(c.low) + "plus_in";
    return BoundId(c.low) + "_" + BoundId(*c.high) + "in";
}

ExportTable MakeSiteExport(const ExportInputs& in, UnitSystem units) {
    return SiteTable(in, Units(units), LargeClassesOf(in.kind, in.results.largeBreaks));
}

ExportContent MakeExport(const ExportInputs& in, UnitSystem units) {
    const Units u(units);
    const std::vector<SizeClass> large = LargeClassesOf(in.kind, in.results.largeBreaks);
    ExportContent content;
    content.units = units;
    content.tables.push_back(SiteTable(in, u, large));
    content.tables.push_back(PlotTable(in, u, large));
    if (in.kind == store::InventoryKind::PlanarIntercept) content.tables.push_back(PieceTable(in, u));
    // How well each site mean is known, at the default target; only after a calculation.
    if (in.results.plots > 0) {
        const report::PrecisionTarget target;
        content.tables.push_back(
            MakePrecisionExport(report::SitePrecision(in.results, in.kind, target), target, units));
    }
    return content;
}

// An empty cell writes nothing between its commas. Strings go through photo::CsvField for any
// quoting.
std::string CsvCell(const ExportCell& cell) {
    if (auto* d = std::get_if<double>(&cell)) return Shortest(*d);
    if (auto* i = std::get_if<std::int64_t>(&cell)) return std::to_string(*i);
    if (auto* s = std::get_if<std::string>(&cell)) return photo::CsvField(*s);
    return {};
}

std::string CsvText(const ExportTable& table) {
    std::string out;
    // Header names are quoted the same way as string cells, and each line ends in CRLF.
    for (std::size_t i = 0; i < table.header.size(); ++i) out += (i ? "," : "") + photo::CsvField(table.header[i]);
    out += "\r\n";
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) out += (i ? "," : "") + CsvCell(row[i]);
        out += "\r\n";
    }
    return out;
}

nlohmann::ordered_json JsonOf(const ExportContent& content) {
    nlohmann::ordered_json doc;
    const Units u(content.units);
    // The unit suffixes recorded here match the ones used in the table headers, since they come
    // from the same Units.
    doc["units"] = {{"system", content.units == UnitSystem::Us ? "us" : "metric"},
                    {"loading", u.load.suffix},
                    {"volume", u.volume.suffix},
                    {"depth", u.depth.suffix},
                    {"length", u.length.suffix},
                    {"area", u.area.suffix}};
    for (const ExportTable& t : content.tables) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (const auto& row : t.rows) {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            // Each cell is paired with the header at its index. The loop stops at the shorter of
            // row and header, so surplus cells are dropped rather than keyed by nothing.
            for (std::size_t i = 0; i < row.size() && i < t.header.size(); ++i) object[t.header[i]] = JsonCell(row[i]);
            rows.push_back(std::move(object));
        }
        // The site is one object; the others are lists of rows.
        if (t.name == "site") doc[t.name] = rows.empty() ? nlohmann::ordered_json::object() : rows[0];
        else doc[t.name] = std::move(rows);
    }
    return doc;
}

std::string ReadmeText(const ExportContent& content, const std::string& createdAt) {
    const bool metric = content.units == UnitSystem::Metric;
    std::string text = "Sorrelby export, made " + createdAt + ".\r\n\r\n";
    for (const ExportTable& t : content.tables) {
        // A count of 1 reads "1 row"; any other count, 0 included, reads "N rows".
        const std::string rows = std::to_string(t.rows.size()) + (t.rows.size() == 1 ? " row" : " rows");
        // Tables are described by name. A table with a name not listed here gets no line.
        if (t.name == "site")
            text += "site.csv    the site parameters and every site result with its standard\r\n"
                    "            deviation (_sd), standard error (_se), percent error (_pct_err)\r\n"
                    "            and the number of plots it is over (_n); " +
                    rows + "\r\n";
        else if (t.name == "plots") text += "plots.csv   each plot's inputs and results; " + rows + "\r\n";
        else if (t.name == "pieces")
            text += "pieces.csv  each piece of 3 in. and more: plot, tally line, species, rotten (1) or\r\n"
                    "            sound (0), diameter; " +
                    rows + "\r\n";
        else if (t.name == "precision")
            text += "precision.csv  how well each site mean is known: n, mean, sd, se, percent error,\r\n"
                    "            coefficient of variation, the 80, 90 and 95 % confidence intervals\r\n"
                    "            (Student's t on n - 1 degrees of freedom) and the plots needed for\r\n"
                    "            20 % error at 80 % confidence; loadings and depths share the table,\r\n"
                    "            so each row names its unit; " +
                    rows + "\r\n";
    }
    text += "\r\nEvery numeric header ends with its unit. Size classes are named by their bounds in\r\n"
            "inches whatever the units (load_0_025in is 0 to 0.25 in., load_20plus_in 20 in. and\r\n"
            "more). An empty value is one the inventory does not hold; it is never 0.\r\n\r\n";
    if (metric) {
        text += "Units: loadings Mg_ha (megagrams per hectare), volumes m3_ha, depths and diameters cm,\r\n"
                "transects m, area ha. Converted from the inventory's US units with\r\n"
                "1 t/ac = " +
                Shortest(kMegagramsPerHectarePerTonPerAcre) +
                " Mg/ha, 1 ft3/ac = " + Shortest(kCubicMetresPerCubicFoot / kHectaresPerAcre) +
                " m3/ha,\r\n"
                "1 in. = 2.54 cm, 1 ft = 0.3048 m, 1 acre = 0.40468564224 ha.\r\n";
    } else {
        text += "Units: loadings t_ac (short tons per acre), volumes ft3_ac, depths and diameters in,\r\n"
                "transects ft, area ac. (1 t/ac = " +
                Shortest(kMegagramsPerHectarePerTonPerAcre) + " Mg/ha.)\r\n";
    }
    return text;
}

} // namespace sorrelby::exchange
