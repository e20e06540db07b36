#include "TestFolder.h"
#include "store/Schema.h"
#include "store/StructureUpgrade.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;
using sorrelby::test::ReadFile;
using sorrelby::test::TestFolder;
namespace fs = std::filesystem;

namespace {

// An inventory file of an older structure: today's schema without the later fields.
void makeOldInventory(const fs::path& file, const std::string& version) {
    auto db = Database::open(file, OpenMode::Create);
    createInventorySchema(db);
    for (const auto* step : {&fieldsAddedIn23(), &fieldsAddedIn22()}) {
        if (version == "2.2" && step == &fieldsAddedIn22()) break;
        for (const auto& f : *step) ASSERT_TRUE(ChangeTableField(db, f.table, "DELETE", f.name, 0, 0)) << f.name;
    }
    db.prepare("UPDATE DBinformation SET TableStructureVersion = ?").bind(1, version).run();
    db.exec("INSERT INTO Plot (PlotNumber, TrnsSlope) VALUES (1, 20)");
}

std::string declaredType(Database& db, const std::string& table, const std::string& field) {
    auto st = db.prepare("SELECT type FROM pragma_table_info(?) WHERE name = ?");
    st.bindAll(table, field);
    return st.step() ? st.getText(0) : "";
}

TEST(StructureUpgrade, File21GainsAll24FieldsInOrderAndReaches23) {
    TestFolder dir;
    const fs::path file = dir / "old.spi";
    makeOldInventory(file, "2.1");
    const StructureCheck check = CheckStructure(file);
    EXPECT_EQ(check.outcome, StructureCheck::Upgraded);
    EXPECT_EQ(check.status, "File structure updated");

    auto db = Database::open(file);
    const auto plot = db.columnNames("Plot");
    std::vector<std::string> expected;
    for (const auto* step : {&fieldsAddedIn22(), &fieldsAddedIn23()})
        for (const auto& f : *step)
            if (std::string(f.table) == "Plot") expected.push_back(f.name);
    ASSERT_EQ(expected.size(), 4u + 18u);
    ASSERT_GE(plot.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(plot.end() - expected.size(), plot.end()), expected);
    EXPECT_EQ(expected[4], "TPA1BookLabel");
    EXPECT_EQ(expected[5], "TPA1PhotoLabel");
    EXPECT_EQ(expected.back(), "FuelBedPhotoLabel");
    EXPECT_TRUE(db.columnExists("InventoryArea", "InventoryType"));
    EXPECT_TRUE(db.columnExists("InventoryArea", "BookLabel"));
    EXPECT_EQ(declaredType(db, "Plot", "TPA3PhotoLabel").substr(0, 8), "TEXT(50)");
    EXPECT_EQ(declaredType(db, "Plot", "DuffAvgBookLabel").substr(0, 8), "TEXT(40)");
    EXPECT_EQ(declaredType(db, "InventoryArea", "BookLabel").substr(0, 8), "TEXT(30)");
    EXPECT_EQ(declaredType(db, "Plot", "BookUsed"), "INTEGER");

    auto info = db.prepare("SELECT * FROM DBinformation");
    ASSERT_TRUE(info.step());
    EXPECT_EQ(info.getText("TableStructureVersion"), "2.3");
    EXPECT_EQ(info.getText("Notes"), "Automatic Update From 2.2");
    EXPECT_FALSE(info.getText("DateChanged").empty());
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT TrnsSlope FROM Plot")), 20); // data kept
}

TEST(StructureUpgrade, File22WithSomeNewFieldsGainsTheRest) {
    TestFolder dir;
    const fs::path file = dir / "old.sps";
    makeOldInventory(file, "2.2");
    {
        auto db = Database::open(file);
        ASSERT_TRUE(ChangeTableField(db, "Plot", "APPEND", "TPA1BookLabel", Database::Text, 40));
        EXPECT_FALSE(ChangeTableField(db, "Plot", "APPEND", "TPA1BookLabel", Database::Text, 40));
    }
    EXPECT_EQ(CheckStructure(file).outcome, StructureCheck::Upgraded);
    auto db = Database::open(file);
    for (const auto& f : fieldsAddedIn23()) EXPECT_TRUE(db.columnExists("Plot", f.name)) << f.name;
    EXPECT_EQ(std::get<std::string>(*db.scalar("SELECT Notes FROM DBinformation")), "Automatic Update From 2.2");
}

TEST(StructureUpgrade, CurrentFileIsNotTouched) {
    TestFolder dir;
    fs::copy_file(sorrelby::test::BuildProgramFolder() / "PIExample.spi", dir / "a.spi");
    const std::string before = ReadFile(dir / "a.spi");
    EXPECT_EQ(CheckStructure(dir / "a.spi").outcome, StructureCheck::Current);
    EXPECT_EQ(ReadFile(dir / "a.spi"), before);
}

TEST(StructureUpgrade, OtherVersionsAndNonInventoriesAreRefusedUnchanged) {
    TestFolder dir;
    for (const std::string v : {"2.0", "3.0", "", "abc"}) {
        const fs::path file = dir / ("v" + v + ".spi");
        makeOldInventory(file, "2.3");
        {
            auto db = Database::open(file);
            db.prepare("UPDATE DBinformation SET TableStructureVersion = ?").bind(1, v).run();
        }
        const std::string before = ReadFile(file);
        const StructureCheck c = CheckStructure(file);
        EXPECT_EQ(c.outcome, StructureCheck::Refused) << v;
        EXPECT_EQ(c.message, "The file you opened is not support by this version") << v;
        EXPECT_EQ(ReadFile(file), before) << v;
    }
    sorrelby::test::WriteFile(dir / "text.spi", "just text");
    {
        auto other = Database::open(dir / "other.spi", OpenMode::Create);
        other.exec("CREATE TABLE Accounts (x)");
    }
    for (const char* name : {"text.spi", "other.spi"}) {
        const std::string before = ReadFile(dir / name);
        const StructureCheck c = CheckStructure(dir / name);
        EXPECT_EQ(c.outcome, StructureCheck::Refused) << name;
        EXPECT_EQ(c.message.rfind("Database Error", 0), 0u) << c.message;
        EXPECT_EQ(ReadFile(dir / name), before) << name;
    }
    const StructureCheck missing = CheckStructure(dir / "missing.spi");
    EXPECT_EQ(missing.outcome, StructureCheck::Missing);
    EXPECT_EQ(missing.message, "Database Error");
    EXPECT_TRUE(missing.accepted());
}

TEST(StructureUpgrade, VersionNumberIsTheNumberAtTheStart) {
    EXPECT_DOUBLE_EQ(structureVersionNumber("2.2"), 2.2);
    EXPECT_DOUBLE_EQ(structureVersionNumber("2.1 beta"), 2.1);
    EXPECT_DOUBLE_EQ(structureVersionNumber("x"), 0.0);
}

} // namespace

namespace {

TEST(StructureUpgrade, TruncatedAndLockedFilesAreRefusedWithTheEngineReason) {
    TestFolder dir;
    const std::string whole = ReadFile(sorrelby::test::BuildProgramFolder() / "PIExample.spi");
    sorrelby::test::WriteFile(dir / "cut.spi", whole.substr(0, whole.size() / 3));
    const StructureCheck cut = CheckStructure(dir / "cut.spi");
    EXPECT_EQ(cut.outcome, StructureCheck::Refused);
    EXPECT_EQ(ReadFile(dir / "cut.spi"), whole.substr(0, whole.size() / 3));

    // A 2.1 file another program holds locked cannot be upgraded now; it stays 2.1.
    makeOldInventory(dir / "locked.spi", "2.1");
    auto other = Database::open(dir / "locked.spi");
    other.exec("BEGIN EXCLUSIVE");
    const StructureCheck locked = CheckStructure(dir / "locked.spi");
    EXPECT_EQ(locked.outcome, StructureCheck::Refused);
    EXPECT_NE(locked.message.find("locked"), std::string::npos) << locked.message;
    other.exec("ROLLBACK");
    EXPECT_FALSE(other.columnExists("Plot", "BookUsed"));
}

} // namespace
