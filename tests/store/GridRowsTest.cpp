/*
 * Tests the grid-facing row access on the example inventory opened into a working copy. It covers
 * turning typed text into a stored value by field kind, field enums that match stored column
 * positions, plot rows sorted by plot number, and single-field writes that refuse the key, the
 * parent link and missing rows. It also covers material lines read per plot and the layout inputs
 * read from the site row. Each fixture test opens PIExample.spi fresh; the last one then opens the
 * photo series example too.
 */
#include "TestFolder.h"
#include "store/LayoutInputs.h"
#include "store/MaterialRows.h"
#include "store/PlotRows.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

// The ASSERT in SetUp stops a test before its body if the example cannot be opened.
struct GridRowsTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};
    void SetUp() override { ASSERT_TRUE(work.open(home / "PIExample.spi").ok); }
    Database& db() { return work.db(); }
};

// Whole numbers accept surrounding spaces but no fraction, letters or overflow, and blank text
// gives an empty value rather than a refusal. Decimals accept a leading dot but not nan or
// exponents. YesNo stores 1 as -1. Text keeps its spaces, and only the empty string becomes empty.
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
    // nullopt means the text is refused; an empty Value means it is accepted as empty.
    for (const auto& c : cases) EXPECT_EQ(ParseFieldText(c.kind, c.text), c.expected) << "text '" << c.text << "'";
}

// The enums are the grids' column positions: each enumerator stands at the place of the
// stored field of its name, and every field is one of the inventory's columns.
TEST_F(GridRowsTest, EachFieldEnumeratorIsThePositionOfItsStoredField) {
    using P = PlotField;
    const std::pair<P, const char*> plot[] = {
        {P::ID, "ID"},
        {P::PlotNumber, "PlotNumber"},
        {P::TrnsSlope, "TrnsSlope"},
        {P::FuelBedDepth1, "FuelBedDepth1"},
        {P::FuelBedDepth2, "FuelBedDepth2"},
        {P::FuelBedDepth3, "FuelBedDepth3"},
        {P::DuffDepth1, "DuffDepth1"},
        {P::DuffDepth2, "DuffDepth2"},
        {P::ParticleCount0_25, "ParticleCount0_25"},
        {P::ParticleCount25_1, "ParticleCount25_1"},
        {P::ParticleCount1_3, "ParticleCount1_3"},
        {P::PhotoLabel, "PhotoLabel"},
        {P::BookLabel, "BookLabel"},
        {P::TPABrk1, "TPABrk1"},
        {P::TPABrk2, "TPABrk2"},
        {P::TPABrk3, "TPABrk3"},
        {P::TPABrk4, "TPABrk4"},
        {P::TPABrk5, "TPABrk5"},
        {P::TPABrk6, "TPABrk6"},
        {P::TPABrk7, "TPABrk7"},
        {P::DuffDepthAvg, "DuffDepthAvg"},
        {P::FuelBedDepthAvg, "FuelBedDepthAvg"},
    };
    // The table must list as many entries as PlotRows has fields, and each one must be a real
    // column of Plot.
    ASSERT_EQ(PlotRows::fields().size(), std::size(plot));
    for (const auto& [field, name] : plot) {
        EXPECT_STREQ(PlotRows::fields()[FieldPosition(field)].name, name);
        EXPECT_TRUE(db().columnExists("Plot", name)) << name;
    }
    // LoadingField(k) must land on TPABrk k for k from 1 to 7.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(PlotRows::fields()[FieldPosition(LoadingField(k))].name, "TPABrk" + std::to_string(k));

    using L = LineField;
    std::vector<std::pair<L, std::string>> line = {{L::ID, "ID"},
                                                   {L::PlotID, "PlotID"},
                                                   {L::Species, "Species"},
                                                   {L::SpeciesCode, "SpeciesCode"},
                                                   {L::Rotten, "Rotten"}};
    // Diameter fields follow the five fixed ones as dia1 upward, and the last must be Dia20.
    for (int d = 1; d <= kLineDiameters; ++d) line.emplace_back(DiameterField(d), "dia" + std::to_string(d));
    EXPECT_EQ(line.back().first, L::Dia20);
    ASSERT_EQ(MaterialRows::fields().size(), line.size());
    for (const auto& [field, name] : line) {
        EXPECT_EQ(MaterialRows::fields()[FieldPosition(field)].name, name);
        // IsDiameter must be true exactly for the fields whose names begin with dia.
        EXPECT_EQ(IsDiameter(field), name.rfind("dia", 0) == 0) << name;
        EXPECT_TRUE(db().columnExists("Material3Plus", name)) << name;
    }
}

TEST_F(GridRowsTest, PlotsComeInPlotNumberOrderWithTheGridPositions) {
    // Gives plot ID 5 the number 0 so it must sort first.
    db().exec("UPDATE Plot SET PlotNumber = 0 WHERE ID = 5");
    PlotRows plots(db());
    const auto rows = plots.readAll();
    ASSERT_EQ(static_cast<std::int64_t>(rows.size()), plots.count());
    EXPECT_EQ(rows.front().id, 5);
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(std::get<std::int64_t>(rows[i - 1].values[1]), std::get<std::int64_t>(rows[i].values[1]));
    EXPECT_EQ(rows[1].values[FieldPosition(PlotField::DuffDepth1)], Value{0.4}); // plot 1
}

// Writes a whole number, text holding quotes and a statement, and an empty value, then reads each
// back. Writing ID, or writing to an ID with no row, throws DbError, and reading a missing row
// gives an empty optional.
TEST_F(GridRowsTest, SetFieldStoresOneValueAndRefusesTheKeyAndMissingRows) {
    PlotRows plots(db());
    const auto slope = PlotField::TrnsSlope;
    plots.setField(2, slope, Value{std::int64_t{44}});
    plots.setField(2, PlotField::PhotoLabel, Value{std::string("it's; DROP TABLE Plot")});
    plots.setField(2, PlotField::DuffDepth2, Value{});
    const auto row = plots.read(2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->values[FieldPosition(slope)], Value{std::int64_t{44}});
    EXPECT_EQ(row->values[FieldPosition(PlotField::PhotoLabel)], Value{std::string("it's; DROP TABLE Plot")});
    EXPECT_EQ(row->values[FieldPosition(PlotField::DuffDepth2)], Value{});
    EXPECT_EQ(plots.read(1)->values[FieldPosition(slope)], Value{std::int64_t{30}}); // other plots untouched
    EXPECT_THROW(plots.setField(2, PlotField::ID, Value{std::int64_t{9}}), DbError);
    EXPECT_THROW(plots.setField(9999, slope, Value{std::int64_t{1}}), DbError);
    EXPECT_FALSE(plots.read(9999));
}

// Plot 2 has four material lines; the first is Douglas-fir with dia1 of 16 and Rotten 0. Rotten
// takes -1, PlotID cannot be changed, and a plot with no lines gives an empty list.
TEST_F(GridRowsTest, MaterialLinesBelongToOnePlotAndKeepTheirPlot) {
    MaterialRows lines(db());
    const auto rows = lines.readForPlot(2);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].values[FieldPosition(LineField::Species)], Value{std::string("Douglas-fir")});
    EXPECT_EQ(rows[0].values[FieldPosition(LineField::Dia1)], Value{16.0});
    EXPECT_EQ(rows[0].values[FieldPosition(LineField::Rotten)], Value{std::int64_t{0}});
    lines.setField(rows[1].id, LineField::Dia3, Value{7.5});
    lines.setField(rows[1].id, LineField::Rotten, Value{std::int64_t{-1}});
    EXPECT_EQ(lines.read(rows[1].id)->values[FieldPosition(LineField::Dia3)], Value{7.5});
    EXPECT_EQ(lines.read(rows[1].id)->values[FieldPosition(LineField::Rotten)], Value{std::int64_t{-1}});
    EXPECT_THROW(lines.setField(rows[1].id, LineField::PlotID, Value{std::int64_t{1}}), DbError);
    EXPECT_TRUE(lines.readForPlot(9999).empty());
}

// The planar-intercept example reads breaks 6, 9 and 20 with an empty type. The photo series
// example, with LrgeBrk3 set NULL, reads 9, 20 and 0, so a NULL break becomes 0.
TEST_F(GridRowsTest, LayoutInputsReadBreaksAndTypeWithEmptyAsZero) {
    auto pi = ReadLayoutInputs(db());
    EXPECT_EQ(pi.breaks, (std::array<double, 3>{6, 9, 20}));
    EXPECT_EQ(pi.inventoryType, "");
    // db() now reads the photo series inventory just opened.
    ASSERT_TRUE(work.open(home / "PSExample.sps").ok);
    db().exec("UPDATE InventoryArea SET LrgeBrk3 = NULL");
    auto ps = ReadLayoutInputs(db());
    EXPECT_EQ(ps.breaks, (std::array<double, 3>{9, 20, 0}));
    EXPECT_EQ(ps.inventoryType, "SB");
}

} // namespace
