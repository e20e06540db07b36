#include "TestFolder.h"
#include "store/LayoutInputs.h"
#include "store/MaterialRows.h"
#include "store/PlotRows.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

struct GridRowsTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};
    void SetUp() override { ASSERT_TRUE(work.open(home / "PIExample.spi").ok); }
    Database& db() { return work.db(); }
};

TEST(ParseFieldText, ReadsTextByFieldKind) {
    struct Case {
        FieldKind kind;
        const char* text;
        std::optional<Value> expected;
    } cases[] = {
        {FieldKind::Whole, "12", Value{std::int64_t{12}}},
        {FieldKind::Whole, " 7 ", Value{std::int64_t{7}}},
        {FieldKind::Whole, "", Value{}},
        {FieldKind::Whole, "  ", Value{}},
        {FieldKind::Whole, "1.5", std::nullopt},
        {FieldKind::Whole, "x", std::nullopt},
        {FieldKind::Whole, "99999999999999999999999", std::nullopt},
        {FieldKind::Decimal, "0.4", Value{0.4}},
        {FieldKind::Decimal, ".5", Value{0.5}},
        {FieldKind::Decimal, "3", Value{3.0}},
        {FieldKind::Decimal, "1.2.3", std::nullopt},
        {FieldKind::Decimal, "nan", std::nullopt},
        {FieldKind::Decimal, "1e3", std::nullopt},
        {FieldKind::YesNo, "-1", Value{std::int64_t{-1}}},
        {FieldKind::YesNo, "1", Value{std::int64_t{-1}}},
        {FieldKind::YesNo, "0", Value{std::int64_t{0}}},
        {FieldKind::YesNo, "x", std::nullopt},
        {FieldKind::Text, "PPLP-2 4A", Value{std::string("PPLP-2 4A")}},
        {FieldKind::Text, "     ", Value{std::string("     ")}},
        {FieldKind::Text, "", Value{}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseFieldText(c.kind, c.text), c.expected) << "text '" << c.text << "'";
}

TEST_F(GridRowsTest, PlotsComeInPlotNumberOrderWithTheGridPositions) {
    EXPECT_EQ(PlotRows::fieldIndex("ID"), 0);
    EXPECT_EQ(PlotRows::fieldIndex("plotnumber"), 1);
    EXPECT_EQ(PlotRows::fieldIndex("TrnsSlope"), 2);
    EXPECT_EQ(PlotRows::fieldIndex("NoSuchField"), -1);
    db().exec("UPDATE Plot SET PlotNumber = 0 WHERE ID = 5");
    PlotRows plots(db());
    const auto rows = plots.readAll();
    ASSERT_EQ(static_cast<std::int64_t>(rows.size()), plots.count());
    EXPECT_EQ(rows.front().id, 5);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(std::get<std::int64_t>(rows[i - 1].values[1]), std::get<std::int64_t>(rows[i].values[1]));
    EXPECT_EQ(rows[1].values[PlotRows::fieldIndex("DuffDepth1")], Value{0.4}); // plot 1
}

TEST_F(GridRowsTest, SetFieldStoresOneValueAndRefusesTheKeyAndMissingRows) {
    PlotRows plots(db());
    const int slope = PlotRows::fieldIndex("TrnsSlope");
    plots.setField(2, slope, Value{std::int64_t{44}});
    plots.setField(2, PlotRows::fieldIndex("PhotoLabel"), Value{std::string("it's; DROP TABLE Plot")});
    plots.setField(2, PlotRows::fieldIndex("DuffDepth2"), Value{});
    const auto row = plots.read(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->values[slope], Value{std::int64_t{44}});
    EXPECT_EQ(row->values[PlotRows::fieldIndex("PhotoLabel")], Value{std::string("it's; DROP TABLE Plot")});
    EXPECT_EQ(row->values[PlotRows::fieldIndex("DuffDepth2")], Value{});
    EXPECT_EQ(plots.read(1)->values[slope], Value{std::int64_t{30}}); // other plots untouched
    EXPECT_THROW(plots.setField(2, 0, Value{std::int64_t{9}}), DbError);
    EXPECT_THROW(plots.setField(9999, slope, Value{std::int64_t{1}}), DbError);
    EXPECT_FALSE(plots.read(9999));
}

TEST_F(GridRowsTest, MaterialLinesBelongToOnePlotAndKeepTheirPlot) {
    MaterialRows lines(db());
    const auto rows = lines.readForPlot(2);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].values[MaterialRows::fieldIndex("Species")], Value{std::string("Douglas-fir")});
    EXPECT_EQ(rows[0].values[MaterialRows::fieldIndex("dia1")], Value{16.0});
    EXPECT_EQ(rows[0].values[MaterialRows::fieldIndex("Rotten")], Value{std::int64_t{0}});
    EXPECT_EQ(MaterialRows::fieldIndex("Rotten"), 4);
    EXPECT_EQ(MaterialRows::fieldIndex("dia20"), 24);
    lines.setField(rows[1].id, MaterialRows::fieldIndex("dia3"), Value{7.5});
    lines.setField(rows[1].id, MaterialRows::fieldIndex("Rotten"), Value{std::int64_t{-1}});
    EXPECT_EQ(lines.read(rows[1].id)->values[MaterialRows::fieldIndex("dia3")], Value{7.5});
    EXPECT_EQ(lines.read(rows[1].id)->values[MaterialRows::fieldIndex("Rotten")], Value{std::int64_t{-1}});
    EXPECT_THROW(lines.setField(rows[1].id, MaterialRows::fieldIndex("PlotID"), Value{std::int64_t{1}}), DbError);
    EXPECT_TRUE(lines.readForPlot(9999).empty());
}

TEST_F(GridRowsTest, LayoutInputsReadBreaksAndTypeWithEmptyAsZero) {
    auto pi = ReadLayoutInputs(db());
    EXPECT_EQ(pi.breaks, (std::array<double, 3>{6, 9, 20}));
    EXPECT_EQ(pi.inventoryType, "");
    ASSERT_TRUE(work.open(home / "PSExample.sps").ok);
    db().exec("UPDATE InventoryArea SET LrgeBrk3 = NULL");
    auto ps = ReadLayoutInputs(db());
    EXPECT_EQ(ps.breaks, (std::array<double, 3>{9, 20, 0}));
    EXPECT_EQ(ps.inventoryType, "SB");
}

} // namespace
