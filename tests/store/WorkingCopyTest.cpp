#include "store/WorkingCopy.h"
#include "TestFolder.h"
#include "store/FileCopy.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;
using sorrelby::test::ReadFile;
namespace fs = std::filesystem;

namespace {

struct WorkingCopyTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};

    std::int64_t plots() { return std::get<std::int64_t>(*work.db().scalar("SELECT count(*) FROM Plot")); }
};

TEST_F(WorkingCopyTest, CreateStartsFromTemplateWithBreaksAndOrganizationAndWritesNoFile) {
    work.create(InventoryKind::PlanarIntercept, "Sawtooth RD");
    auto st = work.db().prepare("SELECT * FROM InventoryArea");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt("LrgeBrk1"), 6);
    EXPECT_EQ(st.getInt("LrgeBrk2"), 9);
    EXPECT_EQ(st.getInt("LrgeBrk3"), 20);
    EXPECT_EQ(st.getText("Organization"), "Sawtooth RD");
    EXPECT_EQ(plots(), 0);

    work.create(InventoryKind::PhotoSeries, " ");
    auto ps = work.db().prepare("SELECT LrgeBrk1, Organization FROM InventoryArea");
    ASSERT_TRUE(ps.step());
    EXPECT_TRUE(ps.isNull(0));
    EXPECT_EQ(ps.getText(1), " ");
    EXPECT_FALSE(fs::exists(home / "Data"));
}

TEST_F(WorkingCopyTest, CreateWithoutTemplateFailsNamingIt) {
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
    const fs::path file = home / "my plots 'Ünit 4'.spi";
    fs::copy_file(home / "PIExample.spi", file);
    auto r = work.open(file);
    ASSERT_TRUE(r.ok) << r.message;
    const auto before = plots();
    work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (99)");
    work.save(file);
    auto saved = Database::open(file, OpenMode::ReadOnly);
    EXPECT_EQ(std::get<std::int64_t>(*saved.scalar("SELECT count(*) FROM Plot")), before + 1);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".saving~"));

    // A save that cannot write leaves the old file and the working copy as they were.
    sorrelby::test::WriteFile(home / "afile", "x");
    EXPECT_THROW(work.save(home / "afile" / "x.spi"), FileError);
    EXPECT_EQ(plots(), before + 1);

    work.close();
    ASSERT_TRUE(work.open(file).ok);
    EXPECT_EQ(plots(), before + 1);
}

TEST_F(WorkingCopyTest, RefusedFileLeavesNothingBoundAndIsUntouched) {
    work.create(InventoryKind::PlanarIntercept, " ");
    sorrelby::test::WriteFile(home / "letter.spi", "Dear crew, ...");
    const auto r = work.open(home / "letter.spi");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("letter.spi"), std::string::npos) << r.message;
    EXPECT_EQ(ReadFile(home / "letter.spi"), "Dear crew, ...");
    // The previous binding is kept only if the caller keeps it; the refused file is never bound.
    EXPECT_TRUE(work.isBound());
    EXPECT_EQ(std::get<std::int64_t>(*work.db().scalar("SELECT LrgeBrk1 FROM InventoryArea")), 6);
}

TEST_F(WorkingCopyTest, MissingFileStartsFromTemplateWithDatabaseError) {
    const auto r = work.open(home / "Data" / "new one.spi");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, "Database Error");
    EXPECT_EQ(plots(), 0);
}

TEST_F(WorkingCopyTest, StaleJournalOfAnEarlierWorkingCopyIsNeverReplayed) {
    sorrelby::test::WriteFile(home / "W_O_R_K.MDB-journal", std::string(4096, '\x5a'));
    ASSERT_TRUE(work.open(home / "PIExample.spi").ok);
    EXPECT_GE(plots(), 10);
    EXPECT_FALSE(fs::exists(home / "W_O_R_K.MDB-journal"));
}

TEST_F(WorkingCopyTest, SaveInsideAnOpenTransactionIsRefused) {
    work.create(InventoryKind::PlanarIntercept, " ");
    Transaction tx(work.db());
    EXPECT_THROW(work.save(home / "x.spi"), DbError);
    EXPECT_FALSE(fs::exists(home / "x.spi"));
}

} // namespace
