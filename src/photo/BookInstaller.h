#pragma once
#include "PhotoRecords.h"
#include "store/Database.h"

#include <filesystem>
#include <string>
#include <vector>

// Installing and removing photo series books: the writing side of the photo database,
// used by the book manager program albumtool and by the build's demonstration books.
//
// A book folder holds book.csv (a header row with the stored names of a book row's fields,
// store::BookField, and one row), photos.csv (a header row with the stored names of a
// photo row's fields, store::PhotoField, and one row per photo) and the image files the
// photo rows name.
namespace sorrelby::photo {

struct BookImage {
    std::filesystem::path source; // the file in the book folder
    std::string name;             // the name the photo rows give it
};

struct BookFolderContent {
    Book book;
    std::vector<Photo> photos;
    std::vector<BookImage> images;
};

// The outcome of reading a book folder: its content, or every problem found, each naming
// the file and line ("photos.csv line 4: ...").
struct BookFolderCheck {
    BookFolderContent content;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};
BookFolderCheck ReadBookFolder(const std::filesystem::path& folder);

// A book label is also the name of its image folder: it must be a single plain folder name,
// not starting with a dot (the installer's own folders do) and at most 255 bytes long.
bool IsUsableFolderName(const std::string& label);

using InstalledBook = store::BookSummaryRow;
// Every installed book with its number of photos, in installed order. Throws
// PhotoLibraryError when photo.mdb is missing or unusable.
std::vector<InstalledBook> ListInstalledBooks(const std::filesystem::path& photoDb);

struct InstallOutcome {
    bool installed = false;
    bool alreadyInstalled = false; // refused: the label is installed and replace was not asked
    std::vector<std::string> problems;
};

// Checks the book folder completely, then, if nothing is wrong, writes the book's rows in
// one transaction (replacing an installed book of the same label only when `replace`) and
// copies its images to photoImagesFolder/<book label>/. Creates photo.mdb when missing. A
// refused or failed install leaves the database and the image folders as they were.
// Throws store::DbError or std::runtime_error on engine or file failures.
InstallOutcome InstallBook(const std::filesystem::path& photoDb, const std::filesystem::path& photoImagesFolder,
                           const std::filesystem::path& bookFolder, bool replace);

// Removes a book's rows (one transaction) and its folder under photoImagesFolder. False
// when no such book is installed.
bool RemoveBook(const std::filesystem::path& photoDb, const std::filesystem::path& photoImagesFolder,
                const std::string& label);

} // namespace sorrelby::photo
