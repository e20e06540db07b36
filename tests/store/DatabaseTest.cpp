/*
 * Checks the store's database wrapper, each test on a new file made in its own folder. It covers
 * case-insensitive field lookup and bound parameters, the Stdev SQL function, transactions that
 * roll back unless committed, appended text fields with a size, engine messages carried by errors,
 * and refusal to open a non-database or missing file.
 */
#include "store/Database.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;
using sorrelby::test::TestFolder;

namespace {

// dir is declared first, so the folder exists before db is created in it.
struct DatabaseTest : ::testing::Test {
    TestFolder dir;
    Database db = Database::open(dir / "t.db", OpenMode::Create);
};

TEST_F(DatabaseTest, FieldsByNameIgnoreCaseAndParametersAreBound) {
    db.exec("CREATE TABLE Plot (ID INTEGER PRIMARY KEY AUTOINCREMENT, PlotNumber INTEGER, Label TEXT)");
    auto ins = db.prepare("INSERT INTO Plot (PlotNumber, Label) VALUES (?, ?)");
    // The text holds quotes and a whole statement; it must come back unchanged, so it is stored as
    // data.
    ins.bindAll(7, "it's \"quoted\"; DROP TABLE Plot").run();
    EXPECT_EQ(db.lastInsertId(), 1);
    auto st = db.prepare("select * from PLOT");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getInt("plotnumber"), 7);
    EXPECT_EQ(st.getText("LABEL"), "it's \"quoted\"; DROP TABLE Plot");
    EXPECT_THROW(st.getInt("NoSuchField"), DbError);
    EXPECT_FALSE(st.step());
}

TEST_F(DatabaseTest, StdevIsSampleDeviationAndNullUnderTwoValues) {
    db.exec("CREATE TABLE v (x REAL); CREATE TABLE one (x REAL); INSERT INTO one VALUES (5);"
            "INSERT INTO v VALUES (2),(4),(4),(4),(5),(5),(7),(9),(NULL)");
    auto sd = db.scalar("SELECT Stdev(x) FROM v");
    ASSERT_TRUE(sd);
    // Sample deviation of the eight non-NULL values: the mean is 5, the squared deviations sum to
    // 32, and that is divided by n-1 = 7.
    EXPECT_NEAR(std::get<double>(*sd), 2.138089935, 1e-9); // sqrt(32/7)
    // One value, or none at all, gives NULL, and the function name matches in either case.
    EXPECT_FALSE(db.scalar("SELECT Stdev(x) FROM one"));
    EXPECT_FALSE(db.scalar("SELECT stdev(x) FROM v WHERE 0"));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    db.exec("CREATE TABLE t (x INTEGER)");
    {
        Transaction tx(db);
        db.exec("INSERT INTO t VALUES (1)");
    }
    // Leaving scope without commit() rolls the insert back.
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT count(*) FROM t")), 0);
    {
        Transaction tx(db);
        db.exec("INSERT INTO t VALUES (1)");
        tx.commit();
    }
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT count(*) FROM t")), 1);
}

TEST_F(DatabaseTest, AppendFieldKeepsTextSizeAndErrorsCarryEngineMessage) {
    db.exec("CREATE TABLE t (x INTEGER)");
    db.appendField("t", "Label", Database::Text, 40);
    auto st = db.prepare("SELECT type FROM pragma_table_info('t') WHERE name = 'Label'");
    ASSERT_TRUE(st.step());
    // Only the first eight characters of the stored type are compared.
    EXPECT_EQ(st.getText(0).substr(0, 8), "TEXT(40)");
    try {
        db.exec("SELECT nope FROM t");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("no such column"), std::string::npos);
    }
}

TEST(DatabaseOpen, RefusesFileThatIsNotADatabaseAndNamesIt) {
    TestFolder dir;
    sorrelby::test::WriteFile(dir / "notes.spi", "These are my notes, not a database.\n");
    try {
        Database::open(dir / "notes.spi");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find("notes.spi"), std::string::npos) << e.what();
    }
    // The refused file is left byte for byte as it was.
    EXPECT_EQ(sorrelby::test::ReadFile(dir / "notes.spi"), "These are my notes, not a database.\n");
    EXPECT_THROW(Database::open(dir / "missing.spi"), DbError);
}

} // namespace
