/*
 * Tests WorkingCopy, which keeps an inventory in a working database apart from the file it was
 * opened from or is saved to. Each test gets a fresh temporary program folder holding copies of
 * the template and the example inventories, and a WorkingCopy bound to that folder. A test creates
 * or opens an inventory, edits it through db(), saves, and then reopens the saved file read-only
 * to see what reached the disk. Several tests check that a refused open or save leaves the file on
 * disk byte for byte as it was. When a save is refused because another file took the path, the
 * edits must survive in a numbered "kept" file beside it.
 */
#include "store/WorkingCopy.h"
#include "OlderStructure.h"
#include "TestFolder.h"
#include "store/FileCopy.h"
#include "store/StructureUpgrade.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace sorrelby::store;
using sorrelby::test::ReadFile;
namespace fs = std::filesystem;

namespace {

// home is declared before work, so the folder exists before the WorkingCopy is built. Members are
// destroyed in reverse order, so the WorkingCopy also goes before the folder is removed.
struct WorkingCopyTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};

    // Counts Plot rows in the working copy. It assumes the query yields a row holding an integer;
    // otherwise the optional dereference or std::get fails.
    std::int64_t plots() { return std::get<std::int64_t>(*work.db().scalar("SELECT count(*) FROM Plot")); }
};

TEST_F(WorkingCopyTest, CreateStartsFromTemplateWithBreaksAndOrganizationAndWritesNoFile) {
    // The planar-intercept template supplies large-wood breaks of 6, 9 and 20, and the
    // organization is stored as given.
    work.create(InventoryKind::PlanarIntercept, "Sawtooth RD");
    auto st = work.db().prepare("SELECT * FROM InventoryArea");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt("LrgeBrk1"), 6);
    EXPECT_EQ(st.getInt("LrgeBrk2"), 9);
    EXPECT_EQ(st.getInt("LrgeBrk3"), 20);
    EXPECT_EQ(st.getText("Organization"), "Sawtooth RD");
    EXPECT_EQ(plots(), 0);

    // A second create replaces the first inventory. A photo-series inventory leaves the breaks
    // NULL, a lone space is kept untrimmed, and no Data folder appears because create writes
    // nothing to disk.
    work.create(InventoryKind::PhotoSeries, " ");
    auto ps = work.db().prepare("SELECT LrgeBrk1, Organization FROM InventoryArea");
    ASSERT_TRUE(ps.step());
    EXPECT_TRUE(ps.isNull(0));
    EXPECT_EQ(ps.getText(1), " ");
    EXPECT_FALSE(fs::exists(home / "Data"));
}

TEST_F(WorkingCopyTest, CreateWithoutTemplateFailsNamingIt) {
    // With the template removed, the error must name it, and the copy must stay unbound rather
    // than half-created.
    fs::remove(home / "MasterInv.Mdb");
    try {
        work.create(InventoryKind::PlanarIntercept, " ");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("MasterInv.Mdb"), std::string::npos);
    }
    EXPECT_FALSE(work.isBound());
}

TEST_F(WorkingCopyTest, OpenEditSaveRoundTripsAndSaveIsAtomic) {
    // The name holds spaces, a quote and a non-ASCII letter, so open and save are run on a path
    // that needs exact handling.
    const fs::path file = home / "my plots 'Ünit 4'.spi";
    fs::copy_file(home / "PIExample.spi", file);
    auto r = work.open(file);
    ASSERT_TRUE(r.ok) << r.message;
    const auto before = plots();
    work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (99)");
    work.save(file);
    auto saved = Database::open(file, OpenMode::ReadOnly);
    EXPECT_EQ(std::get<std::int64_t>(*saved.scalar("SELECT count(*) FROM Plot")), before + 1);
    // A finished save leaves no temporary ".saving~" file beside the target.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".saving~"));

    // A save that cannot write leaves the old file and the working copy as they were.
    sorrelby::test::WriteFile(home / "afile", "x");
    // "afile" is a regular file, so a path under it cannot be written and the save must throw.
    EXPECT_THROW(work.save(home / "afile" / "x.spi"), FileError);
    // The failed save must not have dropped the inserted row from the working copy.
    EXPECT_EQ(plots(), before + 1);

    work.close();
    // Reopening after close shows the row really reached the saved file.
    ASSERT_TRUE(work.open(file).ok);
    EXPECT_EQ(plots(), before + 1);
}

TEST_F(WorkingCopyTest, RefusedFileLeavesNothingBoundAndIsUntouched) {
    work.create(InventoryKind::PlanarIntercept, " ");
    sorrelby::test::WriteFile(home / "letter.spi", "Dear crew, ...");
    // Plain text is not a database, so the open is refused, the message names the file and the
    // file's bytes stay the same.
    const auto r = work.open(home / "letter.spi");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("letter.spi"), std::string::npos) << r.message;
    EXPECT_EQ(ReadFile(home / "letter.spi"), "Dear crew, ...");
    // The previous binding is kept only if the caller keeps it; the refused file is never bound.
    EXPECT_TRUE(work.isBound());
    // The inventory from the earlier create is still bound, with its break of 6.
    EXPECT_EQ(std::get<std::int64_t>(*work.db().scalar("SELECT LrgeBrk1 FROM InventoryArea")), 6);
}

TEST_F(WorkingCopyTest, MissingFileStartsFromTemplateWithDatabaseError) {
    // A path that does not exist still opens: the result is ok, the message is "Database Error"
    // and the inventory starts empty from the template.
    const auto r = work.open(home / "Data" / "new one.spi");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "Database Error");
    EXPECT_EQ(plots(), 0);
}

TEST_F(WorkingCopyTest, StaleJournalOfAnEarlierWorkingCopyIsNeverReplayed) {
    // 4096 filler bytes stand as a leftover journal. The open must ignore the journal, load the
    // example (at least 10 plots) and remove it.
    sorrelby::test::WriteFile(home / "W_O_R_K.MDB-journal", std::string(4096, '\x5a'));
    ASSERT_TRUE(work.open(home / "PIExample.spi").ok);
    EXPECT_GE(plots(), 10);
    EXPECT_FALSE(fs::exists(home / "W_O_R_K.MDB-journal"));
}

TEST_F(WorkingCopyTest, SaveInsideAnOpenTransactionIsRefused) {
    work.create(InventoryKind::PlanarIntercept, " ");
    // An open transaction on the working copy makes save throw DbError before any target file is
    // written.
    Transaction tx(work.db());
    EXPECT_THROW(work.save(home / "x.spi"), DbError);
    EXPECT_FALSE(fs::exists(home / "x.spi"));
}

// An older file is upgraded in the working copy: the file changes only when it is saved.
TEST_F(WorkingCopyTest, OlderFileIsUpgradedInTheWorkingCopyAndChangesOnlyWhenSaved) {
    const fs::path file = home / "old.spi";
    fs::copy_file(home / "PIExample.spi", file);
    {
        // The inner scope closes this connection before the file's bytes are read.
        auto db = Database::open(file);
        sorrelby::test::MakeOlderStructure(db, "2.3");
    }
    // This byte snapshot shows that open and close write nothing to the older file; only the later
    // save stores structure 2.5.
    const std::string before = ReadFile(file);
    const auto r = work.open(file);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.status, "File structure updated");
    EXPECT_EQ(StructureVersionText(work.db()), "2.5");
    EXPECT_EQ(ReadFile(file), before);
    work.close();
    EXPECT_EQ(ReadFile(file), before);

    ASSERT_TRUE(work.open(file).ok);
    work.save(file);
    auto saved = Database::open(file, OpenMode::ReadOnly);
    EXPECT_EQ(StructureVersionText(saved), "2.5");
}

// Another file put on the path (or the file changed) since it was opened is never saved
// over: the save is refused naming both files, and what was to be saved is kept beside it.
TEST_F(WorkingCopyTest, SaveRefusesToReplaceAnotherFilePutOnThePath) {
    const fs::path file = home / "crew.spi";
    const fs::path other = home / "other crew.spi";
    // Each case changes what sits at the path after open, in a different way.
    struct Case {
        const char* what;
        std::function<void()> meddle;
    };
    const std::vector<Case> cases = {
        {"moved onto the path",
         [&] {
             // A whole other inventory replaces the opened file through a rename.
             fs::copy_file(home / "PIExample.spi", other);
             fs::rename(other, file);
         }},
        {"changed in place",
         [&] {
             // Past the clock tick of the open, so that the change shows in the time.
             std::this_thread::sleep_for(std::chrono::milliseconds(30));
             // The same file is edited in place, so only its contents and time differ.
             auto db = Database::open(file);
             db.exec("UPDATE InventoryArea SET Notes = 'the other crew'");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same WorkingCopy is reused, so each case starts from a fresh copy with no kept files
        // left over.
        fs::remove(file);
        fs::remove(home / "crew.kept.spi");
        fs::copy_file(home / "PIExample.spi", file);
        ASSERT_TRUE(work.open(file).ok);
        work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (99)");
        c.meddle();
        // The other crew's bytes are snapshotted so the test can show the refused save left them
        // untouched.
        const std::string theirs = ReadFile(file);
        try {
            work.save(file);
            ADD_FAILURE() << "saved over the other file";
        } catch (const FileChangedError& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find((home / "crew.kept.spi").string()), std::string::npos) << e.what();
            // The kept name is the file's stem plus ".kept" plus its extension, here
            // crew.kept.spi.
            EXPECT_EQ(e.kept(), home / "crew.kept.spi");
        }
        EXPECT_EQ(ReadFile(file), theirs);
        auto kept = Database::open(home / "crew.kept.spi", OpenMode::ReadOnly);
        EXPECT_TRUE(kept.scalar("SELECT 1 FROM Plot WHERE PlotNumber = 99"));
        EXPECT_FALSE(fs::exists(fs::path(file) += ".saving~"));
        // A second refusal keeps its results under the next free name.
        EXPECT_THROW(work.save(file), FileChangedError);
        // Because crew.kept.spi already exists, the second refusal writes crew.kept2.spi.
        EXPECT_TRUE(fs::exists(home / "crew.kept2.spi"));
        fs::remove(home / "crew.kept2.spi");
        work.close();
    }
}

// The other file arrives while the save is writing: the check is made just before the
// rename, not only when the save begins.
TEST_F(WorkingCopyTest, FileMovedOntoThePathDuringTheSaveIsNotReplaced) {
    const fs::path file = home / "crew.spi";
    fs::copy_file(home / "PIExample.spi", file);
    fs::copy_file(home / "PIExample.spi", home / "incoming.spi");
    {
        auto db = Database::open(home / "incoming.spi");
        db.exec("UPDATE InventoryArea SET Notes = 'incoming'");
    }
    ASSERT_TRUE(work.open(file).ok);
    work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (99)");
    // State shared with the progress callback through its void pointer.
    struct Mover {
        fs::path from, to;
        bool moved = false;
    } mover{home / "incoming.spi", file};
    // With N = 1, SQLite calls the handler between virtual-machine steps of every statement on the
    // working connection. The first statement the save runs therefore moves the incoming file onto
    // the path mid-save.
    sqlite3_progress_handler(
        work.db().handle(), 1,
        [](void* p) {
            auto* m = static_cast<Mover*>(p);
            std::error_code ec;
            // The error_code overload keeps an exception from unwinding through SQLite's C frames.
            // moved makes the rename happen only once.
            if (!m->moved) fs::rename(m->from, m->to, ec);
            m->moved = true;
            // Returning 0 lets the statement go on; a nonzero value would interrupt it.
            return 0;
        },
        &mover);
    EXPECT_THROW(work.save(file), FileChangedError);
    // The handler is removed so later statements on this connection do not call back into mover.
    sqlite3_progress_handler(work.db().handle(), 0, nullptr, nullptr);
    ASSERT_TRUE(mover.moved);
    auto there = Database::open(file, OpenMode::ReadOnly);
    // The file that arrived during the save is still at the path, unchanged.
    EXPECT_EQ(std::get<std::string>(*there.scalar("SELECT Notes FROM InventoryArea")), "incoming");
    auto kept = Database::open(home / "crew.kept.spi", OpenMode::ReadOnly);
    EXPECT_TRUE(kept.scalar("SELECT 1 FROM Plot WHERE PlotNumber = 99"));
}

// Saving again after a save, or after the file was removed, loses nothing and is allowed.
TEST_F(WorkingCopyTest, RepeatedSavesAndARemovedFileAreNoConflict) {
    const fs::path file = home / "crew.spi";
    fs::copy_file(home / "PIExample.spi", file);
    ASSERT_TRUE(work.open(file).ok);
    // Saving three times over the copy's own earlier saves must never count as another file put on
    // the path.
    for (int n = 0; n < 3; ++n) {
        work.db().prepare("INSERT INTO Plot (PlotNumber) VALUES (?)").bind(1, 100 + n).run();
        work.save(file);
    }
    // After the file is removed, the path is empty, which is no conflict either.
    fs::remove(file);
    work.save(file);
    auto saved = Database::open(file, OpenMode::ReadOnly);
    // The rows 100, 101 and 102 are all in the file, and no kept file was made.
    EXPECT_EQ(std::get<std::int64_t>(*saved.scalar("SELECT count(*) FROM Plot WHERE PlotNumber >= 100")), 3);
    EXPECT_FALSE(fs::exists(home / "crew.kept.spi"));
}

} // namespace
