// Reading the photo database, and what a new photo series inventory takes from a book.
#include "photo/PhotoLibrary.h"
#include "TestFolder.h"
#include "photo/BookCache.h"
#include "photo/BookInstaller.h"
#include "photo/NewInventoryBasis.h"
#include "store/PhotoLibraryTables.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::photo;
namespace fs = std::filesystem;

namespace {

// Only the first loading is set. Every other field keeps Photo's defaults.
Photo photoOf(const std::string& book, const std::string& label, double tpa1) {
    Photo p;
    p.bookLabel = book;
    p.photoLabel = label;
    p.tonsPerAcre[0] = tpa1;
    return p;
}

// The first book's label holds an apostrophe, double quotes and a slash, so lookups by that label
// show whether labels reach the database as values rather than as SQL text.
fs::path makeLibrary(const test::TestFolder& dir) {
    const fs::path file = dir / "photo.mdb";
    auto db = store::Database::open(file, store::OpenMode::Create);
    store::createPhotoSchema(db);
    Book a;
    a.label = "Bob's \"A\"/1";
    a.description = "quote and slash";
    // The third break is empty. Book B uses -1 for a break that is not available.
    a.breakInches = {9, 20, std::nullopt};
    Book b;
    b.label = "B";
    b.breakInches = {-1, 0, 0};
    // The photos are inserted as "2" before "1", so reading them back shows whether stored order
    // is kept.
    store::InsertBookRows(db, a, {photoOf(a.label, "2", 0.2), photoOf(a.label, "1", 0.1)});
    store::InsertBookRows(db, b, {photoOf("B", "x", 1)});
    return file;
}

} // namespace

TEST(PhotoLibrary, ReadsBooksAndPhotosInStoredOrderWithLabelsBound) {
    test::TestFolder dir;
    auto lib = PhotoLibrary::open(makeLibrary(dir));
    const auto books = lib.books();
    ASSERT_EQ(books.size(), 2u);
    EXPECT_EQ(books[0].label, "Bob's \"A\"/1");
    // An empty break is read back as an empty optional.
    EXPECT_FALSE(books[0].breakInches[2]);
    const auto photos = lib.photosOfBook("Bob's \"A\"/1");
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0].photoLabel, "2"); // stored order, not sorted
    EXPECT_DOUBLE_EQ(*photos[1].tonsPerAcre[0], 0.1);
    EXPECT_EQ(lib.bookOf("b")->label, "B"); // labels compare without case
    // A label shaped like an SQL condition finds nothing, so the label is compared as a plain
    // value.
    EXPECT_FALSE(lib.bookOf("B\" OR \"1\"=\"1"));
    EXPECT_TRUE(lib.photosOfBook("nothing").empty());
    EXPECT_EQ(lib.allPhotos().size(), 3u);
}

// A missing file throws PhotoLibraryError with the path in its message. A database without the
// photo tables throws too.
TEST(PhotoLibrary, AMissingOrForeignFileIsNamedInTheError) {
    test::TestFolder dir;
    try {
        PhotoLibrary::open(dir / "photo.mdb");
        // Reached only if open returns without throwing.
        FAIL();
    } catch (const PhotoLibraryError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "photo.mdb").string()), std::string::npos);
    }
    // A valid database file that holds only an unrelated table.
    store::Database::open(dir / "other.mdb", store::OpenMode::Create).exec("CREATE TABLE t (x)");
    EXPECT_THROW(PhotoLibrary::open(dir / "other.mdb"), PhotoLibraryError);
}

// book("B") before books() reads that one book alone. books() then reads the list, and later calls
// are answered from memory even after every row in the file has changed.
TEST(BookCache, ReadsEachBookOnceAndGivesAnUnknownLabelABookOfThatName) {
    test::TestFolder dir;
    const fs::path file = makeLibrary(dir);
    BookCache cache(PhotoLibrary::open(file));
    EXPECT_EQ(cache.book("B").breakInches[0], -1); // read alone, before the list
    ASSERT_EQ(cache.books().size(), 2u);
    {
        // Every book changed behind the cache's back.
        auto db = store::Database::open(file);
        // Each book is deleted and inserted again with a changed first break and description. Its
        // photos are kept, so only the cached values can explain the old results.
        for (Book b : store::ReadBookRows(db)) {
            const auto photos = store::ReadPhotoRowsOfBook(db, b.label);
            store::DeleteBookRows(db, b.label);
            b.breakInches[0] = 3;
            b.description = "changed";
            store::InsertBookRows(db, b, photos);
        }
    }
    EXPECT_EQ(cache.book("Bob's \"A\"/1").breakInches[0], 9); // remembered from the list
    EXPECT_EQ(cache.book("Bob's \"A\"/1").description, "quote and slash");
    // The book read alone before the list is remembered as well.
    EXPECT_EQ(cache.book("B").breakInches[0], -1);
    // An unknown label gives a default Book carrying that label rather than an error.
    const Book& unknown = cache.book("Not installed");
    EXPECT_EQ(unknown.label, "Not installed");
    EXPECT_EQ(unknown.breakInches, Book{}.breakInches);
    EXPECT_EQ(cache.photosOfBook("B").size(), 1u);
    // An empty label gives no photos.
    EXPECT_TRUE(cache.photosOfBook("").empty());
    EXPECT_EQ(cache.allPhotos().size(), 3u);
}

// SingleBookBasis copies the book's breaks. A break of -1 becomes empty, 0 stays 0, and an empty
// break stays empty.
TEST(NewInventoryBasis, ABookGivesItsLabelAndBreaksNeverMinusOne) {
    test::TestFolder dir;
    auto lib = PhotoLibrary::open(makeLibrary(dir));
    const auto a = SingleBookBasis(*lib.bookOf("Bob's \"A\"/1"));
    EXPECT_EQ(a.type, store::PhotoSeriesType::SingleBook);
    EXPECT_EQ(a.breakInches[0], 9);
    EXPECT_EQ(a.breakInches[1], 20);
    EXPECT_FALSE(a.breakInches[2]);
    const auto b = SingleBookBasis(*lib.bookOf("B"));
    EXPECT_FALSE(b.breakInches[0]); // -1: not available, carried as empty
    EXPECT_EQ(b.breakInches[1], 0);
}
