#include "PhotoLibrary.h"

#include "PhotoTables.h"

namespace fs = std::filesystem;

namespace sorrelby::photo {

namespace {

std::optional<double> number(const store::Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.getDouble(col);
}

std::string text(const store::Statement& st, int col) {
    return st.isNull(col) ? std::string() : st.getText(col);
}

Book readBook(const store::Statement& st) {
    Book b;
    b.id = st.getInt(0);
    b.label = text(st, 1);
    b.description = text(st, 2);
    for (int i = 0; i < 3; ++i) b.breakInches[i] = number(st, 3 + i);
    return b;
}

Photo readPhoto(const store::Statement& st) {
    Photo p;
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

std::string selectBooks() {
    return "SELECT ID, " + tables::BookFieldList() + " FROM Books";
}
std::string selectPhotos() {
    return "SELECT ID, " + tables::PhotoFieldList() + " FROM Photos";
}

} // namespace

PhotoLibrary PhotoLibrary::open(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw PhotoLibraryError(NoPhotoDatabaseText(file));
    try {
        auto db = store::Database::open(file, store::OpenMode::ReadOnly);
        if (!db.tableExists("Books") || !db.tableExists("Photos"))
            throw PhotoLibraryError(file.string() + " is not a photo database: it has no Books or Photos table.");
        return PhotoLibrary(std::move(db));
    } catch (const store::DbError& e) {
        throw PhotoLibraryError(file.string() + " cannot be read: " + e.what());
    }
}

std::vector<Book> PhotoLibrary::books() {
    std::vector<Book> out;
    auto st = db_.prepare(selectBooks() + " ORDER BY ID");
    while (st.step()) out.push_back(readBook(st));
    return out;
}

std::vector<Photo> PhotoLibrary::photosOfBook(const std::string& bookLabel) {
    std::vector<Photo> out;
    auto st = db_.prepare(selectPhotos() + " WHERE BookLabel = ? ORDER BY ID");
    st.bind(1, bookLabel);
    while (st.step()) out.push_back(readPhoto(st));
    return out;
}

std::optional<Book> PhotoLibrary::bookOf(const std::string& bookLabel) {
    auto st = db_.prepare(selectBooks() + " WHERE BookLabel = ? ORDER BY ID LIMIT 1");
    st.bind(1, bookLabel);
    if (!st.step()) return std::nullopt;
    return readBook(st);
}

std::vector<Photo> PhotoLibrary::allPhotos() {
    std::vector<Photo> out;
    auto st = db_.prepare(selectPhotos() + " ORDER BY ID");
    while (st.step()) out.push_back(readPhoto(st));
    return out;
}

std::string NoPhotoDatabaseText(const fs::path& file) {
    return "The photo database " + file.string() +
           " was not found: no photo series book is installed. Install books with Manage Photo Series ...";
}

std::string NoBooksText(const fs::path& file) {
    return "No photo series book is installed in " + file.string() + ". Install books with Manage Photo Series ...";
}

} // namespace sorrelby::photo
