/*
 * Builds the three databases (inventory, lookup, photo) by assembling CREATE statements as text
 * and running them, and holds the lists of fields each structure step from 2.2 to 2.5 adds. Those
 * lists are used twice: createInventorySchema appends them to the end of its tables, and the
 * upgrade steps add them to older files, so both kinds of file end up with the same columns.
 * Column text comes from fixed pieces and numbered runs that each end in ",\n", so every statement
 * must close on a piece without a trailing comma. TableAndColumnNames reads back every table and
 * view with its columns.
 */
#include "Schema.h"

#include "CoefficientSets.h"

namespace sorrelby::store {

namespace {

// Writes one column line per i from `from` to `to` inclusive, each with a trailing comma; for
// example numbered("Species", 1, 3, "INTEGER", "DBH") gives "  Species1DBH INTEGER,\n" through "
// Species3DBH INTEGER,\n", and from > to gives an empty string.
std::string numbered(const std::string& stem, int from, int to, const std::string& type,
                     const std::string& suffix = "") {
    std::string out;
    for (int i = from; i <= to; ++i) out += "  " + stem + std::to_string(i) + suffix + " " + type + ",\n";
    return out;
}

// Appends a DEFAULT clause only when defaultValue has a first character; it is dereferenced
// unchecked, so it must never be null (its declared default is the empty string).
std::string columnType(const UpgradeField& f) {
    std::string type = Database::columnType(f.typeCode, f.size);
    if (*f.defaultValue) type += std::string(" DEFAULT ") + f.defaultValue;
    return type;
}

// Result fields of a plot and of the site share their names.
std::string resultColumns() {
    // Both runs and the four fixed columns end in ",\n", so the caller can add more columns after
    // them.
    return numbered("TPABrk", 1, 7, "REAL") + numbered("CFPABrk", 1, 7, "REAL") +
           "  DuffDepthAvg REAL,\n  FuelBedDepthAvg REAL,\n  TotTPA0to3 REAL,\n  TotTPA3Plus REAL,\n";
}

// Gives one statistic's columns: the seven breaks and two depths under `prefix`, and three totals
// under `tot`; ("Std", "stdtottpa") gives StdTPABrk1 to StdTPABrk7, StdDuffDepth, StdFuelBedDepth,
// stdtottpa0to3, stdtottpa3plus and stdtottpaPlot.
std::string statisticColumns(const std::string& prefix, const std::string& tot) {
    return numbered(prefix + "TPABrk", 1, 7, "REAL") + "  " + prefix + "DuffDepth REAL,\n  " + prefix +
           "FuelBedDepth REAL,\n  " + tot + "0to3 REAL,\n  " + tot + "3plus REAL,\n  " + tot + "Plot REAL,\n";
}

} // namespace

// The list is a function-local static built on the first call; every caller gets the same vector
// by reference, and its order is the order the columns appear in the table.
const std::vector<UpgradeField>& fieldsAddedIn22() {
    static const std::vector<UpgradeField> fields = {
        {"Plot", "BookUsed", Database::YesNo, 20},
        {"Plot", "BookLabel", Database::Text, 40},
        {"Plot", "PhotoID", Database::WholeNumber, 20},
        {"Plot", "PhotoLabel", Database::Text, 50},
        {"InventoryArea", "InventoryType", Database::Text, 20},
        {"InventoryArea", "BookLabel", Database::Text, 30},
    };
    return fields;
}

const std::vector<UpgradeField>& fieldsAddedIn23() {
    // For each class c from 1 to 7 a book label then a photo label, so the columns interleave
    // (TPA1BookLabel, TPA1PhotoLabel, TPA2BookLabel, ...); four labels for the duff and fuel-bed
    // averages follow, 18 fields in all.
    static const std::vector<UpgradeField> fields = [] {
        std::vector<UpgradeField> f;
        for (int c = 1; c <= 7; ++c) {
            f.push_back({"Plot", "TPA" + std::to_string(c) + "BookLabel", Database::Text, 40});
            f.push_back({"Plot", "TPA" + std::to_string(c) + "PhotoLabel", Database::Text, 50});
        }
        f.push_back({"Plot", "DuffAvgBookLabel", Database::Text, 40});
        f.push_back({"Plot", "DuffAvgPhotoLabel", Database::Text, 50});
        f.push_back({"Plot", "FuelBedBookLabel", Database::Text, 40});
        f.push_back({"Plot", "FuelBedPhotoLabel", Database::Text, 50});
        return f;
    }();
    return fields;
}

const std::vector<UpgradeField>& fieldsAddedIn24() {
    static const std::vector<UpgradeField> fields = [] {
        std::vector<UpgradeField> f;
        // Material3Plus.Rotten is the only field in these step lists that has a default, so it
        // does not read as NULL on rows that existed before the step.
        f.push_back({"Material3Plus", "Rotten", Database::YesNo, 20, "0"});
        for (const char* part : {"Sound", "Rotten"})
            f.push_back({"Plot", std::string("TPA3Plus") + part, Database::Number, 20});
        // For each part, the plain value and its Std, Serr and Perr statistics, with the prefix in
        // front: TPA3PlusSound, StdTPA3PlusSound, SerrTPA3PlusSound, PerrTPA3PlusSound, then the
        // same four for Rotten.
        for (const char* part : {"Sound", "Rotten"})
            for (const char* stat : {"", "Std", "Serr", "Perr"})
                f.push_back({"InventoryArea", std::string(stat) + "TPA3Plus" + part, Database::Number, 20});
        return f;
    }();
    return fields;
}

const std::vector<UpgradeField>& fieldsAddedIn25() {
    static const std::vector<UpgradeField> fields = {
        {"InventoryArea", "CoefficientSet", Database::Text, 60},
        {"InventoryArea", "CalcCoefficientSet", Database::Text, 60},
        {"InventoryArea", "CalcCoefficientDigest", Database::Text, 20},
    };
    return fields;
}

const std::vector<RetypedFields>& fieldsMadeDecimalIn24() {
    static const std::vector<RetypedFields> fields = [] {
        std::vector<RetypedFields> r = {
            {"InventoryArea", {"TrnsLen0_25", "TrnsLen25_1", "TrnsLen1_3", "TrnsLen3"}},
            {"Plot", {"FuelBedDepth1", "FuelBedDepth2", "FuelBedDepth3", "DuffDepth1", "DuffDepth2"}},
            {"Material3Plus", {}},
        };
        // r[2] is the Material3Plus entry only because of its place in the list above; dia1 to
        // dia20 are appended to it.
        for (int i = 1; i <= 20; ++i) r[2].fields.push_back("dia" + std::to_string(i));
        return r;
    }();
    return fields;
}

void createInventorySchema(Database& db) {
    // Fields the upgrade steps add are declared exactly as the upgrade adds them, so an
    // upgraded file and a new one have the same columns in the same order.
    std::string upgraded[3]; // Plot, InventoryArea, Material3Plus
    // Steps are read in order 2.2 to 2.5, so the appended columns come in the same order an
    // upgrade adds them.
    for (const auto* step : {&fieldsAddedIn22(), &fieldsAddedIn23(), &fieldsAddedIn24(), &fieldsAddedIn25()})
        for (const auto& f : *step) {
            const std::string table = f.table;
            // Each piece starts with ",\n", so it has to follow a column that has no comma of its
            // own. Every table other than Plot and InventoryArea lands in slot 2.
            upgraded[table == "Plot" ? 0 : table == "InventoryArea" ? 1 : 2] += ",\n  " + f.name + " " + columnType(f);
        }

    std::string area = "CREATE TABLE InventoryArea (\n"
                       "  LocationName TEXT(50) COLLATE NOCASE,\n"
                       "  Organization TEXT(50) COLLATE NOCASE,\n"
                       "  InventoryBy TEXT(50) COLLATE NOCASE,\n"
                       "  InventoryDate TEXT,\n"
                       "  Acres INTEGER,\n"
                       "  TrnsLen0_25 REAL,\n  TrnsLen25_1 REAL,\n  TrnsLen1_3 REAL,\n  TrnsLen3 REAL,\n" +
                       numbered("LrgeBrk", 1, 3, "INTEGER") + numbered("Species", 1, 3, "INTEGER") +
                       numbered("Species", 1, 3, "TEXT(50) COLLATE NOCASE", "Text") +
                       numbered("SpeciesPercent", 1, 3, "INTEGER") + numbered("Species", 1, 3, "INTEGER", "DBH") +
                       "  AgeClass INTEGER,\n"
                       "  AgeClassText TEXT(50) COLLATE NOCASE,\n"
                       "  NeedlesRetainedPercent INTEGER,\n"
                       "  Notes TEXT,\n"
                       "  tpaneedles REAL,\n  tpatotal REAL,\n  CFPATotal REAL,\n" +
                       resultColumns() + statisticColumns("Std", "stdtottpa") + statisticColumns("Serr", "Serrtottpa") +
                       statisticColumns("Perr", "Perrtottpa");
    // upgraded[1] begins with its own comma, so without this erase the statement would contain a
    // doubled comma; when upgraded[1] is empty the table still closes correctly.
    area.erase(area.size() - 2); // the last ",\n"
    area += upgraded[1] + "\n);\n";

    // Plot and Material3Plus end their base columns without a trailing comma, so the upgraded
    // columns attach directly.
    std::string plot = "CREATE TABLE Plot (\n"
                       "  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                       "  PlotNumber INTEGER,\n"
                       "  TrnsSlope INTEGER,\n" +
                       numbered("FuelBedDepth", 1, 3, "REAL") + numbered("DuffDepth", 1, 2, "REAL") +
                       "  ParticleCount0_25 INTEGER,\n  ParticleCount25_1 INTEGER,\n  ParticleCount1_3 INTEGER,\n" +
                       numbered("TPABrk", 1, 7, "REAL") +
                       "  TotTPA0to3 REAL,\n  TotTPA3Plus REAL,\n  TotTPAPlot REAL,\n" +
                       numbered("CFPABrk", 1, 7, "REAL") +
                       "  tpaneedles REAL,\n  DuffDepthAvg REAL,\n  FuelBedDepthAvg REAL" + upgraded[0] + "\n);\n";

    const std::string material = "CREATE TABLE Material3Plus (\n"
                                 "  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
                                 "  PlotID INTEGER,\n"
                                 "  Species TEXT(50) COLLATE NOCASE,\n"
                                 "  SpeciesCode INTEGER,\n" +
                                 numbered("dia", 1, 20, "REAL") + numbered("TPABkr", 4, 7, "REAL") +
                                 numbered("CFPABrk", 4, 7, "REAL") + "  ChangedDate TEXT" + upgraded[2] + "\n);\n";

    // Tables, the single site row, the version row and the coefficient set are committed together,
    // only after the last statement has run.
    Transaction tx(db);
    // The INSERT of DEFAULT VALUES makes the single InventoryArea row; the UPDATE below, which has
    // no WHERE, relies on it being the only row.
    db.exec(area + plot + material +
            "CREATE INDEX Material3PlusPlotID ON Material3Plus(PlotID);\n"
            "CREATE INDEX PlotPlotNumber ON Plot(PlotNumber);\n"
            // A plot's tally lines go with it; no line is left pointing at no plot.
            "CREATE TRIGGER PlotDeleteLines AFTER DELETE ON Plot BEGIN\n"
            "  DELETE FROM Material3Plus WHERE PlotID = OLD.ID;\n"
            "END;\n"
            "CREATE TABLE DBinformation (\n"
            "  TableStructureVersion TEXT(10),\n"
            "  DateChanged TEXT,\n"
            "  Notes TEXT(255)\n"
            ");\n"
            "CREATE VIEW qryPlotOutput AS SELECT PlotNumber, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5,\n"
            "  TPABrk6, TPABrk7, TotTPA0to3, TotTPA3Plus, TotTPAPlot, DuffDepthAvg, FuelBedDepthAvg\n"
            "  FROM Plot ORDER BY PlotNumber;\n"
            "CREATE VIEW qryMaterialsOutput AS SELECT Plot.PlotNumber, Material3Plus.Species,\n"
            "  Material3Plus.TPABkr4, Material3Plus.TPABkr5, Material3Plus.TPABkr6, Material3Plus.TPABkr7,\n"
            "  Material3Plus.CFPABrk4, Material3Plus.CFPABrk5, Material3Plus.CFPABrk6, Material3Plus.CFPABrk7\n"
            "  FROM Plot INNER JOIN Material3Plus ON Plot.ID = Material3Plus.PlotID;\n"
            "INSERT INTO InventoryArea DEFAULT VALUES;\n");
    // The version is bound as a parameter; DateChanged starts NULL and Notes empty.
    auto st = db.prepare("INSERT INTO DBinformation (TableStructureVersion, DateChanged, Notes) VALUES (?, NULL, '')");
    st.bind(1, kCurrentStructureVersion).run();
    db.prepare("UPDATE InventoryArea SET CoefficientSet = ?").bind(1, kDefaultCoefficientSet).run();
    tx.commit();
}

void createLookupSchema(Database& db) {
    // The coefficient columns are shared by Species and SetSpecies so that a set's copy of a
    // species row has the same columns. `coefficients` ends in a comma and `measured` does not, so
    // `measured` can either close a table or be followed by ",\n" and a key.
    const std::string coefficients = "  SpeciesCode INTEGER,\n"
                                     "  SpeciesText TEXT(50) COLLATE NOCASE,\n" +
                                     numbered("SpGravitySizeCls_", 1, 4, "REAL") +
                                     numbered("SlashDSqrSizeCls_", 1, 3, "REAL") +
                                     numbered("NonSlashDSqrSizeCls_", 1, 3, "REAL") + "  NdleToBrachRatio REAL,\n" +
                                     numbered("FlgeClass", 1, 12, "REAL");
    // Measured secants (nonhorizontal factors) of natural fuels, classes 1 to 3 and pieces
    // of 3 in. and more; empty where the row has none.
    const std::string measured = numbered("SecantSizeCls_", 1, 4, "REAL") + "  SpGravityRotten REAL,\n"
                                                                            "  Source TEXT";
    db.exec("CREATE TABLE Species (\n"
            "  SortOrder INTEGER PRIMARY KEY,\n" +
            coefficients +
            "  Use INTEGER NOT NULL DEFAULT 0,\n"
            "  lock INTEGER NOT NULL DEFAULT 0,\n" +
            measured +
            "\n);\n"
            "CREATE TABLE AgeClass (\n"
            "  AgeClassCode INTEGER PRIMARY KEY,\n"
            "  AgeClassText TEXT(50) COLLATE NOCASE\n"
            ");\n"
            // Shipped = -1 for the sets delivered with the program, 0 for the user's own.
            "CREATE TABLE CoefficientSet (\n"
            "  SetName TEXT(60) PRIMARY KEY COLLATE NOCASE,\n"
            "  SetDescription TEXT,\n"
            "  Shipped INTEGER NOT NULL DEFAULT 0,\n"
            "  SortOrder INTEGER\n"
            ");\n"
            // Each set's species rows under the SortOrder of the Species row of their code.
            "CREATE TABLE SetSpecies (\n"
            "  SetName TEXT(60) NOT NULL COLLATE NOCASE,\n"
            "  SortOrder INTEGER NOT NULL,\n" +
            coefficients + measured +
            ",\n  PRIMARY KEY (SetName, SortOrder)\n"
            ");\n"
            // Each set's age-class rules: the nonhorizontal factors of the fine classes by
            // age class, in general and where ponderosa pine is dominant.
            "CREATE TABLE SetAgeClass (\n"
            "  SetName TEXT(60) NOT NULL COLLATE NOCASE,\n"
            "  AgeClassCode INTEGER NOT NULL,\n" +
            numbered("NonHorizSizeCls_", 1, 3, "REAL") + numbered("PineNonHorizSizeCls_", 1, 3, "REAL") +
            "  PRIMARY KEY (SetName, AgeClassCode)\n"
            ");\n");
}

// Both tables and the index are created by one exec call; the index serves lookups of photos by
// BookLabel.
void createPhotoSchema(Database& db) {
    db.exec("CREATE TABLE Books (\n"
            "  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
            "  BookLabel TEXT(40) COLLATE NOCASE,\n"
            "  BookDescription TEXT(255),\n"
            "  BreakInches4 REAL,\n  BreakInches5 REAL,\n  BreakInches6 REAL\n"
            ");\n"
            "CREATE TABLE Photos (\n"
            "  ID INTEGER PRIMARY KEY AUTOINCREMENT,\n"
            "  BookLabel TEXT(40) COLLATE NOCASE,\n"
            "  GroupLabel TEXT(50) COLLATE NOCASE,\n"
            "  PhotoLabel TEXT(50) COLLATE NOCASE,\n"
            "  PhotoPic TEXT(255),\n"
            "  DataPic TEXT(255),\n" +
            numbered("TonsPerAcreBreak", 1, 7, "REAL") +
            "  Oto3FL REAL,\n  TotalFL REAL,\n  AverageDuffDepth REAL,\n  AverageFuelbedDepth REAL,\n"
            "  VegType TEXT(100),\n  Activity TEXT(100)\n"
            ");\n"
            "CREATE INDEX PhotosBookLabel ON Photos(BookLabel);\n");
}

// The LIKE pattern escapes the underscore so it matches literally, leaving out only the engine's
// own sqlite_ tables; rowid order is the order the entries were created in. All names are read
// before any columns are asked for, and each table's name is followed directly by its columns, for
// example Books, ID, BookLabel, ...
std::vector<std::string> TableAndColumnNames(Database& db) {
    std::vector<std::string> tables;
    auto st =
        db.prepare("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE 'sqlite\\_%' "
                   "ESCAPE '\\' ORDER BY rowid");
    while (st.step()) tables.push_back(st.getText(0));
    std::vector<std::string> names;
    for (const auto& t : tables) {
        names.push_back(t);
        for (auto& c : db.columnNames(t)) names.push_back(std::move(c));
    }
    return names;
}

} // namespace sorrelby::store
