/*
 * Builds the fixtures for the calculation tests. WriteLookup stores made-up species rows in a new
 * lookup database, and NumberedSpecies makes rows whose values show which slot or column was read.
 * TestInventory copies the build's MasterInv.Mdb template into a test folder, so a test can set
 * site fields, add plots and lines, and read single fields back. Every insert goes through Insert,
 * and every per-row read goes through Scalar.
 */
#include "CalcTestData.h"

#include "store/Schema.h"

namespace fs = std::filesystem;

namespace sorrelby::test {

namespace {

// Returns nothing when no row has this ID or the column is NULL. sql must hold exactly one
// placeholder, which takes the ID.
std::optional<double> Scalar(store::Database& db, const std::string& sql, std::int64_t id) {
    auto st = db.prepare(sql);
    st.bind(1, id);
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getDouble(0);
}

// Returns the new row's ID. With no fields it inserts defaults, because an empty column list is
// not valid SQL. The table name goes in unquoted.
std::int64_t Insert(store::Database& db, const std::string& table, const FieldValues& fields) {
    if (fields.empty()) {
        db.exec("INSERT INTO " + table + " DEFAULT VALUES");
        return db.lastInsertId();
    }
    std::string names, marks;
    for (const auto& [name, value] : fields) {
        // Two fields give their two quoted names joined by a comma, and the marks "?, ?".
        names += (names.empty() ? "" : ", ") + store::quoteIdentifier(name);
        marks += marks.empty() ? "?" : ", ?";
    }
    auto st = db.prepare("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")");
    int i = 0;
    // Placeholders count from 1, and walking fields in the same order puts each value on its own
    // column.
    for (const auto& [name, value] : fields) st.bind(++i, value);
    st.run();
    return db.lastInsertId();
}

} // namespace

fs::path WriteLookup(const fs::path& file, const std::vector<SpeciesData>& rows) {
    auto db = store::Database::open(file, store::OpenMode::Create);
    store::createLookupSchema(db);
    store::Transaction tx(db);
    int order = 0;
    for (const SpeciesData& r : rows) {
        // SortOrder counts 1, 2, ... so the stored order is the order of rows.
        FieldValues f{{"SortOrder", std::int64_t{++order}},
                      {"SpeciesCode", std::int64_t{r.code}},
                      {"SpeciesText", r.name},
                      {"Use", std::int64_t{-1}}};
        for (int c = 1; c <= 4; ++c) f.emplace_back("SpGravitySizeCls_" + std::to_string(c), r.gravity[c - 1]);
        for (int c = 1; c <= 3; ++c) {
            // Slots 1-3 fill the slash columns and slots 4-6 the natural fuel ones; for example, c
            // = 2 writes slot[1] and slot[4].
            f.emplace_back("SlashDSqrSizeCls_" + std::to_string(c), r.slot[c - 1]);
            f.emplace_back("NonSlashDSqrSizeCls_" + std::to_string(c), r.slot[c + 2]);
        }
        for (int c = 1; c <= 12; ++c) f.emplace_back("FlgeClass" + std::to_string(c), r.foliage[c - 1]);
        Insert(db, "Species", f);
    }
    tx.commit();
    return file;
}

// Row 3 gets code 1003, name "sp3", slots 3.1 to 3.6, gravity 0.4 and foliage 1 to 12. A count of
// 0 or less gives no rows.
std::vector<SpeciesData> NumberedSpecies(int count) {
    std::vector<SpeciesData> rows;
    for (int n = 1; n <= count; ++n) {
        SpeciesData r;
        r.code = 1000 + n;
        r.name = "sp" + std::to_string(n);
        r.gravity = {0.4, 0.4, 0.4, 0.4};
        for (int s = 1; s <= 6; ++s) r.slot[s - 1] = n + s / 10.0;
        for (int c = 1; c <= 12; ++c) r.foliage[c - 1] = c;
        rows.push_back(r);
    }
    return rows;
}

TestInventory::TestInventory(const TestFolder& folder, const std::string& name)
    : path_(folder / name), db_([&] {
          // The copy runs inside db_'s initializer, so the file exists before it is opened.
          // copy_file throws if the file already exists, so each name serves once per folder.
          fs::copy_file(BuildProgramFolder() / "MasterInv.Mdb", folder / name);
          return store::Database::open(folder / name);
      }()) {}

void TestInventory::SetSite(const FieldValues& fields) {
    for (const auto& [name, value] : fields) {
        // The UPDATE has no WHERE, so the field is set on every InventoryArea row. Fields are
        // applied one statement at a time, in order.
        auto st = db_.prepare("UPDATE InventoryArea SET " + store::quoteIdentifier(name) + " = ?");
        st.bind(1, value);
        st.run();
    }
}

std::int64_t TestInventory::AddPlot(const FieldValues& fields) {
    return Insert(db_, "Plot", fields);
}

std::int64_t TestInventory::AddLine(std::int64_t plotId, const std::string& species,
                                    std::initializer_list<int> diameters) {
    FieldValues f{{"PlotID", plotId}, {"Species", species}};
    int i = 0;
    for (int d : diameters) f.emplace_back("dia" + std::to_string(++i), std::int64_t{d});
    // i holds the count of given diameters, so {4, 10} writes dia1 = 4, dia2 = 10 and zeros into
    // dia3 to dia20.
    for (++i; i <= 20; ++i) f.emplace_back("dia" + std::to_string(i), std::int64_t{0});
    return Insert(db_, "Material3Plus", f);
}

std::optional<double> TestInventory::Site(const std::string& field) {
    // Reads whatever row the query returns first; it returns nothing if there is none or the value
    // is NULL.
    auto st = db_.prepare("SELECT " + store::quoteIdentifier(field) + " FROM InventoryArea");
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getDouble(0);
}

std::optional<double> TestInventory::PlotValue(std::int64_t plotId, const std::string& field) {
    return Scalar(db_, "SELECT " + store::quoteIdentifier(field) + " FROM Plot WHERE ID = ?", plotId);
}

std::optional<double> TestInventory::LineValue(std::int64_t lineId, const std::string& field) {
    return Scalar(db_, "SELECT " + store::quoteIdentifier(field) + " FROM Material3Plus WHERE ID = ?", lineId);
}

} // namespace sorrelby::test
