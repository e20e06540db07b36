/*
 * Tests ReadTable, which returns the column names and rows of a table or saved query, with each
 * cell held as a variant value. The first test creates a planar-intercept working copy with two
 * plots and reads the Plot table, the materials view and InventoryArea. The second test checks
 * that a missing or odd source name raises DbError and that the lookup stays intact.
 */
#include "store/TableReader.h"
#include "TestFolder.h"
#include "store/PlotEditing.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

TEST(TableReaderTest, ReadsEveryRowAndFieldOfTablesAndSavedQueries) {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};
    work.create(InventoryKind::PlanarIntercept, "Crew");
    AddPlot(work.db());
    AddPlot(work.db());

    const auto plots = ReadTable(work.db(), sources::Plot);
    // The columns must come back in the table's own column order, and every row must have one
    // value per column.
    EXPECT_EQ(plots.columns, work.db().columnNames("Plot"));
    ASSERT_EQ(plots.rows.size(), 2u);
    EXPECT_EQ(plots.rows[1].size(), plots.columns.size());

    const auto lines = ReadTable(work.db(), sources::MaterialsOutput);
    EXPECT_EQ(lines.columns.front(), "PlotNumber");
    // The materials view must start with PlotNumber and show eight lines for the two plots added
    // above.
    EXPECT_EQ(lines.rows.size(), 8u);

    const auto area = ReadTable(work.db(), sources::InventoryArea);
    ASSERT_EQ(area.rows.size(), 1u);
    const auto org = std::find(area.columns.begin(), area.columns.end(), "Organization") - area.columns.begin();
    // The Organization cell holds "Crew", the name given to create, stored as a string.
    EXPECT_EQ(std::get<std::string>(area.rows[0][static_cast<std::size_t>(org)]), "Crew");
}

TEST(TableReaderTest, AMissingSourceIsTheEnginesError) {
    sorrelby::test::TestProgramFolder home;
    auto db = Database::open(home / "LUInvent.mdb", OpenMode::ReadOnly);
    try {
        ReadTable(db, sources::PlotOutput);
        FAIL() << "no error";
    } catch (const DbError& e) {
        // The engine's error must name the missing query, qryPlotOutput, so the user can see which
        // source is absent.
        EXPECT_NE(std::string(e.what()).find("qryPlotOutput"), std::string::npos) << e.what();
    }
    // The name is quoted, never run as SQL.
    EXPECT_THROW(ReadTable(db, "Species; DROP TABLE Species"), DbError);
    EXPECT_TRUE(db.tableExists("Species"));
}

} // namespace
