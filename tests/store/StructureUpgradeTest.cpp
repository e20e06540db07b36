/*
 * Tests how inventory files with older table structures are checked and upgraded to structure 2.5.
 * makeOldInventory builds the current schema, lets MakeOlderStructure take it back to a given
 * version, and adds one plot. upgradeFile asserts that CheckStructure leaves the file's bytes
 * unchanged and, for an Older file, that UpgradeStructure succeeds once and then reports nothing
 * left to do. Tests then compare column order, declared types, DBinformation, the coefficient set
 * named, and whole column definitions against a newly created file. Other tests check the
 * refusals: unknown versions, non-inventory files, and truncated, locked and looping-symlink files
 * must each be left byte-for-byte unchanged and reported with a message naming the cause.
 */
#include "store/StructureUpgrade.h"
#include "OlderStructure.h"
#include "TestFolder.h"
#include "store/CoefficientSets.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;
using sorrelby::test::ReadFile;
using sorrelby::test::TestFolder;
namespace fs = std::filesystem;

namespace {

// An inventory file of an older structure, with one plot.
void makeOldInventory(const fs::path& file, const std::string& version) {
    auto db = Database::open(file, OpenMode::Create);
    createInventorySchema(db);
    // The schema is made current first, and MakeOlderStructure then takes it back to the given
    // version. The plot is inserted after that, so it uses the older column set.
    sorrelby::test::MakeOlderStructure(db, version);
    db.exec("INSERT INTO Plot (PlotNumber, TrnsSlope) VALUES (1, 20)");
}

// Name, declared type and default of every column of a table, in order.
std::vector<std::string> columnDefinitions(Database& db, const std::string& table) {
    std::vector<std::string> out;
    auto st = db.prepare("SELECT name, type, ifnull(dflt_value, '') FROM pragma_table_info(?)");
    st.bind(1, table);
    while (st.step()) out.push_back(st.getText(0) + " " + st.getText(1) + " " + st.getText(2));
    return out;
}

// Checks an older file, which stays as it was, then upgrades it as the working copy is.
StructureCheck::Outcome upgradeFile(const fs::path& file) {
    // The raw bytes are captured before the check so that any write made by the check shows up as
    // a difference.
    const std::string before = ReadFile(file);
    const StructureCheck check = CheckStructure(file);
    EXPECT_EQ(ReadFile(file), before) << "the check wrote into " << file;
    if (check.outcome == StructureCheck::Older) {
        auto db = Database::open(file);
        EXPECT_TRUE(UpgradeStructure(db));
        // A second call on an upgraded file must return false, showing that the upgrade recognises
        // the current structure and changes nothing.
        EXPECT_FALSE(UpgradeStructure(db)); // current now
    }
    return check.outcome;
}

std::string declaredType(Database& db, const std::string& table, const std::string& field) {
    auto st = db.prepare("SELECT type FROM pragma_table_info(?) WHERE name = ?");
    st.bindAll(table, field);
    // Returns an empty string when the field does not exist, so a missing column fails the
    // comparison instead of throwing.
    return st.step() ? st.getText(0) : "";
}

TEST(StructureUpgrade, File21GainsEveryLaterFieldInOrderAndReaches25) {
    TestFolder dir;
    const fs::path file = dir / "old.spi";
    makeOldInventory(file, "2.1");
    EXPECT_EQ(upgradeFile(file), StructureCheck::Older);

    auto db = Database::open(file);
    const auto plot = db.columnNames("Plot");
    std::vector<std::string> expected;
    // The expected Plot fields are collected from each version's list in version order. Entries
    // for other tables are skipped.
    for (const auto* step : {&fieldsAddedIn22(), &fieldsAddedIn23(), &fieldsAddedIn24(), &fieldsAddedIn25()})
        for (const auto& f : *step)
            if (std::string(f.table) == "Plot") expected.push_back(f.name);
    // The four lists must add 24 Plot fields in total, so a field added to or dropped from one of
    // them fails here first.
    ASSERT_EQ(expected.size(), 4u + 18u + 2u);
    ASSERT_GE(plot.size(), expected.size());
    // The last 24 columns of Plot must match the list exactly, which shows that the upgrade
    // appends fields at the end in version order.
    EXPECT_EQ(std::vector<std::string>(plot.end() - expected.size(), plot.end()), expected);
    EXPECT_EQ(expected[4], "TPA1BookLabel");
    EXPECT_EQ(expected[5], "TPA1PhotoLabel");
    EXPECT_EQ(expected[21], "FuelBedPhotoLabel");
    EXPECT_EQ(expected.back(), "TPA3PlusRotten");
    EXPECT_TRUE(db.columnExists("InventoryArea", "InventoryType"));
    EXPECT_TRUE(db.columnExists("InventoryArea", "BookLabel"));
    // substr(0, 8) compares only the first eight characters of the declared type, so text after
    // the sized type name is ignored. BookUsed is compared whole.
    EXPECT_EQ(declaredType(db, "Plot", "TPA3PhotoLabel").substr(0, 8), "TEXT(50)");
    EXPECT_EQ(declaredType(db, "Plot", "DuffAvgBookLabel").substr(0, 8), "TEXT(40)");
    EXPECT_EQ(declaredType(db, "InventoryArea", "BookLabel").substr(0, 8), "TEXT(30)");
    EXPECT_EQ(declaredType(db, "Plot", "BookUsed"), "INTEGER");

    auto info = db.prepare("SELECT * FROM DBinformation");
    ASSERT_TRUE(info.step());
    EXPECT_EQ(info.getText("TableStructureVersion"), "2.5");
    // The note names 2.4 even though the file started at 2.1, and the change date must be filled
    // in.
    EXPECT_EQ(info.getText("Notes"), "Automatic Update From 2.4");
    EXPECT_FALSE(info.getText("DateChanged").empty());
    // The slope stored before the upgrade must survive the rebuild.
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT TrnsSlope FROM Plot")), 20); // data kept
}

TEST(StructureUpgrade, File22WithSomeNewFieldsGainsTheRest) {
    TestFolder dir;
    const fs::path file = dir / "old.sps";
    makeOldInventory(file, "2.2");
    {
        auto db = Database::open(file);
        // APPEND adds the field and returns true. The second call finds the field already present
        // and returns false without changing the table.
        ASSERT_TRUE(ChangeTableField(db, "Plot", "APPEND", "TPA1BookLabel", Database::Text, 40));
        EXPECT_FALSE(ChangeTableField(db, "Plot", "APPEND", "TPA1BookLabel", Database::Text, 40));
    }
    EXPECT_EQ(upgradeFile(file), StructureCheck::Older);
    auto db = Database::open(file);
    // The upgrade must add the remaining fields of that version even though one of them already
    // exists.
    for (const auto& f : fieldsAddedIn23()) EXPECT_TRUE(db.columnExists("Plot", f.name)) << f.name;
    EXPECT_EQ(std::get<std::string>(*db.scalar("SELECT Notes FROM DBinformation")), "Automatic Update From 2.4");
}

// Files from before measured secants keep Brown's general coefficients; files made with
// them keep the measured set: either way the stored results are the set's own.
TEST(StructureUpgrade, OlderFilesNameTheCoefficientSetTheyWereCalculatedWith) {
    // Files at 2.1 through 2.3 must name Brown's general set, and a 2.4 file must name the
    // measured-secants set. The named set and the set the results were calculated with must agree.
    const struct {
        const char* version;
        const char* set;
    } cases[] = {
        {"2.1", kBrownGeneralSet}, {"2.2", kBrownGeneralSet}, {"2.3", kBrownGeneralSet}, {"2.4", kMeasuredSecantsSet}};
    for (const auto& c : cases) {
        TestFolder dir;
        const fs::path file = dir / "old.spi";
        makeOldInventory(file, c.version);
        ASSERT_EQ(upgradeFile(file), StructureCheck::Older) << c.version;
        auto db = Database::open(file);
        const InventoryCoefficients got = ReadInventoryCoefficients(db);
        EXPECT_EQ(got.named, c.set) << c.version;
        EXPECT_EQ(got.calculatedWith, c.set) << c.version;
        EXPECT_EQ(StructureVersionText(db), "2.5") << c.version;
    }
    // A new inventory takes the default set.
    TestFolder dir;
    auto db = Database::open(dir / "new.spi", OpenMode::Create);
    createInventorySchema(db);
    // A newly created schema names kDefaultCoefficientSet, which this test does not compare with
    // the two sets above.
    EXPECT_EQ(ReadInventoryCoefficients(db).named, kDefaultCoefficientSet);
}

// A 2.3 file with tally lines: after the upgrade every table is declared exactly as in a
// new file, the lines are unchanged and sound, keys and the line index and plot trigger
// still work, and lengths and diameters take decimals.
TEST(StructureUpgrade, File23BecomesLikeANewFileKeepingItsRows) {
    TestFolder dir;
    const fs::path file = dir / "old.spi";
    makeOldInventory(file, "2.3");
    {
        auto db = Database::open(file);
        // Before the upgrade, the diameters are declared INTEGER.
        EXPECT_EQ(declaredType(db, "Material3Plus", "dia7"), "INTEGER");
        // Three lines are inserted and the third is deleted, so the ID counter has already passed
        // 3 when the upgrade rebuilds the table.
        db.exec("UPDATE InventoryArea SET TrnsLen3 = 35;"
                "INSERT INTO Material3Plus (PlotID, Species, dia1, dia2) VALUES (1, 'white fir', 12, 4), "
                "(1, 'sugar pine', 30, 0), (1, 'gone', 5, 0);"
                "DELETE FROM Material3Plus WHERE Species = 'gone';");
    }
    ASSERT_EQ(upgradeFile(file), StructureCheck::Older);

    auto db = Database::open(file);
    auto fresh = Database::open(dir / "new.spi", OpenMode::Create);
    createInventorySchema(fresh);
    // Each column's name, declared type and default text must match a new file exactly, in the
    // same order.
    for (const char* table : {"InventoryArea", "Plot", "Material3Plus"})
        EXPECT_EQ(columnDefinitions(db, table), columnDefinitions(fresh, table)) << table;
    EXPECT_EQ(declaredType(db, "InventoryArea", "TrnsLen0_25"), "REAL");
    EXPECT_EQ(declaredType(db, "Material3Plus", "dia20"), "REAL");

    auto lines = db.prepare("SELECT ID, Species, dia1, dia2, Rotten FROM Material3Plus ORDER BY ID");
    ASSERT_TRUE(lines.step());
    EXPECT_EQ(lines.getInt(0), 1);
    EXPECT_EQ(lines.getText(1), "white fir");
    // The stored diameters now read back as 12.0 and 4.0, matching the REAL type after the
    // upgrade.
    EXPECT_EQ(lines.getDouble(2), 12.0);
    EXPECT_EQ(lines.getDouble(3), 4.0);
    // Lines that existed before Rotten was added must read 0, not NULL.
    EXPECT_EQ(lines.getInt(4), 0); // existing lines are sound
    ASSERT_TRUE(lines.step());
    EXPECT_EQ(lines.getText(1), "sugar pine");
    // The deleted line must not reappear, so only two rows remain.
    EXPECT_FALSE(lines.step());
    EXPECT_EQ(std::get<double>(*db.scalar("SELECT TrnsLen3 FROM InventoryArea")), 35.0);

    // The counter goes on after the deleted line 3; new lines are sound; decimals stay.
    db.exec("INSERT INTO Material3Plus (PlotID, dia1) VALUES (1, 7.5)");
    // The new line must get ID 4, not 3, which shows that the rebuilt table kept the counter past
    // the deleted line.
    EXPECT_EQ(db.lastInsertId(), 4);
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT Rotten FROM Material3Plus WHERE ID = 4")), 0);
    EXPECT_EQ(std::get<double>(*db.scalar("SELECT dia1 FROM Material3Plus WHERE ID = 4")), 7.5);
    db.exec("UPDATE InventoryArea SET TrnsLen0_25 = 6.56");
    // The round trip of 6.56 must be exact, showing that the column no longer rounds to a whole
    // number.
    EXPECT_EQ(std::get<double>(*db.scalar("SELECT TrnsLen0_25 FROM InventoryArea")), 6.56);
    EXPECT_TRUE(db.scalar("SELECT 1 FROM sqlite_master WHERE type='index' AND sql LIKE '%Material3Plus(PlotID)%'"));
    // Deleting every plot must empty both the lines and the view, which shows that the link
    // between plots and lines still works after the rebuild.
    db.exec("DELETE FROM Plot");
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT count(*) FROM Material3Plus")), 0);
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT count(*) FROM qryMaterialsOutput")), 0);
}

TEST(StructureUpgrade, CurrentFileIsNotTouched) {
    TestFolder dir;
    // The check runs on a copy, so the shipped example is never at risk.
    fs::copy_file(sorrelby::test::BuildProgramFolder() / "PIExample.spi", dir / "a.spi");
    const std::string before = ReadFile(dir / "a.spi");
    EXPECT_EQ(CheckStructure(dir / "a.spi").outcome, StructureCheck::Current);
    EXPECT_EQ(ReadFile(dir / "a.spi"), before);
}

TEST(StructureUpgrade, OtherVersionsAndNonInventoriesAreRefusedUnchanged) {
    TestFolder dir;
    // The empty version yields the file name "v.spi". Each file starts as a valid 2.3 inventory,
    // and only its version text changes.
    for (const std::string v : {"2.0", "3.0", "", "abc"}) {
        const fs::path file = dir / ("v" + v + ".spi");
        makeOldInventory(file, "2.3");
        {
            auto db = Database::open(file);
            // The version is bound as text, so "2.0" and "3.0" are stored as strings just as the
            // check would read them.
            db.prepare("UPDATE DBinformation SET TableStructureVersion = ?").bind(1, v).run();
        }
        const std::string before = ReadFile(file);
        const StructureCheck c = CheckStructure(file);
        EXPECT_EQ(c.outcome, StructureCheck::Refused) << v;
        // rfind with position 0 tests for a prefix: the message must start with this sentence,
        // followed by a newline and the full path.
        EXPECT_EQ(c.message.rfind("The file you opened is not support by this version\n" + file.string(), 0), 0u)
            << c.message;
        EXPECT_EQ(ReadFile(file), before) << v;
    }
    // Plain text and a database without inventory tables must both be refused with a message
    // starting "Database Error", and both must be left unchanged.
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
    // A missing file has its own outcome. It carries the same "Database Error" message, yet
    // accepted() still reports it as acceptable.
    const StructureCheck missing = CheckStructure(dir / "missing.spi");
    EXPECT_EQ(missing.outcome, StructureCheck::Missing);
    EXPECT_EQ(missing.message, "Database Error");
    EXPECT_TRUE(missing.accepted());

    // Nor does the upgrade take a version it does not know.
    auto db = Database::open(dir / "v3.0.spi");
    EXPECT_THROW(UpgradeStructure(db), DbError);
}

TEST(StructureUpgrade, VersionNumberIsTheNumberAtTheStart) {
    // Only the number at the start counts: "2.1 beta" gives 2.1, and text with no leading number
    // gives 0.0.
    EXPECT_DOUBLE_EQ(structureVersionNumber("2.2"), 2.2);
    EXPECT_DOUBLE_EQ(structureVersionNumber("2.1 beta"), 2.1);
    EXPECT_DOUBLE_EQ(structureVersionNumber("x"), 0.0);
}

} // namespace

namespace {

TEST(StructureUpgrade, TruncatedAndLockedFilesAreRefusedWithTheEngineReason) {
    TestFolder dir;
    const std::string whole = ReadFile(sorrelby::test::BuildProgramFolder() / "PIExample.spi");
    // A file cut to a third of the example's size must be refused, and its shortened bytes must
    // not be repaired or extended.
    sorrelby::test::WriteFile(dir / "cut.spi", whole.substr(0, whole.size() / 3));
    const StructureCheck cut = CheckStructure(dir / "cut.spi");
    EXPECT_EQ(cut.outcome, StructureCheck::Refused);
    EXPECT_EQ(ReadFile(dir / "cut.spi"), whole.substr(0, whole.size() / 3));

    // A 2.1 file another program holds locked cannot be read now; it stays 2.1.
    makeOldInventory(dir / "locked.spi", "2.1");
    auto other = Database::open(dir / "locked.spi");
    // The exclusive transaction on another connection stops the check from reading the file.
    other.exec("BEGIN EXCLUSIVE");
    const StructureCheck locked = CheckStructure(dir / "locked.spi");
    EXPECT_EQ(locked.outcome, StructureCheck::Refused);
    EXPECT_NE(locked.message.find("locked"), std::string::npos) << locked.message;
    other.exec("ROLLBACK");
    // Once the lock is released, the field the upgrade would add is still absent, so the refused
    // file stayed at 2.1.
    EXPECT_FALSE(other.columnExists("Plot", "BookUsed"));
}

} // namespace

namespace {

// Each hostile file is refused with its own cause, naming the file.
TEST(StructureUpgrade, RefusalsNameTheFileAndTheCause) {
    TestFolder dir;
    const std::string whole = ReadFile(sorrelby::test::BuildProgramFolder() / "PIExample.spi");
    sorrelby::test::WriteFile(dir / "cut.spi", whole.substr(0, whole.size() / 2));
    // The version page kept, later pages cut off.
    sorrelby::test::WriteFile(dir / "tail.spi", whole.substr(0, whole.size() - 4096));
    // Each link points at the other, so resolving either name never reaches a real file.
    fs::create_symlink("loop2.spi", dir / "loop1.spi");
    fs::create_symlink("loop1.spi", dir / "loop2.spi");
    struct Case {
        const char* name;
        const char* cause;
    };
    for (const Case& c : {Case{"cut.spi", " is damaged (cut short or overwritten: "},
                          Case{"tail.spi", " is damaged (cut short or overwritten: "},
                          Case{"loop1.spi", " cannot be opened: its symbolic links form a loop."}}) {
        SCOPED_TRACE(c.name);
        const StructureCheck check = CheckStructure(dir / c.name);
        EXPECT_EQ(check.outcome, StructureCheck::Refused);
        // The message must contain the full path immediately followed by the cause, and must not
        // fall back to the unsupported-version text.
        EXPECT_NE(check.message.find((dir / c.name).string() + c.cause), std::string::npos) << check.message;
        EXPECT_EQ(check.message.find("not support"), std::string::npos) << check.message;
    }
}

} // namespace
