// Installing, replacing and removing books; what a new photo series inventory writes.
#include "photo/BookInstaller.h"
#include "TestFolder.h"
#include "photo/PhotoLibrary.h"
#include "store/PhotoSeriesBasis.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorrelby;
using namespace sorrelby::photo;
namespace fs = std::filesystem;

namespace {

// The 18 columns a photos.csv must have; the row-cut-short case below expects its message to count
// them as 18.
const std::string kPhotoHeader = "BookLabel,GroupLabel,PhotoLabel,PhotoPic,DataPic,TonsPerAcreBreak1,"
                                 "TonsPerAcreBreak2,TonsPerAcreBreak3,TonsPerAcreBreak4,TonsPerAcreBreak5,"
                                 "TonsPerAcreBreak6,TonsPerAcreBreak7,Oto3FL,TotalFL,AverageDuffDepth,"
                                 "AverageFuelbedDepth,VegType,Activity\n";

// A book folder of two photos with their images.
fs::path bookFolder(const test::TestFolder& dir, const std::string& name, const std::string& description = "First") {
    // Each call writes a fresh folder under dir. Photo TB-1 1B has no data image and -1 where the
    // book gives no value, while its 0 loadings are real zeros.
    const fs::path f = dir / name;
    fs::create_directories(f);
    // The description is quoted because it holds a comma, so the installed description reads
    // "First, a test book".
    test::WriteFile(f / "book.csv", "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n"
                                    "TB-1,\"" +
                                        description + ", a test book\",9,20,0\n");
    test::WriteFile(f / "photos.csv",
                    kPhotoHeader + "TB-1,1,TB-1 1A,1a.jpg,1a.png,0.1,0.5,1,2,1,0,0,1.6,4.6,0.8,2.1,pine,natural\n"
                                   "TB-1,1,TB-1 1B,1b.jpg,,0.2,0.6,1.2,-1,0,0,0,2,2,-1,-1,pine,natural\n");
    // Each image holds its own name as content, so a test can read a copied image back and tell
    // which one it is.
    for (const char* img : {"1a.jpg", "1a.png", "1b.jpg"}) test::WriteFile(f / img, std::string("image ") + img);
    return f;
}

// Where an installation goes: the photo database and the image folder, both inside one temporary
// folder per test.
struct Home {
    test::TestFolder dir;
    fs::path db = dir / "photo.mdb";
    fs::path images = dir / "PhotoImages";
};

} // namespace

TEST(BookInstaller, InstallReplaceRemoveRoundTrip) {
    Home h;
    test::TestFolder src;
    // false: a book already installed under the same label is not to be replaced.
    InstallOutcome o = InstallBook(h.db, h.images, bookFolder(src, "tb"), false);
    // On failure the assertion message shows the first problem the installer reported.
    ASSERT_TRUE(o.installed) << (o.problems.empty() ? "" : o.problems.front());
    auto books = ListInstalledBooks(h.db);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].label, "TB-1");
    EXPECT_EQ(books[0].description, "First, a test book");
    EXPECT_EQ(books[0].photoCount, 2);
    // Images are copied into a folder named by the book label.
    EXPECT_EQ(test::ReadFile(h.images / "TB-1" / "1a.png"), "image 1a.png");
    {
        auto lib = PhotoLibrary::open(h.db);
        const auto photos = lib.photosOfBook("TB-1");
        ASSERT_EQ(photos.size(), 2u);
        // The -1 written for photo 1B's class 4 and its duff depth is stored as -1 rather than
        // dropped, and its 0 stays 0.
        EXPECT_DOUBLE_EQ(*photos[1].tonsPerAcre[3], -1);
        EXPECT_DOUBLE_EQ(*photos[1].tonsPerAcre[4], 0);
        EXPECT_DOUBLE_EQ(*photos[1].averageDuffDepthInches, -1);
        // Index 1 of breakInches is BreakInches5, which bookFolder set to 20.
        EXPECT_EQ(*lib.bookOf("TB-1")->breakInches[1], 20);
    }

    // Installing the same label again is refused unless replacing.
    o = InstallBook(h.db, h.images, bookFolder(src, "tb2", "Second"), false);
    EXPECT_FALSE(o.installed);
    EXPECT_TRUE(o.alreadyInstalled);
    // The refused install left the first book's description in place.
    EXPECT_EQ(ListInstalledBooks(h.db)[0].description, "First, a test book");
    // The replacement drops photo 1B and its image, so the replaced book can be told apart from
    // the first by its photo count.
    fs::remove(src / "tb2" / "1b.jpg");
    test::WriteFile(src / "tb2" / "photos.csv",
                    kPhotoHeader + "TB-1,1,TB-1 1A,1a.jpg,1a.png,1,1,1,1,1,1,1,3,7,-1,-1,,\n");
    // true: this time the installed TB-1 is replaced by the book in tb2.
    o = InstallBook(h.db, h.images, src / "tb2", true);
    ASSERT_TRUE(o.installed);
    books = ListInstalledBooks(h.db);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].description, "Second, a test book");
    EXPECT_EQ(books[0].photoCount, 1);
    EXPECT_FALSE(fs::exists(h.images / "TB-1" / "1b.jpg")); // the old book's images went with it

    // Removal finds the book even though the label is given in lower case.
    EXPECT_TRUE(RemoveBook(h.db, h.images, "tb-1"));
    EXPECT_TRUE(ListInstalledBooks(h.db).empty());
    EXPECT_FALSE(fs::exists(h.images / "TB-1"));
    EXPECT_TRUE(PhotoLibrary::open(h.db).allPhotos().empty());
    // A second removal finds nothing and returns false.
    EXPECT_FALSE(RemoveBook(h.db, h.images, "TB-1"));
}

// Each fault of a book folder a user may make, refused with its file and line.
TEST(BookInstaller, BookFaultsAreNamedWithFileAndLine) {
    const struct {
        const char* what;
        std::string book;  // the row of book.csv
        std::string photo; // the second photo row of photos.csv
        std::string expected;
    } cases[] = {
        {"decreasing breaks", "TB-1,d,20,9,0", "", "book.csv line 2: BreakInches5 (9) must be above BreakInches4 (20)"},
        {"equal breaks", "TB-1,d,9,9,0", "", "book.csv line 2: BreakInches5 (9) must be above BreakInches4 (9)"},
        {"a break after 0", "TB-1,d,9,0,20", "", "book.csv line 2: BreakInches6 (20) must be above BreakInches5 (0)"},
        {"a break that is no number", "TB-1,d,9,twenty,0", "", "book.csv line 2: BreakInches5 is not a number"},
        {"a blank break", "TB-1,d,9,,0", "", "book.csv line 2: BreakInches5 is empty"},
        {"a blank loading", "", "TB-1,1,TB-1 1C,1b.jpg,,0.2,,1.2,-1,0,0,0,2,2,-1,-1,pine,natural",
         "photos.csv line 4: TonsPerAcreBreak2 is empty; write -1 where the book gives no value"},
        {"a blank depth", "", "TB-1,1,TB-1 1C,1b.jpg,,0.2,0.6,1.2,-1,0,0,0,2,2,-1,,pine,natural",
         "photos.csv line 4: AverageFuelbedDepth is empty"},
        {"a slash in a photo label", "", "TB-1,1,3A/4A,1b.jpg,,0.2,0.6,1.2,-1,0,0,0,2,2,-1,-1,pine,natural",
         "photos.csv line 4: PhotoLabel \"3A/4A\" holds a \"/\""},
        {"a negative other than -1", "", "TB-1,1,TB-1 1C,1b.jpg,,0.2,0.6,-2,-1,0,0,0,2,2,-1,-1,pine,natural",
         "photos.csv line 4: TonsPerAcreBreak3 is negative (-2); the only negative value allowed is -1, meaning not "
         "available"},
    };
    // Each case starts from a fresh good folder and spoils exactly one file, so one problem is
    // expected, and its text must name the file and the line.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestFolder src;
        const fs::path f = bookFolder(src, "tb");
        if (!c.book.empty())
            test::WriteFile(f / "book.csv",
                            "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n" + c.book + "\n");
        if (!c.photo.empty()) test::WriteFile(f / "photos.csv", test::ReadFile(f / "photos.csv") + c.photo + "\n");
        const BookFolderCheck check = ReadBookFolder(f);
        std::string all;
        for (const auto& p : check.problems) all += p + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << "missing: " << c.expected << "\nin:\n" << all;
        // Exactly one problem: a single fault must not bring further problems along with it.
        EXPECT_EQ(check.problems.size(), 1u) << all;
    }
    // The breaks a book may have: three increasing, fewer ended by 0, none.
    for (const char* row : {"TB-1,d,7.5,15,30", "TB-1,d,9,20,0", "TB-1,d,6,0,0", "TB-1,d,0,0,0"}) {
        test::TestFolder src;
        const fs::path f = bookFolder(src, "tb");
        test::WriteFile(f / "book.csv",
                        std::string("BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n") + row + "\n");
        EXPECT_TRUE(ReadBookFolder(f).problems.empty()) << row;
    }
}

TEST(BookInstaller, AFaultyFolderIsRefusedWithEveryProblemAndNothingWritten) {
    Home h;
    test::TestFolder src;
    // A good TB-1 is installed first so the test can show that the faulty install leaves it
    // untouched.
    ASSERT_TRUE(InstallBook(h.db, h.images, bookFolder(src, "good"), false).installed);
    const fs::path f = bookFolder(src, "bad");
    // The faulty folder puts several faults into both files at once: a break that is not a number,
    // an unknown column and a missing one, a loading that is not a number, a data image that does
    // not exist, a photo naming another book, and a negative loading other than -1.
    test::WriteFile(f / "book.csv", "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n"
                                    "OTHER,x,nine,20,0\n");
    test::WriteFile(f / "photos.csv",
                    "BookLabel,GroupLabel,PhotoLabel,PhotoPic,DataPic,TonsPerAcreBreak1,TonsPerAcreBreak2,"
                    "TonsPerAcreBreak3,TonsPerAcreBreak4,TonsPerAcreBreak5,TonsPerAcreBreak6,TonsPerAcreBreak7,"
                    "Oto3FL,TotalFL,AverageDuffDepth,Colour,VegType,Activity\n"
                    "OTHER,1,P1,1a.jpg,gone.png,0.1,abc,1,2,1,0,0,1.6,4.6,0.8,red,pine,natural\n"
                    "TB-1,1,P2,1b.jpg,,0.2,0.6,1.2,-2,,0,0,2,2,,,pine,natural\n");
    const InstallOutcome o = InstallBook(h.db, h.images, f, true);
    EXPECT_FALSE(o.installed);
    std::string all;
    for (const auto& p : o.problems) all += p + "\n";
    // Every expected text must appear among the problems, so the installer reports all of them
    // rather than stopping at the first. The image fault is matched in two pieces because the path
    // between them depends on the temporary folder.
    for (const char* expected :
         {"book.csv line 2: BreakInches4 is not a number: \"nine\"", "photos.csv line 1: unknown column \"Colour\"",
          "photos.csv line 1: missing column AverageFuelbedDepth",
          "photos.csv line 2: TonsPerAcreBreak2 is not a number", "photos.csv line 2: image file",
          "gone.png is missing", "photos.csv line 3: the photo names book \"TB-1\"",
          "photos.csv line 3: TonsPerAcreBreak4 is negative"})
        EXPECT_NE(all.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << all;
    // Nothing of the faulty book reached the database or the image folder.
    const auto books = ListInstalledBooks(h.db);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_EQ(books[0].label, "TB-1");
    EXPECT_FALSE(fs::exists(h.images / "OTHER"));

    // A label that cannot name a folder; a folder without photos.csv.
    const fs::path g = bookFolder(src, "slash");
    // Used as a folder name, ../x would climb out of the image folder, so this label alone makes
    // the install fail.
    test::WriteFile(g / "book.csv", "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n../x,d,0,0,0\n");
    EXPECT_FALSE(InstallBook(h.db, h.images, g, false).installed);
    // With photos.csv gone, the first reported problem names that file.
    fs::remove(g / "photos.csv");
    EXPECT_NE(InstallBook(h.db, h.images, g, false).problems.front().find("photos.csv"), std::string::npos);
}

// Hostile book folders: each refused naming the file (and line) and the cause, at once and
// without touching the book already installed.
TEST(BookInstaller, HostileBookFoldersAreRefusedNamingTheFileAndTheCause) {
    Home h;
    test::TestFolder src;
    ASSERT_TRUE(InstallBook(h.db, h.images, bookFolder(src, "good"), false).installed);
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        const char* problem;
    };
    // Removes a file and lets make put something else at the same path, for spoils that need a
    // pipe or a link where a file was.
    const auto replaceBy = [](const fs::path& file, const std::function<void()>& make) {
        fs::remove(file);
        make();
    };
    const Case cases[] = {
        {"book.csv a named pipe",
         [&](const fs::path& f) {
             // Opening a named pipe for reading waits for a writer, so the installer has to refuse
             // the file by its type.
             replaceBy(f / "book.csv", [&] { ASSERT_EQ(::mkfifo((f / "book.csv").c_str(), 0644), 0); });
         },
         "book.csv is a named pipe, not a text file"},
        {"photos.csv a link to a device",
         [&](const fs::path& f) {
             // /dev/zero never ends, so it can only be refused by its type, not read as text.
             replaceBy(f / "photos.csv", [&] { fs::create_symlink("/dev/zero", f / "photos.csv"); });
         },
         "photos.csv is a device or other special file, not a text file"},
        {"photos.csv in UTF-16",
         [&](const fs::path& f) {
             // The length 10 is given because the literal holds zero bytes, and a string built
             // from the pointer alone would stop at the first of them.
             test::WriteFile(f / "photos.csv", std::string("\xFF\xFE"
                                                           "B\0o\0o\0k\0",
                                                           10));
         },
         "photos.csv is UTF-16 text; save it as UTF-8"},
        {"a quote never closed",
         [&](const fs::path& f) {
             // The third line opens a quote before TB-1 1B that the file never closes.
             test::WriteFile(f / "photos.csv", kPhotoHeader +
                                                   "TB-1,1,TB-1 1A,1a.jpg,1a.png,0.1,0.5,1,2,1,0,0,1.6,4.6,0.8,"
                                                   "2.1,pine,natural\nTB-1,1,\"TB-1 1B,1b.jpg,,0.2\n");
         },
         "photos.csv line 3: a quote opened here is never closed"},
        {"a row cut short",
         [&](const fs::path& f) { test::WriteFile(f / "photos.csv", kPhotoHeader + "TB-1,1,TB-1 1A,1a.jpg,1a.png\n"); },
         "photos.csv line 2: 5 fields, but the header has 18"},
        {"a label starting with a dot",
         [&](const fs::path& f) {
             // A label that starts with a dot would make a hidden folder name in the image folder.
             test::WriteFile(f / "book.csv", "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n"
                                             ".installing-TB-1,d,9,20,0\n");
         },
         "BookLabel \".installing-TB-1\" cannot name the book's image folder"},
        {"a label too long for a folder name",
         [&](const fs::path& f) {
             // 300 bytes is over the 255-byte limit that common file systems put on one name.
             // photos.csv is rewritten with the same label, so the length is the only fault.
             const std::string label(300, 'L');
             test::WriteFile(f / "book.csv", "BookLabel,BookDescription,BreakInches4,BreakInches5,BreakInches6\n" +
                                                 label + ",d,9,20,0\n");
             test::WriteFile(f / "photos.csv", kPhotoHeader + label + ",1,P1,1a.jpg,,0,0,0,0,0,0,0,0,0,0,0,a,b\n");
         },
         "longer than 255 bytes"},
        {"an image linking outside the folder",
         [&](const fs::path& f) { replaceBy(f / "1b.jpg", [&] { fs::create_symlink("/etc/passwd", f / "1b.jpg"); }); },
         "1b.jpg is a link to /etc/passwd, outside the book folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, named after the case, under the same src.
        const fs::path f = bookFolder(src, std::string("hostile ") + c.what);
        c.spoil(f);
        // Replacing is allowed because most hostile books carry TB-1's label. A refusal must then
        // come from the spoiled file, and the installed book must outlive a replace that failed.
        const InstallOutcome o = InstallBook(h.db, h.images, f, true);
        EXPECT_FALSE(o.installed);
        std::string all;
        for (const auto& p : o.problems) all += p + "\n";
        EXPECT_NE(all.find(c.problem), std::string::npos) << all;
        // After every refusal the first book is unchanged: still one book, with two photos and its
        // image as copied.
        ASSERT_EQ(ListInstalledBooks(h.db).size(), 1u);
        EXPECT_EQ(ListInstalledBooks(h.db)[0].photoCount, 2);
        EXPECT_EQ(test::ReadFile(h.images / "TB-1" / "1a.png"), "image 1a.png");
        std::vector<fs::path> left;
        // The image folder must hold TB-1 and nothing else, so a refused install leaves no folder
        // of its own behind.
        for (const auto& e : fs::directory_iterator(h.images)) left.push_back(e.path().filename());
        EXPECT_EQ(left, std::vector<fs::path>{"TB-1"});
    }
}

// A photo database a writer was killed in the middle of changing is listed as it was
// before that change: the engine rolls the journal back.
TEST(BookInstaller, APhotoDatabaseWithAHotJournalIsListed) {
    Home h;
    test::TestFolder src;
    ASSERT_TRUE(InstallBook(h.db, h.images, bookFolder(src, "good"), false).installed);
    // The child makes the interrupted write, so the parent finds the database as a killed writer
    // would leave it.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        // Exit codes 2 and 3 tell an open failure from a statement failure; only 0 lets the test
        // go on.
        if (sqlite3_open(h.db.c_str(), &db) != SQLITE_OK) ::_exit(2);
        // A one-page cache and 3000 rows of 300 random bytes force changed pages out into the
        // database file before any commit, with their old contents kept in the rollback journal.
        // No COMMIT follows, and _exit ends the child without closing the connection.
        const char* sql = "PRAGMA cache_size=1; BEGIN; DELETE FROM Photos; CREATE TABLE Bulk (x); WITH RECURSIVE "
                          "n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 3000) INSERT INTO Bulk SELECT "
                          "randomblob(300) FROM n;";
        ::_exit(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // The journal file beside the database shows that the transaction was left open on disk.
    ASSERT_TRUE(fs::exists(fs::path(h.db) += "-journal"));
    const auto books = ListInstalledBooks(h.db);
    ASSERT_EQ(books.size(), 1u);
    // Both photos are counted again, so the child's DELETE is not seen.
    EXPECT_EQ(books[0].photoCount, 2);
}

TEST(PhotoSeriesBasis, WritesTypeAndForOneBookItsLabelAndBreaks) {
    test::TestFolder dir;
    const fs::path file = dir / "w.sps";
    // A copy of the program's MasterInv.Mdb gives an InventoryArea row to write into.
    fs::copy_file(test::BuildProgramFolder() / "MasterInv.Mdb", file);
    auto db = store::Database::open(file);
    // Breaks are set first so the test can show that an empty basis leaves them as they were.
    db.exec("UPDATE InventoryArea SET LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20");
    auto row = [&] {
        auto st = db.prepare("SELECT InventoryType, BookLabel, LrgeBrk1, LrgeBrk2, LrgeBrk3 FROM InventoryArea");
        EXPECT_TRUE(st.step());
        std::string out = st.getText(0) + "|" + st.getText(1);
        // NULL columns print as null, so an empty break can be told apart from a value.
        for (int i = 2; i < 5; ++i) out += "|" + (st.isNull(i) ? std::string("null") : st.getText(i));
        return out;
    };
    // A default basis writes type MB and an empty book label.
    store::WritePhotoSeriesBasis(db, {});
    EXPECT_EQ(row(), "MB||6|9|20"); // breaks untouched
    store::PhotoSeriesBasis sb{store::PhotoSeriesType::SingleBook, "PPLP-2", {9, 20, 0}};
    store::WritePhotoSeriesBasis(db, sb);
    EXPECT_EQ(row(), "SB|PPLP-2|9|20|0");
    // An empty middle break is written as NULL, not as 0.
    sb.breakInches = {7.5, std::nullopt, 30};
    store::WritePhotoSeriesBasis(db, sb);
    EXPECT_EQ(row(), "SB|PPLP-2|7.5|null|30");
    db.exec("DELETE FROM InventoryArea");
    // With no InventoryArea row to update, the write throws DbError.
    EXPECT_THROW(store::WritePhotoSeriesBasis(db, sb), store::DbError);
}
