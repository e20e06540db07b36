/*
 * Tests InventoryFiles, which creates, opens and saves inventory files through a working copy of
 * the database, against a fresh program folder. A new inventory exists only in the working copy
 * until it is saved. Save As writes to the new path and makes it the current file. Failures return
 * a message and write nothing.
 */
#include "app/InventoryFiles.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using sorrelby::test::ReadFile;
namespace fs = std::filesystem;

namespace {

// Declaration order builds values, work and settings before files, which is constructed from them.
struct InventoryFilesTest : ::testing::Test {
    test::TestProgramFolder home;
    app::ProgramValues values;
    store::WorkingCopy work{store::ProgramFiles{home.path()}};
    app::MemorySettings settings;
    app::InventoryFiles files{values, work, settings};
    InventoryFilesTest() { values.files = store::ProgramFiles{home.path()}; }
};

TEST_F(InventoryFilesTest, NewInventoryTakesOrgSettingAndExistsOnlyAfterSave) {
    settings.setValue("Org", "Bitterroot NF");
    values.CurrentFile = home / "Intercept1.spi";
    ASSERT_TRUE(files.CreateInventory().ok);
    EXPECT_FALSE(fs::exists(values.CurrentFile));
    // The Org setting is copied into the new inventory's organization field.
    EXPECT_EQ(std::get<std::string>(*work.db().scalar("SELECT Organization FROM InventoryArea")), "Bitterroot NF");
    const auto saved = files.SaveInventory();
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_TRUE(fs::exists(values.CurrentFile));
    // A successful save also records the file name in KTRFileList.txt.
    EXPECT_NE(ReadFile(home / "KTRFileList.txt").find("Intercept1.spi"), std::string::npos);
}

TEST_F(InventoryFilesTest, SaveAsReplacesTargetAndLeavesTheOldFileAtItsLastSave) {
    values.CurrentFile = home / "PIExample.spi";
    ASSERT_TRUE(files.OpenInventory().ok);
    const std::string original = ReadFile(values.CurrentFile);
    // Emptying Plot in the working copy makes the saved target differ from the opened file.
    work.db().exec("DELETE FROM Plot");
    sorrelby::test::WriteFile(home / "other.spi", "old content");
    const auto r = files.SaveInventoryAs(home / "other.spi");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(values.CurrentFile, home / "other.spi");
    EXPECT_EQ(ReadFile(home / "PIExample.spi"), original);
    EXPECT_EQ(std::get<std::int64_t>(*work.db().scalar("SELECT count(*) FROM Plot")), 0);
}

TEST_F(InventoryFilesTest, FailuresCarryTheBoxTextsAndNothingIsOverwritten) {
    values.CurrentFile = home / "x.spi";
    const auto unbound = files.SaveInventory();
    EXPECT_FALSE(unbound.ok);
    // rfind at position 0 only tests whether the message starts with the given prefix.
    EXPECT_EQ(unbound.message.rfind("Error while saving file: \nError: ", 0), 0u) << unbound.message;
    EXPECT_FALSE(fs::exists(values.CurrentFile));

    // Without MasterInv.Mdb in the program folder, creating a new inventory fails.
    fs::remove(home / "MasterInv.Mdb");
    const auto created = files.CreateInventory();
    EXPECT_FALSE(created.ok);
    EXPECT_EQ(created.message.rfind("Error while creating New file:\nError: ", 0), 0u) << created.message;
}

TEST(ProposeNewFileName, SkipsExistingFilesOfTheKind) {
    test::TestFolder dir;
    sorrelby::test::WriteFile(dir / "Intercept1.spi", "");
    sorrelby::test::WriteFile(dir / "Intercept2.spi", "");
    sorrelby::test::WriteFile(dir / "Photo2.sps", "");
    // Numbering is per kind: Intercept1 and 2 exist, so 3 is proposed; Photo2 exists but Photo1 is
    // free, so Photo1 is proposed.
    EXPECT_EQ(app::ProposeNewFileName(dir.path(), store::InventoryKind::PlanarIntercept), dir / "Intercept3.spi");
    EXPECT_EQ(app::ProposeNewFileName(dir.path(), store::InventoryKind::PhotoSeries), dir / "Photo1.sps");
}

} // namespace
