/*
 * Converts coefficient sets between the lookup database and CSV files, and words the status notice
 * about an inventory's set. One column table drives both directions: the header written and
 * expected, the order of exported fields, and which member and index of SetSpeciesValues each
 * column fills on import. Export builds the whole file in memory and hands it to replaceFile.
 * Import gathers every problem it finds: the name, missing columns, bad fields, duplicate species
 * and species without a row. It installs only when that list is empty.
 */
#include "CoefficientSetFiles.h"

#include "photo/CsvTable.h"
#include "store/CoefficientSets.h"
#include "store/FileCopy.h"
#include "store/TextCase.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

namespace sorrelby::app {

namespace {

// What a column of a set file holds, and where in the species values it goes.
enum class ColumnKind { Code, Name, Source, Gravity, RottenGravity, NaturalDsq, SlashDsq, Secant, Foliage };

// `index` is the position within that kind's array, so sg_1-2.9in fills specificGravity[2].
// Single-valued kinds use 0.
struct SetColumn {
    const char* header;
    ColumnKind kind;
    std::size_t index;
};

// Specific gravities and d² are given per size class; secants are dimensionless; foliage is
// a fraction of the fine woody loading, by the average diameter breast high of the trees.
const std::vector<SetColumn>& Columns() {
    // This order is the exported column order, with source last. Import finds columns by header
    // name, so their order in a user's file does not matter.
    static const std::vector<SetColumn> columns = {
        {"species_code", ColumnKind::Code, 0},
        {"species_name", ColumnKind::Name, 0},
        {"sg_0-0.24in", ColumnKind::Gravity, 0},
        {"sg_0.25-0.9in", ColumnKind::Gravity, 1},
        {"sg_1-2.9in", ColumnKind::Gravity, 2},
        {"sg_3in+_sound", ColumnKind::Gravity, 3},
        {"sg_3in+_rotten", ColumnKind::RottenGravity, 0},
        {"d2_natural_0-0.24in_in2", ColumnKind::NaturalDsq, 0},
        {"d2_natural_0.25-0.9in_in2", ColumnKind::NaturalDsq, 1},
        {"d2_natural_1-2.9in_in2", ColumnKind::NaturalDsq, 2},
        {"d2_slash_0-0.24in_in2", ColumnKind::SlashDsq, 0},
        {"d2_slash_0.25-0.9in_in2", ColumnKind::SlashDsq, 1},
        {"d2_slash_1-2.9in_in2", ColumnKind::SlashDsq, 2},
        {"secant_0-0.24in", ColumnKind::Secant, 0},
        {"secant_0.25-0.9in", ColumnKind::Secant, 1},
        {"secant_1-2.9in", ColumnKind::Secant, 2},
        {"secant_3in+", ColumnKind::Secant, 3},
        {"foliage_fraction_class1", ColumnKind::Foliage, 0},
        {"foliage_fraction_dbh_1-2in", ColumnKind::Foliage, 1},
        {"foliage_fraction_dbh_3-4in", ColumnKind::Foliage, 2},
        {"foliage_fraction_dbh_5-6in", ColumnKind::Foliage, 3},
        {"foliage_fraction_dbh_7-10in", ColumnKind::Foliage, 4},
        {"foliage_fraction_dbh_11-14in", ColumnKind::Foliage, 5},
        {"foliage_fraction_dbh_15-18in", ColumnKind::Foliage, 6},
        {"foliage_fraction_dbh_19-22in", ColumnKind::Foliage, 7},
        {"foliage_fraction_dbh_23-26in", ColumnKind::Foliage, 8},
        {"foliage_fraction_dbh_27-30in", ColumnKind::Foliage, 9},
        {"foliage_fraction_dbh_31-34in", ColumnKind::Foliage, 10},
        {"foliage_fraction_dbh_35in+", ColumnKind::Foliage, 11},
        {"source", ColumnKind::Source, 0},
    };
    return columns;
}

// %.10g keeps up to ten significant digits, so 0.35 is written as "0.35" and 1e-12 as "1e-12",
// both of which ParseNumber reads back.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// An unset value is written as an empty field, which import accepts as blank for rotten gravity
// and secants.
std::string Optional(const store::Number& v) {
    return v ? Number(*v) : std::string();
}

// A whole field's number; nothing when it is not one.
std::optional<double> ParseNumber(const std::string& text) {
    // Trims spaces and tabs on both sides and then requires strtod to consume all that remains. So
    // "0.4x" fails, and so do inf and nan through isfinite. A blank field gives nothing.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::string t = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

} // namespace

// Built once, on first call, from the column table.
const std::vector<std::string>& CoefficientSetColumns() {
    static const std::vector<std::string> headers = [] {
        std::vector<std::string> h;
        for (const auto& c : Columns()) h.emplace_back(c.header);
        return h;
    }();
    return headers;
}

void ExportCoefficientSet(store::Database& lookup, const std::string& name, const std::filesystem::path& csv) {
    const auto set = store::FindCoefficientSet(lookup, name);
    if (!set) throw std::invalid_argument("There is no coefficient set \"" + name + "\".");
    std::map<std::int64_t, std::string> names;
    // A code missing from this map gets an empty name, because operator[] inserts it.
    for (const auto& [code, text] : store::LookupSpeciesCodes(lookup)) names[code] = text;
    std::string out;
    // The header names hold no commas, so they are written unquoted.
    for (const auto& h : CoefficientSetColumns()) out += (out.empty() ? "" : ",") + h;
    out += "\n";
    for (const auto& r : store::ReadSetValues(lookup, set->name)) {
        std::string line;
        for (const auto& c : Columns()) {
            std::string field;
            switch (c.kind) {
            case ColumnKind::Code: field = std::to_string(r.code); break;
            // Only the free-text name and source go through CsvField. Numbers are written bare.
            case ColumnKind::Name: field = photo::CsvField(names[r.code]); break;
            case ColumnKind::Source: field = photo::CsvField(r.source); break;
            case ColumnKind::Gravity: field = Number(r.specificGravity[c.index]); break;
            case ColumnKind::RottenGravity: field = Optional(r.rottenGravity); break;
            case ColumnKind::NaturalDsq: field = Number(r.naturalDsq[c.index]); break;
            case ColumnKind::SlashDsq: field = Number(r.slashDsq[c.index]); break;
            case ColumnKind::Secant: field = Optional(r.secant[c.index]); break;
            case ColumnKind::Foliage: field = Number(r.foliage[c.index]); break;
            }
            line += (line.empty() ? "" : ",") + field;
        }
        out += line + "\n";
    }
    store::replaceFile(csv, store::Durability::Durable, [&out](const std::filesystem::path& temp) {
        std::ofstream f(temp, std::ios::binary);
        f << out;
        // Closing before the stream check makes a failed final flush count as a write error.
        f.close();
        if (!f) throw std::runtime_error("Cannot write " + temp.string());
    });
}

// Name problems do not stop the check, so one call reports them together with the file's problems.
std::vector<std::string> ImportCoefficientSet(store::Database& lookup, const std::filesystem::path& csv,
                                              const SetImport& how) {
    const std::string file = csv.filename().string();
    std::vector<std::string> problems;
    const auto problem = [&](int line, const std::string& column, const std::string& text) {
        problems.push_back(file + ": line " + std::to_string(line) + (column.empty() ? "" : ", column " + column) +
                           ": " + text);
    };

    if (how.name.empty()) problems.push_back("The set needs a name.");
    if (const auto existing = store::FindCoefficientSet(lookup, how.name)) {
        if (existing->shipped)
            problems.push_back("\"" + existing->name +
                               "\" is a set delivered with the program; it cannot be replaced. Choose another name.");
        else if (!how.replace)
            problems.push_back("There is a set \"" + existing->name + "\" already; replace it or choose another name.");
    }

    photo::CsvTable table;
    try {
        // A file that cannot be read returns at once, with any name problems and the read error.
        table = photo::ReadCsvFile(csv);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
        return problems;
    }
    std::map<std::string, std::size_t> position;
    // If a header repeats, its last position is the one used.
    for (std::size_t i = 0; i < table.header.size(); ++i) position[table.header[i]] = i;
    bool columnsMissing = false;
    for (const auto& c : Columns()) {
        if (c.kind == ColumnKind::Source || position.count(c.header)) continue;
        problem(1, c.header, "the column is missing");
        columnsMissing = true;
    }
    if (columnsMissing) return problems;

    std::map<std::int64_t, std::string> known;
    for (const auto& [code, text] : store::LookupSpeciesCodes(lookup)) known[code] = text;
    // Holds each code's first line, for the duplicate message.
    std::map<std::int64_t, int> seen; // code -> line
    std::vector<store::SetSpeciesValues> rows;
    for (const auto& row : table.rows) {
        store::SetSpeciesValues v;
        v.source = "Imported from " + file;
        bool usable = true;
        for (const auto& c : Columns()) {
            const auto at = position.find(c.header);
            if (at == position.end()) continue;
            // Fields past the end of a short row read as empty, so required columns report "a
            // value is needed".
            const std::string text = at->second < row.fields.size() ? row.fields[at->second] : std::string();
            const auto value = ParseNumber(text);
            const auto needNumber = [&]() {
                if (value) return true;
                problem(row.line, c.header, Blank(text) ? "a value is needed" : "\"" + text + "\" is not a number");
                usable = false;
                return false;
            };
            // Both bounds are inclusive. For example, 1.3 gives "specific gravity 1.3 is outside
            // 0.1 to 1.2".
            const auto inRange = [&](double low, double high, const char* what) {
                if (*value >= low && *value <= high) return;
                problem(row.line, c.header,
                        std::string(what) + " " + text + " is outside " + Number(low) + " to " + Number(high));
                usable = false;
            };
            switch (c.kind) {
            case ColumnKind::Code:
                if (!needNumber()) break;
                // The code must be a whole number known to the lookup, so "12.5" is refused.
                if (*value != std::floor(*value) || !known.count(static_cast<std::int64_t>(*value))) {
                    problem(row.line, c.header, "unknown species code " + text);
                    usable = false;
                    break;
                }
                v.code = static_cast<std::int64_t>(*value);
                // The later row is flagged with the earlier row's line. Any problem blocks
                // installation, so neither row is installed.
                if (const auto [it, added] = seen.emplace(v.code, row.line); !added) {
                    problem(row.line, c.header,
                            "species code " + text + " is given already on line " + std::to_string(it->second));
                    usable = false;
                }
                break;
            case ColumnKind::Name: break; // the lookup's own name is kept
            case ColumnKind::Source:
                if (!Blank(text)) v.source = text;
                break;
            case ColumnKind::Gravity:
                if (needNumber()) {
                    inRange(0.1, 1.2, "specific gravity");
                    v.specificGravity[c.index] = *value;
                }
                break;
            case ColumnKind::RottenGravity:
                if (Blank(text)) break; // rotten pieces weigh as sound ones
                if (needNumber()) {
                    inRange(0.1, 1.2, "specific gravity");
                    v.rottenGravity = *value;
                }
                break;
            case ColumnKind::NaturalDsq:
            case ColumnKind::SlashDsq:
                if (!needNumber()) break;
                // d² must be strictly positive, so 0 is refused.
                if (*value <= 0) {
                    problem(row.line, c.header, "d² " + text + " must be greater than 0");
                    usable = false;
                }
                (c.kind == ColumnKind::NaturalDsq ? v.naturalDsq : v.slashDsq)[c.index] = *value;
                break;
            case ColumnKind::Secant:
                if (Blank(text)) break; // the age class factor applies
                if (needNumber()) {
                    inRange(1.0, 1.5, "secant");
                    v.secant[c.index] = *value;
                }
                break;
            case ColumnKind::Foliage:
                if (!needNumber()) break;
                // Foliage fractions have a lower bound of 0 and no upper bound.
                if (*value < 0) {
                    problem(row.line, c.header, "foliage fraction " + text + " is below 0");
                    usable = false;
                }
                v.foliage[c.index] = *value;
                break;
            }
        }
        if (usable) rows.push_back(v);
    }
    // Every species in the lookup needs a row. `seen` also holds codes whose rows had other
    // problems, so those are not reported again as missing.
    for (const auto& [code, text] : known)
        if (!seen.count(code))
            problems.push_back(file + ": species " + std::to_string(code) + " (" + text + ") has no row");
    // Any problem returns here, before anything is written.
    if (!problems.empty()) return problems;

    store::InstallCoefficientSet(lookup, how.name, how.description.empty() ? "Imported from " + file : how.description,
                                 rows);
    return problems;
}

// Checks in this order: a lookup with no sets says nothing; a named set the lookup lacks; no
// stored results or no recorded set says nothing; a different set name; and a changed digest.
std::string CoefficientNotice(store::Database& work, const std::filesystem::path& lookupFile) {
    const store::InventoryCoefficients state = store::ReadInventoryCoefficients(work);
    auto lookup = store::Database::open(lookupFile, store::OpenMode::ReadOnly);
    if (!store::HasCoefficientSets(lookup)) return {};
    const auto set = store::FindCoefficientSet(lookup, state.named);
    if (!set)
        return "The coefficient set \"" + state.named +
               "\" of this inventory is not in the lookup database: choose one on the site panel.";
    if (!state.hasResults || state.calculatedWith.empty()) return {};
    // Names are compared ASCII case-insensitively, so "Default" and "default" count as the same
    // set.
    if (!store::AsciiEqualIgnoringCase(state.calculatedWith, set->name))
        return "The stored results were calculated with \"" + state.calculatedWith + "\", not with \"" + set->name +
               "\" that this inventory names: the next calculation replaces them.";
    // When no digest was stored, this check is skipped.
    if (!state.calculatedDigest.empty() && state.calculatedDigest != store::CoefficientSetDigest(lookup, set->name))
        return "The coefficients of \"" + set->name +
               "\" changed since the stored results were calculated: the next calculation replaces them.";
    return {};
}

} // namespace sorrelby::app
