#pragma once
#include "Database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The photo database photo.mdb as typed rows: the installed photo series books and their
// photos, read and written here only. Numbers are optional: an empty field is nothing, and
// a stored -1 is the books' mark of a value they do not give. Labels are bound as statement
// parameters, so a label holding a quote or a slash is read like any other; labels compare
// without case.
namespace sorrelby::store {

// An installed photo series book.
struct BookRow {
    std::int64_t id = 0;
    std::string label;
    std::string description;
    // Diameter breaks inside 3 in. and over, in inches; 0 (or empty) means no break.
    std::array<std::optional<double>, 3> breakInches{};
    friend bool operator==(const BookRow&, const BookRow&) = default;
};

// One photo of a book with its recorded loadings and depths.
struct PhotoRow {
    std::int64_t id = 0;
    std::string bookLabel;
    std::string groupLabel;
    std::string photoLabel;
    std::string photoPic; // image file name of the photo
    std::string dataPic;  // image file name of its data plate
    // Tons per acre of size classes 1 to 7.
    std::array<std::optional<double>, 7> tonsPerAcre{};
    std::optional<double> oto3FL;  // total 0 to 3 in., tons per acre
    std::optional<double> totalFL; // total of all classes, tons per acre
    std::optional<double> averageDuffDepthInches;
    std::optional<double> averageFuelbedDepthInches;
    std::string vegType;
    std::string activity;
    friend bool operator==(const PhotoRow&, const PhotoRow&) = default;
};

// The fields of a book row and of a photo row, the key left out, in their stored order.
enum class BookField { Label, Description, BreakInches4, BreakInches5, BreakInches6 };
inline constexpr int kBookFieldCount = 5;
enum class PhotoField {
    BookLabel,
    GroupLabel,
    PhotoLabel,
    PhotoPic,
    DataPic,
    TonsPerAcre1,
    TonsPerAcre2,
    TonsPerAcre3,
    TonsPerAcre4,
    TonsPerAcre5,
    TonsPerAcre6,
    TonsPerAcre7,
    Oto3FL,
    TotalFL,
    AverageDuffDepth,
    AverageFuelbedDepth,
    VegType,
    Activity,
};
inline constexpr int kPhotoFieldCount = 18;
// The loading field of size class `sizeClass` (1 to 7).
constexpr PhotoField TonsPerAcreField(int sizeClass) {
    return static_cast<PhotoField>(static_cast<int>(PhotoField::TonsPerAcre1) + sizeClass - 1);
}

// A field's stored name, which is also its column header in a book folder's book.csv and
// photos.csv.
const std::string& FieldName(BookField field);
const std::string& FieldName(PhotoField field);

// Nothing when `db` holds the tables of a photo database; else why not, in words
// ("it has no ... table").
std::optional<std::string> MissingPhotoLibraryTables(Database& db);

// Every book, in the order installed.
std::vector<BookRow> ReadBookRows(Database& db);
// The first book of that label installed, if any.
std::optional<BookRow> ReadBookRow(Database& db, const std::string& label);
// Every photo of every book, in the order installed.
std::vector<PhotoRow> ReadPhotoRows(Database& db);
// The photos of one book in the order installed; none for a label that has no photos.
std::vector<PhotoRow> ReadPhotoRowsOfBook(Database& db, const std::string& bookLabel);

// A book as the book manager lists it: its label and description and how many photos of
// its label are installed.
struct BookSummaryRow {
    std::string label;
    std::string description;
    int photoCount = 0;
};
std::vector<BookSummaryRow> ReadBookSummaries(Database& db);

// Inserts one book and its photos (the caller holds the transaction). Throws DbError.
void InsertBookRows(Database& db, const BookRow& book, const std::vector<PhotoRow>& photos);
// Deletes every book of that label and its photos (the caller holds the transaction).
void DeleteBookRows(Database& db, const std::string& label);

} // namespace sorrelby::store
