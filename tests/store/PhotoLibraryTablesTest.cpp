// The photo database's rows: every field reaches its own column and comes back, labels are
// bound and compared without case, and a book is deleted with its photos only.
#include "store/PhotoLibraryTables.h"
#include "TestFolder.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

// Same ordering rule as the other fixtures: dir is declared before db because db's path is built
// from dir. SetUp then gives the new file the photo schema.
struct PhotoLibraryTablesTest : ::testing::Test {
    sorrelby::test::TestFolder dir;
    Database db = Database::open(dir / "photo.mdb", OpenMode::Create);
    void SetUp() override { createPhotoSchema(db); }

    // The stored value of one field of the only row of a table that has `label`.
    Value stored(const char* table, const std::string& field, const std::string& label) {
        // Table and field names are spliced into the SQL text, and only the label is bound. Quotes
        // inside a label therefore travel as data. The first matching row is read.
        auto st = db.prepare(std::string("SELECT ") + field + " FROM " + table + " WHERE BookLabel = ?");
        st.bind(1, label);
        EXPECT_TRUE(st.step());
        return st.getValue(0);
    }
};

// Every text field is derived from the label, so they all differ. For example, "p1" gives group
// "g-p1", pic "p1.jpg" and data "p1-data.png", and a field written to a swapped column would show.
// The numeric fields keep their defaults.
PhotoRow PhotoOf(const std::string& book, const std::string& label) {
    PhotoRow p;
    p.bookLabel = book;
    p.groupLabel = "g-" + label;
    p.photoLabel = label;
    p.photoPic = label + ".jpg";
    p.dataPic = label + "-data.png";
    return p;
}

} // namespace

TEST_F(PhotoLibraryTablesTest, EveryFieldReachesItsNamedColumnAndReadsBack) {
    // The label holds an apostrophe, double quotes and a slash to test quoting. The breaks {9,
    // empty, -1} cover a value, a NULL and a negative number.
    BookRow book{0, "O'Hara \"A\"/1", "a description", {9.0, std::nullopt, -1.0}};
    PhotoRow photo = PhotoOf(book.label, "p1");
    // Seven tons-per-acre slots: the sixth is empty and the seventh negative, so NULL and sign
    // both reach the file.
    photo.tonsPerAcre = {1, 2, 3, 4, 5, std::nullopt, -1};
    photo.oto3FL = 6;
    photo.totalFL = 14;
    photo.averageDuffDepthInches = 0.5;
    photo.averageFuelbedDepthInches = -1;
    photo.vegType = "veg";
    photo.activity = "act";
    InsertBookRows(db, book, {photo});

    const auto books = ReadBookRows(db);
    ASSERT_EQ(books.size(), 1u);
    // IDs are assigned by the database. They are copied into the expected rows so that the whole
    // rows can be compared.
    book.id = books[0].id;
    EXPECT_EQ(books[0], book);
    const auto photos = ReadPhotoRows(db);
    ASSERT_EQ(photos.size(), 1u);
    photo.id = photos[0].id;
    EXPECT_EQ(photos[0], photo);

    // Each field under its stored name: a name swapped with another's would show here.
    const std::pair<BookField, Value> bookFields[] = {{BookField::Label, Value{book.label}},
                                                      {BookField::Description, Value{book.description}},
                                                      {BookField::BreakInches4, Value{9.0}},
                                                      {BookField::BreakInches5, Value{}},
                                                      {BookField::BreakInches6, Value{-1.0}}};
    // The field name is streamed with each failure, so a failing column is named in the output.
    for (const auto& [field, value] : bookFields)
        EXPECT_EQ(stored("Books", FieldName(field), book.label), value) << FieldName(field);
    const std::pair<PhotoField, Value> photoFields[] = {
        {PhotoField::BookLabel, Value{book.label}},
        {PhotoField::GroupLabel, Value{std::string("g-p1")}},
        {PhotoField::PhotoLabel, Value{std::string("p1")}},
        {PhotoField::PhotoPic, Value{std::string("p1.jpg")}},
        {PhotoField::DataPic, Value{std::string("p1-data.png")}},
        {TonsPerAcreField(1), Value{1.0}},
        {TonsPerAcreField(5), Value{5.0}},
        {TonsPerAcreField(6), Value{}},
        {PhotoField::TonsPerAcre7, Value{-1.0}},
        {PhotoField::Oto3FL, Value{6.0}},
        {PhotoField::TotalFL, Value{14.0}},
        {PhotoField::AverageDuffDepth, Value{0.5}},
        {PhotoField::AverageFuelbedDepth, Value{-1.0}},
        {PhotoField::VegType, Value{std::string("veg")}},
        {PhotoField::Activity, Value{std::string("act")}},
    };
    for (const auto& [field, value] : photoFields)
        EXPECT_EQ(stored("Photos", FieldName(field), book.label), value) << FieldName(field);
}

TEST_F(PhotoLibraryTablesTest, BooksAndPhotosByLabelInInstalledOrder) {
    // Book B is installed before book A. The summaries later list B first, which shows they keep
    // installed order rather than sorting by label.
    InsertBookRows(db, {0, "B", "second", {}}, {PhotoOf("B", "x")});
    InsertBookRows(db, {0, "A", "first", {}}, {PhotoOf("A", "2"), PhotoOf("A", "1")});
    EXPECT_EQ(ReadBookRow(db, "a")->description, "first"); // without case
    // A label shaped like a quoted SQL condition matches no book, because the label is compared as
    // a value.
    EXPECT_FALSE(ReadBookRow(db, "A' OR '1'='1"));
    const auto ofA = ReadPhotoRowsOfBook(db, "A");
    ASSERT_EQ(ofA.size(), 2u);
    EXPECT_EQ(ofA[0].photoLabel, "2"); // stored order, not sorted
    // An unknown book gives an empty list, not an error.
    EXPECT_TRUE(ReadPhotoRowsOfBook(db, "none").empty());

    // One summary per book in installed order, with photo counts: B has 1 and A has 2.
    const auto summaries = ReadBookSummaries(db);
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].label, "B");
    EXPECT_EQ(summaries[0].photoCount, 1);
    EXPECT_EQ(summaries[1].photoCount, 2);

    // The lower-case "a" still finds book A. Book A and both of its photos go, while book B and
    // its one photo stay.
    DeleteBookRows(db, "a");
    EXPECT_EQ(ReadBookRows(db).size(), 1u);
    ASSERT_EQ(ReadPhotoRows(db).size(), 1u);
    EXPECT_EQ(ReadPhotoRows(db)[0].bookLabel, "B");
}

TEST_F(PhotoLibraryTablesTest, AnotherDatabaseIsToldApart) {
    // A database holding only a one-column Books table counts as missing the photo library tables,
    // while the fresh photo schema does not.
    EXPECT_FALSE(MissingPhotoLibraryTables(db));
    auto other = Database::open(dir / "other.db", OpenMode::Create);
    other.exec("CREATE TABLE Books (ID INTEGER)");
    EXPECT_TRUE(MissingPhotoLibraryTables(other));
}
