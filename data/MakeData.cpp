// Build-time tool: writes the program folder's database files from the text sources of
// this folder (schema in code, lookup CSV, example SQL). No binary database is committed.
#include "photo/BookInstaller.h"
#include "photo/CsvTable.h"
#include "store/Database.h"
#include "store/FileCopy.h"
#include "store/PhotoLibraryTables.h"
#include "store/Schema.h"

#include <array>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace sorrelby::store;
namespace photo = sorrelby::photo;

namespace {

// Loads a CSV whose header names the table's columns; numbers stay numbers.
void loadCsv(Database& db, const std::string& table, const fs::path& csv) {
    // The whole CSV is parsed before anything is written. The header row supplies the column list,
    // so the file's column order need not match the table's.
    const photo::CsvTable t = photo::ReadCsvFile(csv);
    const auto& header = t.header;
    std::string sql = "INSERT INTO " + table + " (";
    // Each header name is passed through quoteIdentifier before it is spliced into the SQL. A
    // three-column header gives three quoted names here and three placeholders below.
    for (std::size_t i = 0; i < header.size(); ++i) sql += (i ? ", " : "") + quoteIdentifier(header[i]);
    sql += ") VALUES (";
    for (std::size_t i = 0; i < header.size(); ++i) sql += i ? ", ?" : "?";
    sql += ")";
    // All rows go in under one transaction, which is committed only after every row has run.
    Transaction tx(db);
    // The INSERT is prepared once and reused for every row, with reset between rows.
    auto st = db.prepare(sql);
    for (const auto& line : t.rows) {
        const auto& fields = line.fields;
        for (std::size_t i = 0; i < header.size(); ++i) {
            // A row shorter than the header binds empty text for its missing trailing fields.
            // Fields beyond the header's width are ignored.
            const std::string v = i < fields.size() ? fields[i] : "";
            char* end = nullptr;
            // A field counts as a number only if strtod consumes all of it. "12" and "3.5" pass;
            // "12abc" and "" do not.
            const double d = std::strtod(v.c_str(), &end);
            if (!v.empty() && end && *end == '\0') {
                // A number with no '.', 'e' or 'E' binds as a 64-bit integer, so "7" stores 7.
                // "7.0" and "1e3" bind as doubles.
                if (v.find_first_of(".eE") == std::string::npos)
                    st.bind(static_cast<int>(i + 1), static_cast<std::int64_t>(d));
                else st.bind(static_cast<int>(i + 1), d);
            } else {
                // Everything else binds as text, including an empty field, which becomes '' rather
                // than NULL.
                st.bind(static_cast<int>(i + 1), v);
            }
        }
        // Each row is executed, then the statement is reset so the next row can bind into the same
        // placeholders.
        st.run();
        st.reset();
    }
    tx.commit();
}

// A CSV table read by column name.
struct NamedCsv {
    // The parsed table. Each lookup scans its header from the start.
    photo::CsvTable t;
    std::string get(const photo::CsvRow& r, const std::string& column) const {
        // Columns are matched by exact name and the first match wins. A row too short to reach the
        // column gives an empty string, while a name missing from the header throws.
        for (std::size_t i = 0; i < t.header.size(); ++i)
            if (t.header[i] == column) return i < r.fields.size() ? r.fields[i] : std::string();
        throw std::runtime_error("no column " + column);
    }
    std::optional<double> number(const photo::CsvRow& r, const std::string& column) const {
        const std::string v = get(r, column);
        // A blank cell gives no value rather than 0, so an unknown stays unknown.
        if (v.empty()) return std::nullopt;
        // std::stod throws on text that does not begin with a number and ignores trailing
        // characters, so "12x" gives 12.
        return std::stod(v);
    }
};

// Fills further columns of rows already loaded from a CSV keyed by SpeciesCode. Empty
// fields leave the column as it is; a SpeciesText column must agree with the row's name;
// a code that names no row is an error, so data cannot silently go missing.
void mergeSpeciesCsv(Database& db, const fs::path& csv) {
    const photo::CsvTable t = photo::ReadCsvFile(csv);
    const auto& header = t.header;
    // Every later row is keyed by its first field, so the header must start with the key column.
    if (header.empty() || header[0] != "SpeciesCode")
        throw std::runtime_error(csv.string() + ": first column must be SpeciesCode");
    Transaction tx(db);
    for (const auto& line : t.rows) {
        const auto& fields = line.fields;
        // std::stoll throws on a non-numeric code and stops at the first non-digit, so "12.7"
        // looks up 12.
        const std::int64_t code = std::stoll(fields[0]);
        auto row = db.prepare("SELECT SpeciesText FROM Species WHERE SpeciesCode = ?");
        row.bind(1, code);
        // If the lookup finds no row, the whole merge fails, because the transaction is never
        // committed.
        if (!row.step()) throw std::runtime_error(csv.string() + ": no species " + fields[0]);
        // The bound is both the header and the row's fields, so a short row updates only the
        // columns it reaches.
        for (std::size_t i = 1; i < header.size() && i < fields.size(); ++i) {
            if (fields[i].empty()) continue;
            // SpeciesText is only checked against the stored name and never written. For example,
            // code 3 whose stored name differs from the CSV's throws with both names.
            if (header[i] == "SpeciesText") {
                if (fields[i] != row.getText(0))
                    throw std::runtime_error(csv.string() + ": species " + fields[0] + " is " + row.getText(0) +
                                             ", not " + fields[i]);
                continue;
            }
            // The column name comes from the header, so every header after the first must name a
            // Species column. The UPDATE is prepared once per non-empty cell.
            auto st = db.prepare("UPDATE Species SET " + quoteIdentifier(header[i]) + " = ? WHERE SpeciesCode = ?");
            char* end = nullptr;
            const double d = std::strtod(fields[i].c_str(), &end);
            // Unlike loadCsv, any fully numeric field binds as a double, so "5" is stored as 5.0.
            // Empty fields were skipped above, so a blank never reaches this test.
            if (end && *end == '\0') st.bind(1, d);
            else st.bind(1, fields[i]);
            st.bind(2, code).run();
        }
    }
    tx.commit();
}

// The coefficient sets: each a copy of the species rows as loaded, under the set's name;
// a set without measured secants leaves them out. Sets are delivered in the CSV's order,
// each with the age-class rules of `rulesCsv` (headed by the SetAgeClass columns).
void loadCoefficientSets(Database& db, const fs::path& csv, const std::optional<fs::path>& rulesCsv) {
    const NamedCsv sets{photo::ReadCsvFile(csv)};
    std::string columns;
    // Lists every SetSpecies column except the two this function supplies. Each name is prefixed
    // with ", " so it can be appended after "SetName, SortOrder". Every listed column must also
    // exist in Species for the copy below to work.
    auto info =
        db.prepare("SELECT name FROM pragma_table_info('SetSpecies') WHERE name NOT IN ('SetName', 'SortOrder')");
    while (info.step()) columns += ", " + quoteIdentifier(info.getText(0));
    Transaction tx(db);
    int order = 0;
    for (const auto& r : sets.t.rows) {
        const std::string name = sets.get(r, "SetName");
        auto add =
            db.prepare("INSERT INTO CoefficientSet (SetName, SetDescription, Shipped, SortOrder) VALUES (?, ?, -1, ?)");
        add.bindAll(name, sets.get(r, "Description"), ++order).run();
        // The copy takes a snapshot of all Species rows as they stand now, in their SortOrder. For
        // example, two sets and 40 species give 80 SetSpecies rows.
        auto rows = db.prepare("INSERT INTO SetSpecies (SetName, SortOrder" + columns + ") SELECT ?, SortOrder" +
                               columns + " FROM Species ORDER BY SortOrder");
        rows.bind(1, name).run();
        if (rulesCsv) {
            // The rules file is re-read and its INSERT re-prepared for each set, so every set
            // receives the same rules rows.
            const photo::CsvTable rules = photo::ReadCsvFile(*rulesCsv);
            std::string sql = "INSERT INTO SetAgeClass (SetName";
            for (const auto& h : rules.header) sql += ", " + quoteIdentifier(h);
            sql += ") VALUES (?";
            for (std::size_t i = 0; i < rules.header.size(); ++i) sql += ", ?";
            auto add = db.prepare(sql + ")");
            for (const auto& line : rules.rows) {
                // The reset comes before the binds so the statement can be reused after the
                // previous row ran.
                add.reset();
                add.bind(1, name);
                for (std::size_t i = 0; i < rules.header.size(); ++i)
                    add.bind(static_cast<int>(i + 2), std::stod(line.fields.at(i)));
                add.run();
            }
        }
        // Only the exact text "0" clears the secants; a blank or any other value keeps the copied
        // ones. The UPDATE is limited by SetName, so other sets keep their values.
        if (sets.get(r, "MeasuredSecants") == "0") {
            auto plain = db.prepare("UPDATE SetSpecies SET SecantSizeCls_1 = NULL, SecantSizeCls_2 = NULL, "
                                    "SecantSizeCls_3 = NULL, SecantSizeCls_4 = NULL WHERE SetName = ?");
            plain.bind(1, name).run();
        }
    }
    tx.commit();
}

// Deletes any old file and its side files so each output is built from nothing. The remove's error
// is discarded, so a missing file is not a failure.
Database fresh(const fs::path& out) {
    std::error_code ec;
    fs::remove(out, ec);
    removeDatabaseSideFiles(out);
    return Database::open(out, OpenMode::Create);
}

// Reads the file whole into one string and throws if it cannot be opened.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where a CSV keeps the Photos fields. A table naming no image files (no photoPic or
// dataPic column) gives the photo label + ".jpg" and + "-data.png".
struct PhotoColumns {
    const char* book;
    const char* group;
    const char* photo;
    // When this is null, photosOf derives the photo's image name from its label. The same applies
    // to dataPic.
    const char* photoPic;
    const char* dataPic;
    // One column per size class, in the order TonsPerAcreField(1) to (7).
    std::array<const char*, 7> classes;
    const char* oto3FL;
    const char* totalFL;
    const char* duff;
    const char* fuelbed;
    const char* vegType;
    const char* activity;
};

// Our own books' photos.csv is headed by the stored field names, as a book folder is.
const char* stored(PhotoField f) {
    return FieldName(f).c_str();
}
const PhotoColumns kOwnColumns{stored(PhotoField::BookLabel),
                               stored(PhotoField::GroupLabel),
                               stored(PhotoField::PhotoLabel),
                               stored(PhotoField::PhotoPic),
                               stored(PhotoField::DataPic),
                               {stored(TonsPerAcreField(1)), stored(TonsPerAcreField(2)), stored(TonsPerAcreField(3)),
                                stored(TonsPerAcreField(4)), stored(TonsPerAcreField(5)), stored(TonsPerAcreField(6)),
                                stored(TonsPerAcreField(7))},
                               stored(PhotoField::Oto3FL),
                               stored(PhotoField::TotalFL),
                               stored(PhotoField::AverageDuffDepth),
                               stored(PhotoField::AverageFuelbedDepth),
                               stored(PhotoField::VegType),
                               stored(PhotoField::Activity)};
// The published layout has no image columns, so photo label "12a" gets "12a.jpg" and
// "12a-data.png".
const PhotoColumns kPublishedColumns{"book_label",
                                     "group_label",
                                     "photo_label",
                                     nullptr,
                                     nullptr,
                                     {"load_0_0p24_tpa", "load_0p25_0p9_tpa", "load_1_2p9_tpa", "load_3plus_c1_tpa",
                                      "load_3plus_c2_tpa", "load_3plus_c3_tpa", "load_3plus_c4_tpa"},
                                     "total_0_3_tpa",
                                     "total_load_tpa",
                                     "duff_depth_in",
                                     "fuelbed_depth_in",
                                     "vegetation_type",
                                     "activity_type"};

// The photos of the rows of `csv` whose book column holds `key`, as photos of the book
// labelled `bookLabel`.
std::vector<photo::Photo> photosOf(const NamedCsv& csv, const PhotoColumns& c, const std::string& key,
                                   const std::string& bookLabel) {
    std::vector<photo::Photo> photos;
    for (const auto& r : csv.t.rows) {
        // Rows are selected by exact equality of the book column with key and keep their CSV
        // order.
        if (csv.get(r, c.book) != key) continue;
        photo::Photo p;
        // The label comes from the caller, not the CSV, so published rows are stored under the
        // demonstration book's label.
        p.bookLabel = bookLabel;
        p.groupLabel = csv.get(r, c.group);
        p.photoLabel = csv.get(r, c.photo);
        p.photoPic = c.photoPic ? csv.get(r, c.photoPic) : p.photoLabel + ".jpg";
        p.dataPic = c.dataPic ? csv.get(r, c.dataPic) : p.photoLabel + "-data.png";
        // Blank load cells stay empty optionals rather than zero.
        for (int i = 0; i < 7; ++i) p.tonsPerAcre[i] = csv.number(r, c.classes[i]);
        p.oto3FL = csv.number(r, c.oto3FL);
        p.totalFL = csv.number(r, c.totalFL);
        p.averageDuffDepthInches = csv.number(r, c.duff);
        p.averageFuelbedDepthInches = csv.number(r, c.fuelbed);
        p.vegType = csv.get(r, c.vegType);
        p.activity = csv.get(r, c.activity);
        photos.push_back(std::move(p));
    }
    return photos;
}

// The demonstration books: books.csv lists them; the photos of our own books are in
// photos.csv (the Photos fields), those of published books in published.csv (its own
// column names), matched through the book's PublishedAs.
void loadPhotoBooks(Database& db, const fs::path& booksCsv, const fs::path& photosCsv, const fs::path& publishedCsv) {
    const NamedCsv books{photo::ReadCsvFile(booksCsv)}, own{photo::ReadCsvFile(photosCsv)},
        published{photo::ReadCsvFile(publishedCsv)};
    Transaction tx(db);
    for (const auto& br : books.t.rows) {
        photo::Book b;
        b.label = books.get(br, FieldName(BookField::Label));
        b.description = books.get(br, FieldName(BookField::Description));
        const BookField breaks[] = {BookField::BreakInches4, BookField::BreakInches5, BookField::BreakInches6};
        // The three break values are optional; a blank cell stays empty.
        for (std::size_t i = 0; i < 3; ++i) b.breakInches[i] = books.number(br, FieldName(breaks[i]));
        const std::string publishedAs = books.get(br, "PublishedAs");
        // A blank PublishedAs takes rows of photos.csv keyed by the book's own label. Otherwise it
        // takes rows of published.csv keyed by the PublishedAs value.
        const std::vector<photo::Photo> photos = publishedAs.empty()
                                                     ? photosOf(own, kOwnColumns, b.label, b.label)
                                                     : photosOf(published, kPublishedColumns, publishedAs, b.label);
        // A book that matches no rows stops the build before anything is committed.
        if (photos.empty()) throw std::runtime_error("book " + b.label + " has no photos");
        InsertBookRows(db, b, photos);
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv) {
    // Holds the arguments without the program name.
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "template") {
            auto db = fresh(args[1]);
            createInventorySchema(db);
        } else if (args.size() >= 4 && args[0] == "lookup") {
            auto db = fresh(args[1]);
            createLookupSchema(db);
            loadCsv(db, "Species", args[2]);
            loadCsv(db, "AgeClass", args[3]);
            // Further species columns keyed by SpeciesCode, then the sets made of the rows.
            std::vector<fs::path> sets;
            std::optional<fs::path> rules;
            // Each extra CSV is sorted by its header. A first column SetName marks a set list. A
            // second column NonHorizSizeCls_1 marks the rules, and the last such file wins. Any
            // other file is merged into Species at once, in argument order.
            for (std::size_t i = 4; i < args.size(); ++i) {
                const photo::CsvTable t = photo::ReadCsvFile(args[i]);
                if (!t.header.empty() && t.header[0] == "SetName") sets.push_back(args[i]);
                else if (t.header.size() > 1 && t.header[1] == "NonHorizSizeCls_1") rules = args[i];
                else mergeSpeciesCsv(db, args[i]);
            }
            // Sets are built only after every merge, so each set's copy includes the merged
            // columns.
            for (const auto& s : sets) loadCoefficientSets(db, s, rules);
        } else if (args.size() == 5 && args[0] == "photo") {
            auto db = fresh(args[1]);
            createPhotoSchema(db);
            loadPhotoBooks(db, args[2], args[3], args[4]);
        } else if (args.size() == 3 && args[0] == "example") {
            auto db = fresh(args[1]);
            createInventorySchema(db);
            // The whole script runs in one transaction on a new inventory schema.
            Transaction tx(db);
            db.exec(readAll(args[2]));
            tx.commit();
        } else {
            std::cerr << "usage: sorrelby-mkdata template OUT | lookup OUT species.csv ageclass.csv "
                         "[more-species.csv...] [sets.csv] [age-class-rules.csv] | "
                         "photo OUT | "
                         "example OUT script.sql\n";
            // Exit codes: 2 for bad usage, 1 for a reported error, 0 for success.
            return 2;
        }
    } catch (const std::exception& e) {
        // Any exception from any mode ends up here and is reported with the tool's name.
        std::cerr << "sorrelby-mkdata: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
