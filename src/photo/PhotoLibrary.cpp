/*
 * Opens the photo database for reading and reads its books and photos through store functions. The
 * object holds the open database, and each reader passes it on. open checks that the file exists
 * and holds the photo tables, and turns a store DbError into a PhotoLibraryError that names the
 * file.
 */
#include "PhotoLibrary.h"

namespace fs = std::filesystem;

namespace sorrelby::photo {

PhotoLibrary PhotoLibrary::open(const fs::path& file) {
    std::error_code ec;
    // A missing path, or one that is not a regular file, fails here with the not-installed text
    // before any attempt to open it.
    if (!fs::is_regular_file(file, ec)) throw PhotoLibraryError(NoPhotoDatabaseText(file));
    try {
        auto db = store::OpenForReading(file);
        // An optional holding a name means a required table is absent; that name is put in the
        // message.
        if (const auto missing = store::MissingPhotoLibraryTables(db))
            throw PhotoLibraryError(file.string() + " is not a photo database: " + *missing + ".");
        return PhotoLibrary(std::move(db));
    } catch (const store::DbError& e) {
        throw PhotoLibraryError(file.string() + " cannot be read: " + e.what());
    }
}

std::vector<Book> PhotoLibrary::books() {
    return store::ReadBookRows(db_);
}

std::vector<Photo> PhotoLibrary::photosOfBook(const std::string& bookLabel) {
    return store::ReadPhotoRowsOfBook(db_, bookLabel);
}

std::optional<Book> PhotoLibrary::bookOf(const std::string& bookLabel) {
    return store::ReadBookRow(db_, bookLabel);
}

std::vector<Photo> PhotoLibrary::allPhotos() {
    return store::ReadPhotoRows(db_);
}

// Tells the user the file is missing and how to install books.
std::string NoPhotoDatabaseText(const fs::path& file) {
    return "The photo database " + file.string() +
           " was not found: no photo series book is installed. Install books with Manage Photo Series ...";
}

// Used when the file opens but holds no book.
std::string NoBooksText(const fs::path& file) {
    return "No photo series book is installed in " + file.string() + ". Install books with Manage Photo Series ...";
}

} // namespace sorrelby::photo
