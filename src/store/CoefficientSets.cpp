/*
 * Reads, fingerprints, installs, removes and carries over the coefficient sets of a lookup
 * database. A CoefficientSet row names each set, SetSpecies holds one row per species under the
 * Species sort order, and SetAgeClass holds a set's age-class rules where that table exists.
 * Stored intercept factors hold d² × specific gravity × 11.64: ReadSetValues divides them back to
 * d², and InstallCoefficientSet multiplies again. Sets marked Shipped can be neither replaced nor
 * removed. CarryUserCoefficientSets moves user sets into another lookup, renaming on clashes and
 * filling species that lookup adds.
 */
#include "CoefficientSets.h"

#include "TextCase.h"

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

namespace sorrelby::store {

namespace {

// The unit constant of the per-intercept factor (d² × specific gravity × 11.64).
constexpr double kInterceptConstant = 11.64;

// Joins stem and index from `from` to `to` with ", ": Numbered("FlgeClass", 1, 3) gives
// "FlgeClass1, FlgeClass2, FlgeClass3", and from > to gives an empty string.
std::string Numbered(const char* stem, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += std::string(out.empty() ? "" : ", ") + stem + std::to_string(i);
    return out;
}

// Every column a set's species row carries, in one order for copying and fingerprints.
const std::string& RowColumns() {
    // Built once on first use. ReadSetValues reads these by position (0 code, 1 text, 2-5 gravity,
    // 6-8 slash, 9-11 non-slash, 12 ratio, 13-24 foliage, 25-28 secant, 29 rotten gravity, 30
    // source), and the digest relies on Source being last.
    static const std::string columns =
        "SpeciesCode, SpeciesText, " + Numbered("SpGravitySizeCls_", 1, 4) + ", " +
        Numbered("SlashDSqrSizeCls_", 1, 3) + ", " + Numbered("NonSlashDSqrSizeCls_", 1, 3) + ", NdleToBrachRatio, " +
        Numbered("FlgeClass", 1, 12) + ", " + Numbered("SecantSizeCls_", 1, 4) + ", SpGravityRotten, Source";
    return columns;
}
// Must equal the number of names in RowColumns: 2 + 4 + 3 + 3 + 1 + 12 + 4 + 2 = 31. Inserts add 2
// placeholders for SetName and SortOrder.
constexpr int kRowColumnCount = 2 + 4 + 3 + 3 + 1 + 12 + 4 + 2;

// Seven columns: the copy loops bind exactly 7 values, and their inserts have 8 placeholders
// counting SetName.
constexpr const char* kRuleColumns = "AgeClassCode, NonHorizSizeCls_1, NonHorizSizeCls_2, NonHorizSizeCls_3, "
                                     "PineNonHorizSizeCls_1, PineNonHorizSizeCls_2, PineNonHorizSizeCls_3";

// Every read or write of age-class rules checks this first, and does nothing when the table is
// absent.
bool HasRules(Database& lookup) {
    return lookup.tableExists("SetAgeClass");
}

// Gives set `name` of `to` the rules of the first delivered set of `from` (which may be
// `to` itself).
void CopyDeliveredRules(Database& from, Database& to, const std::string& name) {
    // Nothing is copied when either side lacks the rules table or `from` has no delivered set.
    if (!HasRules(from) || !HasRules(to)) return;
    // The first delivered set is the Shipped one with the lowest SortOrder.
    auto first = from.prepare("SELECT SetName FROM CoefficientSet WHERE Shipped <> 0 ORDER BY SortOrder LIMIT 1");
    if (!first.step()) return;
    auto rules = from.prepare(std::string("SELECT ") + kRuleColumns + " FROM SetAgeClass WHERE SetName = ?");
    rules.bind(1, first.getText(0));
    auto add = to.prepare(std::string("INSERT INTO SetAgeClass (SetName, ") + kRuleColumns +
                          ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    while (rules.step()) {
        // The insert is reused for every rule row, so it is reset before each rebinding.
        add.reset();
        add.bind(1, name);
        for (int c = 0; c < 7; ++c) add.bind(2 + c, rules.getValue(c));
        add.run();
    }
}

// A name with no set row reads as not shipped.
bool IsShipped(Database& lookup, const std::string& name) {
    auto st = lookup.prepare("SELECT Shipped FROM CoefficientSet WHERE SetName = ?");
    st.bind(1, name);
    return st.step() && st.getInt(0) != 0;
}

std::optional<double> OptionalAt(const Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.getDouble(col);
}

// An empty value is written as NULL, not 0, so reading it back with OptionalAt gives an empty
// value again.
void BindOptional(Statement& st, int index, const Number& v) {
    if (v) st.bind(index, *v);
    else st.bindNull(index);
}

// Placeholders(3) gives "?, ?, ?".
std::string Placeholders(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += i ? ", ?" : "?";
    return out;
}

} // namespace

// Only the first InventoryArea row by rowid is read. An empty table gives a default result, and
// hasResults is true when tpatotal is non-NULL.
InventoryCoefficients ReadInventoryCoefficients(Database& work) {
    InventoryCoefficients out;
    auto st = work.prepare("SELECT CoefficientSet, CalcCoefficientSet, CalcCoefficientDigest, tpatotal "
                           "FROM InventoryArea ORDER BY rowid LIMIT 1");
    if (!st.step()) return out;
    out.named = st.getText(0);
    out.calculatedWith = st.getText(1);
    out.calculatedDigest = st.getText(2);
    out.hasResults = !st.isNull(3);
    return out;
}

bool InventoryNamesSet(Database& work, const std::string& name) {
    return AsciiEqualIgnoringCase(ReadInventoryCoefficients(work).named, name);
}

// Both tables must exist and hold at least one set; count(*) comes back as an int64.
bool HasCoefficientSets(Database& lookup) {
    if (!lookup.tableExists("CoefficientSet") || !lookup.tableExists("SetSpecies")) return false;
    const auto n = lookup.scalar("SELECT count(*) FROM CoefficientSet");
    return n && std::get<std::int64_t>(*n) > 0;
}

std::vector<CoefficientSetInfo> ListCoefficientSets(Database& lookup) {
    std::vector<CoefficientSetInfo> out;
    if (!HasCoefficientSets(lookup)) return out;
    // Shipped = 0 is 0 for delivered sets, so they come first in SortOrder. The CASE gives NULL
    // for user sets, which then sort by SetName.
    auto st = lookup.prepare("SELECT SetName, SetDescription, Shipped FROM CoefficientSet "
                             "ORDER BY Shipped = 0, CASE WHEN Shipped <> 0 THEN SortOrder END, SetName");
    // Non-empty sources in species order. `seen` drops repeats while keeping each source's first
    // position.
    auto sources = lookup.prepare("SELECT Source FROM SetSpecies WHERE SetName = ? AND ifnull(Source, '') <> '' "
                                  "ORDER BY SortOrder");
    while (st.step()) {
        CoefficientSetInfo& info = out.emplace_back();
        info.name = st.getText(0);
        info.description = st.getText(1);
        info.shipped = st.getInt(2) != 0;
        sources.reset();
        sources.bind(1, info.name);
        std::set<std::string> seen;
        while (sources.step())
            if (seen.insert(sources.getText(0)).second) info.sources.push_back(sources.getText(0));
    }
    return out;
}

// Returns the first set in list order whose name matches, ignoring ASCII case.
std::optional<CoefficientSetInfo> FindCoefficientSet(Database& lookup, const std::string& name) {
    for (auto& info : ListCoefficientSets(lookup))
        if (AsciiEqualIgnoringCase(info.name, name)) return std::move(info);
    return std::nullopt;
}

std::vector<SpeciesRow> ReadSetSpeciesRows(Database& lookup, const std::string& name, SpeciesColumns columns) {
    // A lookup without sets falls back to its plain species rows.
    if (!HasCoefficientSets(lookup)) return ReadSpeciesRows(lookup, columns);
    auto st = lookup.prepare("SELECT * FROM SetSpecies WHERE SetName = ? ORDER BY SortOrder");
    st.bind(1, name);
    return ReadSpeciesRows(st, columns);
}

std::vector<AgeClassRule> ReadSetAgeClassRules(Database& lookup, const std::string& name) {
    std::vector<AgeClassRule> out;
    if (!HasRules(lookup)) return out;
    auto st = lookup.prepare(std::string("SELECT ") + kRuleColumns +
                             " FROM SetAgeClass WHERE SetName = ? ORDER BY AgeClassCode");
    st.bind(1, name);
    // A NULL factor reads as 0.
    const auto number = [&st](int col) { return st.isNull(col) ? 0.0 : st.getDouble(col); };
    while (st.step()) {
        AgeClassRule& r = out.emplace_back();
        r.code = st.getInt(0);
        // Columns 1-3 are the general factors and 4-6 the pine factors.
        for (std::size_t c = 0; c < 3; ++c) {
            r.factors[c] = number(1 + static_cast<int>(c));
            r.pineFactors[c] = number(4 + static_cast<int>(c));
        }
    }
    return out;
}

std::string CoefficientSetDigest(Database& lookup, const std::string& name) {
    // An empty digest stands for "no sets" and for "a set with no species rows" alike.
    if (!HasCoefficientSets(lookup)) return {};
    auto st =
        lookup.prepare("SELECT SortOrder, " + RowColumns() + " FROM SetSpecies WHERE SetName = ? ORDER BY SortOrder");
    st.bind(1, name);
    // FNV-1a over every value as the engine writes it out, NULL told apart from any text.
    std::uint64_t hash = 1469598103934665603ULL;
    const auto add = [&hash](const std::string& text) {
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ULL;
        }
        // A separator byte after every value keeps "ab","c" and "a","bc" from hashing the same.
        hash ^= 0x1f;
        hash *= 1099511628211ULL;
    };
    bool any = false;
    while (st.step()) {
        // Column 0 is SortOrder, so reordering species changes the digest. The loop stops before
        // the last column, Source.
        any = true;
        // Sources are words about the numbers, not numbers: they change no result.
        for (int c = 0; c < st.columnCount() - 1; ++c) add(st.isNull(c) ? std::string("\x01null") : st.getText(c));
    }
    if (!any) return {};
    // The rules are hashed after the species rows, in AgeClassCode order, so a rule change also
    // changes the digest.
    if (HasRules(lookup)) {
        auto rules = lookup.prepare(std::string("SELECT ") + kRuleColumns +
                                    " FROM SetAgeClass WHERE SetName = ? ORDER BY AgeClassCode");
        rules.bind(1, name);
        while (rules.step())
            for (int c = 0; c < rules.columnCount(); ++c)
                add(rules.isNull(c) ? std::string("\x01null") : rules.getText(c));
    }
    // 16 zero-padded hex digits plus the terminator.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
}

// Species without a code are left out.
std::vector<std::pair<std::int64_t, std::string>> LookupSpeciesCodes(Database& lookup) {
    std::vector<std::pair<std::int64_t, std::string>> out;
    auto st = lookup.prepare("SELECT SpeciesCode, SpeciesText FROM Species WHERE SpeciesCode IS NOT NULL "
                             "ORDER BY SortOrder");
    while (st.step()) out.emplace_back(st.getInt(0), st.getText(1));
    return out;
}

std::vector<SetSpeciesValues> ReadSetValues(Database& lookup, const std::string& name) {
    std::vector<SetSpeciesValues> out;
    if (!HasCoefficientSets(lookup)) return out;
    auto st = lookup.prepare("SELECT " + RowColumns() + " FROM SetSpecies WHERE SetName = ? ORDER BY SortOrder");
    st.bind(1, name);
    const auto number = [&st](int col) { return st.isNull(col) ? 0.0 : st.getDouble(col); };
    while (st.step()) {
        SetSpeciesValues& v = out.emplace_back();
        v.code = st.getInt(0);
        for (std::size_t c = 0; c < 4; ++c) v.specificGravity[c] = number(2 + static_cast<int>(c));
        for (std::size_t c = 0; c < 3; ++c) {
            // The factors hold d² × s × 11.64; d² is what a specialist reads and writes.
            const double per = v.specificGravity[c] * kInterceptConstant;
            // A gravity of 0 or less gives d² 0 instead of dividing. Gravity 0.5 and a stored
            // factor of 11.64 give 11.64 / (0.5 × 11.64) = 2.
            v.slashDsq[c] = per > 0 ? number(6 + static_cast<int>(c)) / per : 0.0;
            v.naturalDsq[c] = per > 0 ? number(9 + static_cast<int>(c)) / per : 0.0;
        }
        for (std::size_t c = 0; c < 12; ++c) v.foliage[c] = number(13 + static_cast<int>(c));
        // Secant values and rotten gravity keep NULL as absent rather than 0.
        for (std::size_t c = 0; c < 4; ++c) v.secant[c] = OptionalAt(st, 25 + static_cast<int>(c));
        v.rottenGravity = OptionalAt(st, 29);
        v.source = st.getText(30);
    }
    return out;
}

// Every check runs before any write: a name, tables to hold it, not a delivered set, and rows
// giving each lookup species exactly once. A throw leaves the lookup untouched.
void InstallCoefficientSet(Database& lookup, const std::string& name, const std::string& description,
                           const std::vector<SetSpeciesValues>& rows) {
    if (name.empty()) throw std::invalid_argument("A coefficient set needs a name.");
    if (!HasCoefficientSets(lookup))
        throw std::invalid_argument(lookup.path().string() + " holds no coefficient sets to add to.");
    if (IsShipped(lookup, name))
        throw std::invalid_argument("\"" + name + "\" is a set delivered with the program; it cannot be replaced.");

    // Each species of the lookup once, under its stored place.
    std::map<std::int64_t, std::pair<std::int64_t, std::string>> place; // code -> SortOrder, name
    {
        // Keyed by code, so a code repeated in Species keeps only its last row.
        auto st =
            lookup.prepare("SELECT SpeciesCode, SortOrder, SpeciesText FROM Species WHERE SpeciesCode IS NOT NULL");
        while (st.step()) place[st.getInt(0)] = {st.getInt(1), st.getText(2)};
    }
    std::set<std::int64_t> given;
    for (const auto& r : rows) {
        if (!place.count(r.code)) throw std::invalid_argument("Unknown species code " + std::to_string(r.code) + ".");
        if (!given.insert(r.code).second)
            throw std::invalid_argument("Species code " + std::to_string(r.code) + " is given twice.");
    }
    // Missing codes are listed in ascending order, because the map is ordered.
    std::string missing;
    for (const auto& [code, where] : place)
        if (!given.count(code)) missing += (missing.empty() ? "" : ", ") + std::to_string(code);
    if (!missing.empty()) throw std::invalid_argument("Species missing from the set: " + missing + ".");

    // The deletes and inserts below are committed together at tx.commit().
    Transaction tx(lookup);
    // Rows of an existing set with this name are deleted first, so installing replaces it.
    lookup.prepare("DELETE FROM SetSpecies WHERE SetName = ?").bind(1, name).run();
    if (HasRules(lookup)) lookup.prepare("DELETE FROM SetAgeClass WHERE SetName = ?").bind(1, name).run();
    lookup.prepare("DELETE FROM CoefficientSet WHERE SetName = ?").bind(1, name).run();
    // The given rows carry no rules, so the set gets the rules of this lookup's first delivered
    // set.
    CopyDeliveredRules(lookup, lookup, name);
    // User sets get Shipped 0 and a NULL SortOrder, which lists them after delivered sets, by
    // name.
    lookup.prepare("INSERT INTO CoefficientSet (SetName, SetDescription, Shipped, SortOrder) VALUES (?, ?, 0, NULL)")
        .bindAll(name, description)
        .run();
    auto insert = lookup.prepare("INSERT INTO SetSpecies (SetName, SortOrder, " + RowColumns() + ") VALUES (" +
                                 Placeholders(2 + kRowColumnCount) + ")");
    for (const auto& r : rows) {
        insert.reset();
        // SortOrder and species text come from Species, not from the given row.
        insert.bind(1, name).bind(2, place[r.code].first).bind(3, r.code).bind(4, place[r.code].second);
        int i = 5;
        for (double g : r.specificGravity) insert.bind(i++, g);
        // Multiplies d² back into the stored factor: d² 2 with gravity 0.5 stores 2 × 0.5 × 11.64
        // = 11.64.
        for (std::size_t c = 0; c < 3; ++c) insert.bind(i++, r.slashDsq[c] * r.specificGravity[c] * kInterceptConstant);
        for (std::size_t c = 0; c < 3; ++c)
            insert.bind(i++, r.naturalDsq[c] * r.specificGravity[c] * kInterceptConstant);
        insert.bind(i++, 0.0); // the needle to branch ratio: no calculation uses it
        for (double f : r.foliage) insert.bind(i++, f);
        for (const Number& s : r.secant) BindOptional(insert, i++, s);
        BindOptional(insert, i++, r.rottenGravity);
        insert.bind(i, r.source).run();
    }
    tx.commit();
}

void RemoveCoefficientSet(Database& lookup, const std::string& name) {
    if (!FindCoefficientSet(lookup, name)) throw std::invalid_argument("There is no coefficient set \"" + name + "\".");
    if (IsShipped(lookup, name))
        throw std::invalid_argument("\"" + name + "\" is a set delivered with the program; it cannot be removed.");
    // The existence and shipped checks above come before this transaction, so a refused name
    // deletes nothing.
    Transaction tx(lookup);
    lookup.prepare("DELETE FROM SetSpecies WHERE SetName = ?").bind(1, name).run();
    if (HasRules(lookup)) lookup.prepare("DELETE FROM SetAgeClass WHERE SetName = ?").bind(1, name).run();
    lookup.prepare("DELETE FROM CoefficientSet WHERE SetName = ?").bind(1, name).run();
    tx.commit();
}

void CarryUserCoefficientSets(Database& from, Database& to) {
    // Returns quietly when `from` has no sets or `to` has no CoefficientSet table.
    if (!HasCoefficientSets(from) || !to.tableExists("CoefficientSet")) return;
    // Carried rows take `to`'s SortOrder, so they follow the newer edition's species order.
    std::map<std::int64_t, std::int64_t> place; // code -> SortOrder in `to`
    {
        auto st = to.prepare("SELECT SpeciesCode, SortOrder FROM Species WHERE SpeciesCode IS NOT NULL");
        while (st.step()) place[st.getInt(0)] = st.getInt(1);
    }
    auto sets = from.prepare("SELECT SetName, SetDescription FROM CoefficientSet WHERE Shipped = 0 ORDER BY SetName");
    auto rows = from.prepare("SELECT " + RowColumns() + " FROM SetSpecies WHERE SetName = ? ORDER BY SortOrder");
    auto addSet =
        to.prepare("INSERT INTO CoefficientSet (SetName, SetDescription, Shipped, SortOrder) VALUES (?, ?, 0, NULL)");
    auto addRow = to.prepare("INSERT INTO SetSpecies (SetName, SortOrder, " + RowColumns() + ") VALUES (" +
                             Placeholders(2 + kRowColumnCount) + ")");
    while (sets.step()) {
        // " (own)" is appended until the name clashes with no set in `to`: "Coast" clashing twice
        // becomes "Coast (own) (own)".
        std::string name = sets.getText(0);
        while (IsShipped(to, name) || FindCoefficientSet(to, name)) name += " (own)";
        addSet.reset();
        addSet.bindAll(name, sets.getText(1)).run();
        std::set<std::int64_t> carried;
        rows.reset();
        // The rows are read under the set's name in `from`, not the renamed one.
        rows.bind(1, sets.getText(0));
        while (rows.step()) {
            const std::int64_t code = rows.getInt(0);
            if (!place.count(code)) continue; // a species the newer edition dropped
            carried.insert(code);
            addRow.reset();
            addRow.bind(1, name).bind(2, place[code]);
            // All 31 columns are copied as stored, the old species text included.
            for (int c = 0; c < kRowColumnCount; ++c) addRow.bind(3 + c, rows.getValue(c));
            addRow.run();
        }
        // The set's own age-class rules, or (from an edition without them) the delivered ones.
        bool ruled = false;
        // The set's own rules are carried only when both lookups have the rules table.
        if (HasRules(from) && HasRules(to)) {
            auto rules = from.prepare(std::string("SELECT ") + kRuleColumns + " FROM SetAgeClass WHERE SetName = ?");
            rules.bind(1, sets.getText(0));
            auto add = to.prepare(std::string("INSERT INTO SetAgeClass (SetName, ") + kRuleColumns +
                                  ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            while (rules.step()) {
                ruled = true;
                add.reset();
                add.bind(1, name);
                for (int c = 0; c < 7; ++c) add.bind(2 + c, rules.getValue(c));
                add.run();
            }
        }
        // A set that carried no rules gets the first delivered set's rules from `to`.
        if (!ruled) CopyDeliveredRules(to, to, name);
        // A species the newer edition added takes its delivered coefficients, so every
        // row keeps its place.
        for (const auto& [code, order] : place) {
            // Species already carried are skipped. The others copy the same named columns from the
            // Species row with that SortOrder, preparing the statement again for each species.
            if (carried.count(code)) continue;
            auto fill = to.prepare("INSERT INTO SetSpecies (SetName, SortOrder, " + RowColumns() + ") SELECT ?, ?, " +
                                   RowColumns() + " FROM Species WHERE SortOrder = ?");
            fill.bindAll(name, order, order).run();
        }
    }
}

} // namespace sorrelby::store
