/*
 * Checks how the per-user program folder is filled from the installed resources. The first sync
 * copies every resource, and later syncs of the same edition copy only what is missing. A new
 * edition, marked by a changed stamp file among the resources, replaces files the user left as
 * installed and keeps those the user changed or added. The lookup database is merged instead, so
 * the user's species choices carry over. A seed record in the user folder tells installed copies
 * from the user's, and each sync reports relative paths under copied, upgraded and kept. The last
 * test covers where the user folder and the installed resources are found.
 */
#include "app/UserProgramFolder.h"
#include "TestFolder.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace sorrelby::app;
using sorrelby::test::ReadFile;
using sorrelby::test::TestFolder;
using sorrelby::test::WriteFile;
namespace fs = std::filesystem;
namespace store = sorrelby::store;

namespace {

using Paths = std::vector<fs::path>;

// Lists with several paths are sorted before comparing, so the test does not depend on the order
// in which a sync visits files.
Paths sorted(Paths p) {
    std::sort(p.begin(), p.end());
    return p;
}

// A lookup database with species (code, specific gravity of class 1, Use).
void writeLookup(const fs::path& file, const std::vector<std::tuple<int, double, int>>& species) {
    // Removed first, so each edition's lookup holds exactly the species given and nothing from an
    // earlier write.
    fs::remove(file);
    auto db = store::Database::open(file, store::OpenMode::Create);
    store::createLookupSchema(db);
    auto ins =
        db.prepare("INSERT INTO Species (SpeciesCode, SpeciesText, SpGravitySizeCls_1, Use) VALUES (?, 'x', ?, ?)");
    for (const auto& [code, gravity, use] : species) {
        ins.bindAll(code, gravity, use).run();
        // Resetting after each row lets the same prepared statement be bound again for the next
        // one.
        ins.reset();
    }
}

std::vector<std::tuple<int, double, int>> readLookup(const fs::path& file) {
    auto db = store::Database::open(file, store::OpenMode::ReadOnly);
    // Ordered by code, so the rows compare directly with an expected list.
    auto st = db.prepare("SELECT SpeciesCode, SpGravitySizeCls_1, Use FROM Species ORDER BY SpeciesCode");
    std::vector<std::tuple<int, double, int>> out;
    while (st.step()) out.emplace_back(static_cast<int>(st.getInt(0)), st.getDouble(1), static_cast<int>(st.getInt(2)));
    return out;
}

// The installed resources of one edition.
struct Resources : TestFolder {
    // A different stamp is what makes the next sync treat the resources as a new edition.
    void edition(const std::string& stamp) { WriteFile(*this / kResourcesStampFile, stamp + "\n"); }
};

TEST(SyncProgramFolder, FirstStartCopiesTheResourcesLaterStartsOnlyWhatIsMissing) {
    Resources share;
    TestFolder user;
    share.edition("1.0.0 a");
    WriteFile(share / "MasterInv.Mdb", "template 1");
    WriteFile(share / "photo.mdb", "photos 1");
    fs::create_directories(share / "help");
    WriteFile(share / "help" / "Sorrelby.html", "help 1");
    fs::create_directories(share / "PhotoImages" / "demo");
    WriteFile(share / "PhotoImages" / "demo" / "p1.jpg", "image 1");
    // Installed files are read-only to the user; the copies must not be.
    fs::permissions(share / "photo.mdb", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const fs::path folder = user / "Sorrelby";
    auto first = SyncProgramFolder(share.path(), folder);
    EXPECT_EQ(sorted(first.copied),
              (Paths{"MasterInv.Mdb", "PhotoImages/demo/p1.jpg", "help/Sorrelby.html", "photo.mdb"}));
    EXPECT_EQ(ReadFile(folder / "PhotoImages" / "demo" / "p1.jpg"), "image 1");
    // The stamp stays among the resources; the user folder keeps its own seed record instead.
    EXPECT_FALSE(fs::exists(folder / kResourcesStampFile));
    EXPECT_NE(fs::status(folder / "photo.mdb").permissions() & fs::perms::owner_write, fs::perms::none);

    // Same edition: a file the user changed stays, a file the user removed comes back, but
    // not the photos of a book the user removed.
    WriteFile(folder / "MasterInv.Mdb", "template edited");
    fs::remove(folder / "help" / "Sorrelby.html");
    fs::remove_all(folder / "PhotoImages" / "demo");
    // Only the removed help page comes back. The changed template is neither replaced nor
    // reported, and the demo photo folder the user removed stays gone.
    auto again = SyncProgramFolder(share.path(), folder);
    EXPECT_EQ(again.copied, (Paths{"help/Sorrelby.html"}));
    EXPECT_TRUE(again.upgraded.empty());
    EXPECT_EQ(ReadFile(folder / "MasterInv.Mdb"), "template edited");
    EXPECT_FALSE(fs::exists(folder / "PhotoImages" / "demo"));

    // A lost record: files as installed are known again, changed ones stay the user's.
    fs::remove(folder / kSeedRecordFile);
    share.edition("1.0.1 b");
    EXPECT_EQ(SyncProgramFolder(share.path(), folder).kept, (Paths{"MasterInv.Mdb"}));
    share.edition("1.0.2 c");
    WriteFile(share / "photo.mdb", "photos 2");
    EXPECT_EQ(SyncProgramFolder(share.path(), folder).upgraded, (Paths{"photo.mdb"}));

    // No resources found (a copy not installed): the folder is made and nothing else.
    TestFolder other;
    // With no resources folder, the user folder is still created and nothing is copied.
    EXPECT_TRUE(SyncProgramFolder(other / "missing", other / "Sorrelby").copied.empty());
    EXPECT_TRUE(fs::is_directory(other / "Sorrelby"));
}

TEST(SyncProgramFolder, NewEditionReplacesUntouchedFilesAndLeavesTheUsersOwn) {
    Resources share;
    TestFolder user;
    const fs::path folder = user.path();
    share.edition("1.0.0 a");
    WriteFile(share / "MasterInv.Mdb", "template 1");
    WriteFile(share / "photo.mdb", "photos 1");
    WriteFile(share / "PIExample.spi", "example 1");
    // This first sync writes the seed record that the later sync compares against.
    SyncProgramFolder(share.path(), folder);

    // The user installs a book, keeps inventories, reports, a recent-file list, and once had
    // a file of the name a later edition ships.
    WriteFile(folder / "photo.mdb", "photos 1 + the user's book");
    const std::vector<std::pair<fs::path, std::string>> own = {
        {"Data/Unit 4.spi", "inventory"}, {"KTRFileList.txt", "list"},           {"Reports/unit4.rtf", "report"},
        {"W_O_R_K.MDB", "work"},          {"PhotoImages/mine/own.jpg", "photo"}, {"help/notes.html", "user's notes"},
    };
    for (const auto& [rel, text] : own) {
        fs::create_directories((folder / rel).parent_path());
        WriteFile(folder / rel, text);
    }

    share.edition("1.1.0 b");
    WriteFile(share / "MasterInv.Mdb", "template 2");
    WriteFile(share / "photo.mdb", "photos 2");
    fs::create_directories(share / "help");
    WriteFile(share / "help" / "notes.html", "shipped notes");
    fs::create_directories(share / "PhotoImages" / "demo");
    WriteFile(share / "PhotoImages" / "demo" / "p2.jpg", "image 2");

    // Only the untouched template is upgraded. The photo database the user extended is kept, and
    // so is a help page the user wrote under a name the new edition also ships. The new demo photo
    // is copied, PIExample.spi stays the same in both editions so it is not listed, and every file
    // the user owns keeps its text.
    auto up = SyncProgramFolder(share.path(), folder);
    EXPECT_EQ(up.upgraded, (Paths{"MasterInv.Mdb"}));
    EXPECT_EQ(sorted(up.kept), (Paths{"help/notes.html", "photo.mdb"}));
    EXPECT_EQ(up.copied, (Paths{"PhotoImages/demo/p2.jpg"}));
    EXPECT_EQ(ReadFile(folder / "MasterInv.Mdb"), "template 2");
    EXPECT_EQ(ReadFile(folder / "PIExample.spi"), "example 1");
    EXPECT_EQ(ReadFile(folder / "photo.mdb"), "photos 1 + the user's book");
    for (const auto& [rel, text] : own) EXPECT_EQ(ReadFile(folder / rel), text) << rel;

    // A later edition still sees the book-holding photo database as the user's.
    share.edition("1.2.0 c");
    WriteFile(share / "photo.mdb", "photos 3");
    // photo.mdb and help/notes.html must stay the user's under a further edition, though photo.mdb
    // in the resources changed again.
    EXPECT_EQ(sorted(SyncProgramFolder(share.path(), folder).kept), (Paths{"help/notes.html", "photo.mdb"}));
    EXPECT_EQ(ReadFile(folder / "photo.mdb"), "photos 1 + the user's book");
}

TEST(SyncProgramFolder, NewLookupEditionKeepsTheSpeciesTheUserChose) {
    Resources share;
    TestFolder user;
    share.edition("1");
    writeLookup(share / "LUInvent.mdb", {{10, 0.50, 0}, {20, 0.60, 0}, {40, 0.70, 0}});
    SyncProgramFolder(share.path(), user.path());
    {
        // Opened in its default mode, which the UPDATE shows is writable. The block closes the
        // database before the next sync reads it.
        auto db = store::Database::open(user / "LUInvent.mdb");
        db.exec("UPDATE Species SET Use = -1 WHERE SpeciesCode IN (20, 40)");
    }

    // Corrected coefficients, a species added and one withdrawn.
    share.edition("2");
    // Species 20 gets a corrected gravity, 30 is new and 40 is dropped.
    writeLookup(share / "LUInvent.mdb", {{10, 0.50, 0}, {20, 0.65, 0}, {30, 0.40, 0}});
    EXPECT_EQ(SyncProgramFolder(share.path(), user.path()).upgraded, (Paths{"LUInvent.mdb"}));
    using Row = std::tuple<int, double, int>;
    // The merged file takes the new edition's rows and gravities and copies Use from the user's
    // rows with the same code. So 20 keeps the user's -1, 30 starts at 0, and the user's choice of
    // 40 goes with the withdrawn species.
    EXPECT_EQ(readLookup(user / "LUInvent.mdb"), (std::vector<Row>{{10, 0.50, 0}, {20, 0.65, -1}, {30, 0.40, 0}}));
    // No LUInvent.mdb.upgrade is left beside the lookup after the merge.
    EXPECT_FALSE(fs::exists(user / "LUInvent.mdb.upgrade"));

    // Choices that cannot be read are the user's file all the same: it stays.
    WriteFile(user / "LUInvent.mdb", "damaged by hand");
    share.edition("3");
    writeLookup(share / "LUInvent.mdb", {{10, 0.55, 0}});
    // A lookup that cannot be opened is reported as kept and left byte for byte, not replaced by
    // the new edition.
    EXPECT_EQ(SyncProgramFolder(share.path(), user.path()).kept, (Paths{"LUInvent.mdb"}));
    EXPECT_EQ(ReadFile(user / "LUInvent.mdb"), "damaged by hand");
}

TEST(UserProgramFolder, DataHomeWhenAbsoluteElseHomeAndResourcesBesideBin) {
    // HOME is saved because the cases overwrite it, and it is set back after the loop.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* xdg; // nullptr: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/x/data", "/home/a", "/x/data/Sorrelby"},
        {"relative/data", "/home/a", "/home/a/.local/share/Sorrelby"}, // only absolute paths count
        {"", "/home/a", "/home/a/.local/share/Sorrelby"},
        {nullptr, "/home/b", "/home/b/.local/share/Sorrelby"},
    };
    for (const auto& c : cases) {
        // Each case sets or unsets XDG_DATA_HOME itself, so no case sees the one before it.
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(UserProgramFolder(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", savedHome.c_str(), 1);

    // The resources sit in share/sorrelby beside the bin folder's parent, and a trailing separator
    // on the bin path changes nothing.
    EXPECT_EQ(InstalledResources("/opt/sorrelby/bin"), fs::path("/opt/sorrelby/share/sorrelby"));
    EXPECT_EQ(InstalledResources("/usr/bin/"), fs::path("/usr/share/sorrelby"));
}

} // namespace
