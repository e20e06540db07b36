/*
 * Maps the Books and Photos tables of the photo database to BookRow and PhotoRow. Two name arrays
 * fix each table's stored field order. The SELECT lists (ID first), the INSERT lists and their
 * parameter marks all come from these arrays, so reading and writing agree on column positions.
 * Readers turn empty fields into nullopt or empty text, and writers bind in the same order, with
 * empty optionals bound as NULL. Inserts and deletes run inside the caller's transaction.
 */
#include "PhotoLibraryTables.h"

namespace sorrelby::store {

namespace {

// Function-local, so the names are there whenever asked for, static initialisation too.
const std::array<std::string, kBookFieldCount>& bookFields() {
    // Indexed by BookField; the three break columns fill breakInches[0] to [2].
    static const std::array<std::string, kBookFieldCount> names = {"BookLabel", "BookDescription", "BreakInches4",
                                                                   "BreakInches5", "BreakInches6"};
    return names;
}
const std::array<std::string, kPhotoFieldCount>& photoFields() {
    static const std::array<std::string, kPhotoFieldCount> names = {"BookLabel",
                                                                    "GroupLabel",
                                                                    "PhotoLabel",
                                                                    "PhotoPic",
                                                                    "DataPic",
                                                                    "TonsPerAcreBreak1",
                                                                    "TonsPerAcreBreak2",
                                                                    "TonsPerAcreBreak3",
                                                                    "TonsPerAcreBreak4",
                                                                    "TonsPerAcreBreak5",
                                                                    "TonsPerAcreBreak6",
                                                                    "TonsPerAcreBreak7",
                                                                    "Oto3FL",
                                                                    "TotalFL",
                                                                    "AverageDuffDepth",
                                                                    "AverageFuelbedDepth",
                                                                    "VegType",
                                                                    "Activity"};
    return names;
}
// A new last enum member without a matching count change fails the build, which keeps FieldName's
// indexing in range.
static_assert(static_cast<int>(PhotoField::Activity) + 1 == kPhotoFieldCount);
static_assert(static_cast<int>(BookField::BreakInches6) + 1 == kBookFieldCount);

// Joins the names with ", ": {"A", "B"} gives "A, B".
template <std::size_t N> std::string fieldList(const std::array<std::string, N>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Only N is used, giving one mark per name: N = 3 gives "?, ?, ?".
template <std::size_t N> std::string marks(const std::array<std::string, N>&) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += i ? ", ?" : "?";
    return out;
}

const std::string& selectBooks() {
    // Built once on first use. ID comes first, so book field k is at column k + 1.
    static const std::string sql = "SELECT ID, " + fieldList(bookFields()) + " FROM Books";
    return sql;
}

const std::string& selectPhotos() {
    static const std::string sql = "SELECT ID, " + fieldList(photoFields()) + " FROM Photos";
    return sql;
}

// An empty field gives nothing; a stored -1 comes back as -1.
std::optional<double> number(const Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.getDouble(col);
}

std::string text(const Statement& st, int col) {
    return st.isNull(col) ? std::string() : st.getText(col);
}

// An empty optional is stored as NULL, so it reads back as nothing.
void bindNumber(Statement& st, int index, const std::optional<double>& v) {
    if (v) st.bind(index, *v);
    else st.bindNull(index);
}

BookRow readBook(const Statement& st) {
    BookRow b;
    b.id = st.getInt(0);
    b.label = text(st, 1);
    b.description = text(st, 2);
    // The breaks are columns 3 to 5, after ID, label and description.
    for (int i = 0; i < 3; ++i) b.breakInches[static_cast<std::size_t>(i)] = number(st, 3 + i);
    return b;
}

PhotoRow readPhoto(const Statement& st) {
    PhotoRow p;
    // c walks the columns in selectPhotos order; the seven loadings take columns 6 to 12.
    int c = 0;
    p.id = st.getInt(c++);
    p.bookLabel = text(st, c++);
    p.groupLabel = text(st, c++);
    p.photoLabel = text(st, c++);
    p.photoPic = text(st, c++);
    p.dataPic = text(st, c++);
    for (auto& v : p.tonsPerAcre) v = number(st, c++);
    p.oto3FL = number(st, c++);
    p.totalFL = number(st, c++);
    p.averageDuffDepthInches = number(st, c++);
    p.averageFuelbedDepthInches = number(st, c++);
    p.vegType = text(st, c++);
    p.activity = text(st, c++);
    return p;
}

std::vector<PhotoRow> readPhotos(Statement& st) {
    std::vector<PhotoRow> out;
    while (st.step()) out.push_back(readPhoto(st));
    return out;
}

} // namespace

// The enum value is the index into the name array, so the order of the names must follow
// BookField.
const std::string& FieldName(BookField field) {
    return bookFields()[static_cast<std::size_t>(field)];
}

const std::string& FieldName(PhotoField field) {
    return photoFields()[static_cast<std::size_t>(field)];
}

std::optional<std::string> MissingPhotoLibraryTables(Database& db) {
    // Both tables must exist; if either is missing, the message is returned.
    if (db.tableExists("Books") && db.tableExists("Photos")) return std::nullopt;
    return "it has no Books or Photos table";
}

std::vector<BookRow> ReadBookRows(Database& db) {
    std::vector<BookRow> out;
    auto st = db.prepare(selectBooks() + " ORDER BY ID");
    while (st.step()) out.push_back(readBook(st));
    return out;
}

std::optional<BookRow> ReadBookRow(Database& db, const std::string& label) {
    // ORDER BY ID with LIMIT 1 picks the earliest installed book of that label.
    auto st = db.prepare(selectBooks() + " WHERE BookLabel = ? ORDER BY ID LIMIT 1");
    st.bind(1, label);
    if (!st.step()) return std::nullopt;
    return readBook(st);
}

std::vector<PhotoRow> ReadPhotoRows(Database& db) {
    auto st = db.prepare(selectPhotos() + " ORDER BY ID");
    return readPhotos(st);
}

std::vector<PhotoRow> ReadPhotoRowsOfBook(Database& db, const std::string& bookLabel) {
    auto st = db.prepare(selectPhotos() + " WHERE BookLabel = ? ORDER BY ID");
    st.bind(1, bookLabel);
    return readPhotos(st);
}

std::vector<BookSummaryRow> ReadBookSummaries(Database& db) {
    std::vector<BookSummaryRow> out;
    // A correlated count matches photos to the book by label, so a book with no photos counts 0.
    auto st = db.prepare("SELECT b.BookLabel, b.BookDescription, "
                         "(SELECT count(*) FROM Photos p WHERE p.BookLabel = b.BookLabel) "
                         "FROM Books b ORDER BY b.ID");
    while (st.step()) out.push_back({text(st, 0), text(st, 1), static_cast<int>(st.getInt(2))});
    return out;
}

void InsertBookRows(Database& db, const BookRow& book, const std::vector<PhotoRow>& photos) {
    auto b = db.prepare("INSERT INTO Books (" + fieldList(bookFields()) + ") VALUES (" + marks(bookFields()) + ")");
    // Parameters are 1-based in field order: label is 1, description 2 and breaks 3 to 5.
    b.bind(1, book.label).bind(2, book.description);
    for (int i = 0; i < 3; ++i) bindNumber(b, 3 + i, book.breakInches[static_cast<std::size_t>(i)]);
    b.run();
    // Prepared once and reused for every photo.
    auto p = db.prepare("INSERT INTO Photos (" + fieldList(photoFields()) + ") VALUES (" + marks(photoFields()) + ")");
    for (const PhotoRow& ph : photos) {
        // i runs from 1 to 18 across the photo fields: texts 1 to 5, loadings 6 to 12, the numbers
        // 13 to 16, vegType 17 and activity 18.
        int i = 0;
        for (const std::string* t : {&ph.bookLabel, &ph.groupLabel, &ph.photoLabel, &ph.photoPic, &ph.dataPic})
            p.bind(++i, *t);
        for (const auto& t : ph.tonsPerAcre) bindNumber(p, ++i, t);
        bindNumber(p, ++i, ph.oto3FL);
        bindNumber(p, ++i, ph.totalFL);
        bindNumber(p, ++i, ph.averageDuffDepthInches);
        bindNumber(p, ++i, ph.averageFuelbedDepthInches);
        p.bind(++i, ph.vegType);
        p.bind(++i, ph.activity);
        p.run();
        // Resetting lets the statement run again with the next photo's bindings.
        p.reset();
    }
}

void DeleteBookRows(Database& db, const std::string& label) {
    // Both deletes match by label, so every book of that label and all of its photos are removed.
    db.prepare("DELETE FROM Photos WHERE BookLabel = ?").bind(1, label).run();
    db.prepare("DELETE FROM Books WHERE BookLabel = ?").bind(1, label).run();
}

} // namespace sorrelby::store
