#pragma once
#include "PhotoRecords.h"
#include "store/Database.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Reading the photo database photo.mdb: the installed books and their photos, in the
// order in which they were installed. Labels are bound as statement parameters, so a
// label holding a quote or a slash is read like any other.
namespace sorrelby::photo {

// The photo database cannot be used; the message names the file and says why.
class PhotoLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PhotoLibrary {
public:
    // Opens `file` for reading. Throws PhotoLibraryError when the file is missing or is
    // not a photo database (no Books or Photos table).
    static PhotoLibrary open(const std::filesystem::path& file);

    // Every book (the list of books, and the books offered for a new inventory).
    std::vector<Book> books();
    // The photos of one book; none for a label that has no photos.
    std::vector<Photo> photosOfBook(const std::string& bookLabel);
    // The first book of that label, if any.
    std::optional<Book> bookOf(const std::string& bookLabel);
    // Every photo of every book.
    std::vector<Photo> allPhotos();

    store::Database& db() { return db_; }

private:
    explicit PhotoLibrary(store::Database db) : db_(std::move(db)) {}
    store::Database db_;
};

// The text a window shows when photo.mdb is missing or holds no book.
std::string NoPhotoDatabaseText(const std::filesystem::path& file);
std::string NoBooksText(const std::filesystem::path& file);

} // namespace sorrelby::photo
