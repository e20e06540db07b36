/*
 * Runs the plot and site editing functions against a working copy created as a planar-intercept
 * inventory from the test program folder. The helpers read results straight from the working
 * copy's database: a count from a scalar query, plot numbers in creation (ID) order, and a plot's
 * first tally line by lowest ID. The tests trace plot numbering, rollback of a failed AddPlot,
 * duplication, and deletion with a plot's lines. They also cover clearing a line to blanks and
 * zeros, lookup lists from LUInvent.mdb, marking a plot changed by hand, and writing, capturing
 * and restoring site fields.
 */
#include "store/PlotEditing.h"
#include "TestFolder.h"
#include "store/SiteParameters.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

using namespace sorrelby::store;

namespace {

struct PlotEditingTest : ::testing::Test {
    // Declared before work, so the folder exists when work's initializer builds ProgramFiles from
    // it.
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};
    Database& db() { return work.db(); }

    void SetUp() override { work.create(InventoryKind::PlanarIntercept, " "); }

    // The query must return a non-NULL integer; std::get throws for any other kind of value.
    std::int64_t count(const std::string& sql) { return std::get<std::int64_t>(*db().scalar(sql)); }
    std::vector<std::int64_t> plotNumbers() {
        std::vector<std::int64_t> out;
        auto st = db().prepare("SELECT PlotNumber FROM Plot ORDER BY ID");
        while (st.step()) out.push_back(st.getInt(0));
        return out;
    }
    // The lowest ID is the first of the lines AddPlot made for the plot.
    std::int64_t firstLine(std::int64_t plotId) {
        auto st = db().prepare("SELECT min(ID) FROM Material3Plus WHERE PlotID = ?");
        st.bind(1, plotId).step();
        return st.getInt(0);
    }
};

TEST_F(PlotEditingTest, AddPlotNumbersAboveTheHighestAndMakesFourEmptyLines) {
    const auto a = AddPlot(db());
    const auto b = AddPlot(db());
    EXPECT_EQ(plotNumbers(), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus WHERE PlotID = " + std::to_string(a)), 4);
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus WHERE PlotID = " + std::to_string(b)), 4);
    // The lines are empty: no species, no diameters.
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus WHERE Species IS NULL AND dia1 IS NULL AND dia20 IS NULL"), 8);

    // Plots 1, 2 and 4 give 5, not a second 4; after deleting plot 2 the next is 6.
    const auto c = AddPlot(db());
    // The third plot got number 3 and is renumbered 4, so the next AddPlot takes 4 + 1 = 5. After
    // plot 2 is deleted the highest is still 5, giving 6: gaps are not refilled.
    db().exec("UPDATE Plot SET PlotNumber = 4 WHERE ID = " + std::to_string(c));
    AddPlot(db());
    EXPECT_EQ(plotNumbers(), (std::vector<std::int64_t>{1, 2, 4, 5}));
    DeletePlot(db(), b);
    AddPlot(db());
    EXPECT_EQ(plotNumbers(), (std::vector<std::int64_t>{1, 4, 5, 6}));
}

TEST_F(PlotEditingTest, AddPlotIsOneTransaction) {
    // A failing line insert leaves no plot behind.
    db().exec("CREATE TRIGGER NoLines BEFORE INSERT ON Material3Plus BEGIN SELECT RAISE(ABORT, 'no lines'); END;");
    EXPECT_THROW(AddPlot(db()), DbError);
    EXPECT_EQ(PlotCount(db()), 0);
}

TEST_F(PlotEditingTest, DupPlotCopiesAllButKeyAndNumberAndLeavesLinesEmpty) {
    const auto src = AddPlot(db());
    // Several kinds of field are set, including BookUsed and photo labels, so the copy can be
    // checked for each of them.
    db().exec("UPDATE Plot SET TrnsSlope = 30, DuffDepth1 = 0.4, PhotoLabel = 'PP-3', BookUsed = -1, "
              "TPA3PhotoLabel = 'x' WHERE ID = " +
              std::to_string(src));
    // The source's first line gets a species so the duplicate can show that line contents are not
    // copied.
    SetLineSpecies(db(), firstLine(src), {202, "Douglas-fir"});
    const auto dup = DupPlot(db(), src);
    ASSERT_TRUE(dup);
    EXPECT_NE(*dup, src);
    auto st = db().prepare(
        "SELECT PlotNumber, TrnsSlope, DuffDepth1, PhotoLabel, BookUsed, TPA3PhotoLabel FROM Plot WHERE ID = ?");
    st.bind(1, *dup);
    ASSERT_TRUE(st.step());
    // The copy is numbered 2, one above the highest number, rather than taking the source's 1.
    EXPECT_EQ(st.getInt(0), 2);
    EXPECT_EQ(st.getInt(1), 30);
    EXPECT_DOUBLE_EQ(st.getDouble(2), 0.4);
    EXPECT_EQ(st.getText(3), "PP-3");
    EXPECT_EQ(st.getInt(4), -1);
    EXPECT_EQ(st.getText(5), "x");
    EXPECT_EQ(
        count("SELECT count(*) FROM Material3Plus WHERE PlotID = " + std::to_string(*dup) + " AND Species IS NULL"), 4);
}

TEST_F(PlotEditingTest, DupPlotWithoutSourceAddsNothing) {
    // An ID with no plot gives an empty result and creates neither a plot nor any lines.
    EXPECT_FALSE(DupPlot(db(), 12345));
    EXPECT_EQ(PlotCount(db()), 0);
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus"), 0);
}

TEST_F(PlotEditingTest, DeletePlotTakesItsLinesOnly) {
    const auto a = AddPlot(db());
    const auto b = AddPlot(db());
    DeletePlot(db(), a);
    EXPECT_EQ(PlotCount(db()), 1);
    // Only plot b's four lines remain in the table.
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus WHERE PlotID = " + std::to_string(b)), 4);
}

TEST_F(PlotEditingTest, ClearLineKeepsTheRowWithBlanksAndZeros) {
    const auto p = AddPlot(db());
    const auto line = firstLine(p);
    SetLineSpecies(db(), line, {122, "ponderosa pine"});
    db().exec("UPDATE Material3Plus SET dia1 = 12, dia20 = 4.5, Rotten = -1 WHERE ID = " + std::to_string(line));
    auto st = db().prepare("SELECT Species, SpeciesCode FROM Material3Plus WHERE ID = ?");
    st.bind(1, line);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.getText(0), "ponderosa pine");
    EXPECT_EQ(st.getInt(1), 122);

    ClearMaterialLine(db(), line);
    auto after = db().prepare("SELECT * FROM Material3Plus WHERE ID = ?");
    after.bind(1, line);
    ASSERT_TRUE(after.step());
    // A cleared line keeps its row, with the species set to five spaces and the code, Rotten and
    // every diameter set to 0 rather than NULL.
    EXPECT_EQ(after.getText("Species"), "     ");
    EXPECT_EQ(after.getInt("SpeciesCode"), 0);
    EXPECT_EQ(after.getInt("Rotten"), 0);
    // Checks every diameter column up to kDiametersPerLine, not just dia1 and dia20.
    for (int i = 1; i <= kDiametersPerLine; ++i) {
        const std::string f = "dia" + std::to_string(i);
        EXPECT_FALSE(after.isNull(f)) << f;
        EXPECT_EQ(after.getInt(f), 0) << f;
    }
    // The plot still has its four lines after clearing.
    EXPECT_EQ(count("SELECT count(*) FROM Material3Plus WHERE PlotID = " + std::to_string(p)), 4);
}

TEST_F(PlotEditingTest, SpeciesListHoldsSpeciesInUseByName) {
    // Opens the lookup database in the test program folder. Use = -1 marks a species in use, and
    // setting Douglas-fir to 0 takes it out of the list.
    auto lookup = Database::open(home / "LUInvent.mdb");
    lookup.exec("UPDATE Species SET Use = 0 WHERE SpeciesText = 'Douglas-fir'");
    const auto list = SpeciesInUse(lookup);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.size(), static_cast<std::size_t>(
                               std::get<std::int64_t>(*lookup.scalar("SELECT count(*) FROM Species WHERE Use = -1"))));
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Sorted as the engine compares names: without regard to letter case.
        std::string a = list[i - 1].text, b = list[i].text;
        for (auto* s : {&a, &b})
            for (auto& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_LE(a, b);
    }
    for (const auto& s : list) EXPECT_NE(s.text, "Douglas-fir");
    // The list holds code and name pairs, such as 122 for ponderosa pine.
    EXPECT_NE(std::find(list.begin(), list.end(), SpeciesChoice{122, "ponderosa pine"}), list.end());

    const auto ages = AgeClasses(lookup);
    ASSERT_EQ(ages.size(), 4u);
    // Four age classes; the second has code 2.
    EXPECT_EQ(ages[1], (AgeClassChoice{2, "Slash less than 1 year old"}));
}

TEST_F(PlotEditingTest, PlotChangedByHandLosesBookUse) {
    const auto p = AddPlot(db());
    db().exec("UPDATE Plot SET BookUsed = -1, PhotoLabel = 'PP-3' WHERE ID = " + std::to_string(p));
    EXPECT_EQ(*PlotPhotoLabel(db(), p), "PP-3");
    // Writing a hand-changed label also resets BookUsed from -1 to 0. Passing nullopt leaves the
    // plot with no label at all.
    MarkPlotChangedByHand(db(), p, std::string("PP-3*"));
    EXPECT_EQ(*PlotPhotoLabel(db(), p), "PP-3*");
    EXPECT_EQ(count("SELECT BookUsed FROM Plot WHERE ID = " + std::to_string(p)), 0);
    MarkPlotChangedByHand(db(), p, std::nullopt);
    EXPECT_FALSE(PlotPhotoLabel(db(), p));
}

TEST_F(PlotEditingTest, SiteSpeciesClearedWritesBlanksAndZeros) {
    // Fills species slot 3 with its code and name, plus its percent and diameter, so that clearing
    // has values to remove.
    SetAreaSpecies(db(), 3, SpeciesChoice{73, "western larch"});
    WriteAreaField(db(), SiteField::Species3Percent, std::int64_t{20});
    WriteAreaField(db(), SpeciesDiameterField(3), std::int64_t{12});
    EXPECT_EQ(std::get<std::int64_t>(ReadAreaField(db(), SiteField::Species3Code)), 73);
    EXPECT_EQ(std::get<std::string>(ReadAreaField(db(), SiteField::Species3Name)), "western larch");

    SetAreaSpecies(db(), 3, std::nullopt);
    // Clearing the slot leaves the code NULL, the name as four spaces, and the percent and
    // diameter as 0. Species 1's name clears to five spaces instead.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(ReadAreaField(db(), SiteField::Species3Code)));
    EXPECT_EQ(std::get<std::string>(ReadAreaField(db(), SiteField::Species3Name)), "    ");
    EXPECT_EQ(std::get<std::int64_t>(ReadAreaField(db(), SiteField::Species3Percent)), 0);
    EXPECT_EQ(std::get<std::int64_t>(ReadAreaField(db(), SiteField::Species3Diameter)), 0);
    SetAreaSpecies(db(), 1, std::nullopt);
    EXPECT_EQ(std::get<std::string>(ReadAreaField(db(), SiteField::Species1Name)), "     ");

    // One call sets both the age-class name and its code.
    SetAreaAgeClass(db(), AgeClassChoice{3, "Slash 1 to 3 years old"});
    EXPECT_EQ(std::get<std::string>(ReadAreaField(db(), SiteField::AgeClassName)), "Slash 1 to 3 years old");
    EXPECT_EQ(std::get<std::int64_t>(ReadAreaField(db(), SiteField::AgeClassCode)), 3);
}

TEST_F(PlotEditingTest, SiteFieldsNameTheirStoredFields) {
    // Each field reads and writes its own stored field, and no other.
    for (int i = 0; i < kSiteFieldCount; ++i) {
        const auto field = static_cast<SiteField>(i);
        const SiteImage before = CaptureSite(db());
        WriteAreaField(db(), field, std::string("x") + std::to_string(i));
        EXPECT_EQ(
            std::get<std::string>(*db().scalar(std::string("SELECT ") + SiteFieldName(field) + " FROM InventoryArea")),
            "x" + std::to_string(i));
        SiteImage expected = before;
        expected[field] = std::string("x") + std::to_string(i);
        EXPECT_EQ(CaptureSite(db()), expected) << SiteFieldName(field);
    }
    // A name containing an apostrophe reads back unchanged.
    WriteAreaField(db(), SiteField::SiteName, std::string("O'Brien Creek"));
    EXPECT_EQ(std::get<std::string>(ReadAreaField(db(), SiteField::SiteName)), "O'Brien Creek");
    EXPECT_EQ(SpeciesPercentField(2), SiteField::Species2Percent);
    EXPECT_EQ(TransectLengthField(4), SiteField::TransectLength4);
    EXPECT_EQ(ClassBreakField(1), SiteField::ClassBreak1);
    // Slot numbers are checked. Species slots run 1 to 3 and transect lengths 1 to 4, so slot 4,
    // code slot 0 and transect slot 5 throw std::invalid_argument.
    EXPECT_THROW(SetAreaSpecies(db(), 4, std::nullopt), std::invalid_argument);
    EXPECT_THROW(SpeciesCodeField(0), std::invalid_argument);
    EXPECT_THROW(TransectLengthField(5), std::invalid_argument);
}

TEST_F(PlotEditingTest, SiteImagePutsTheRowBackAsStored) {
    // The image is captured after a real number and a date are stored, so restoring them is tested
    // too.
    WriteAreaField(db(), SiteField::TransectLength1, 12.5);
    WriteAreaField(db(), SiteField::DateTaken, std::string("2026-08-14"));
    const SiteImage image = CaptureSite(db());
    const auto row = [&] {
        std::string out;
        auto st = db().prepare("SELECT * FROM InventoryArea");
        while (st.step())
            for (int c = 0; c < st.columnCount(); ++c) out += (st.isNull(c) ? "~" : st.getText(c)) + "|";
        return out;
    };
    const std::string original = row();
    // Changes species 2, the age class, a transect length (to NULL) and the notes before
    // restoring.
    SetAreaSpecies(db(), 2, std::nullopt);
    SetAreaAgeClass(db(), std::nullopt);
    WriteAreaField(db(), SiteField::TransectLength1, std::monostate{});
    WriteAreaField(db(), SiteField::Notes, std::string("remarks"));
    EXPECT_NE(row(), original);
    RestoreSite(db(), image);
    // The restore reproduces the stored row column by column, and 12.5 comes back as a double.
    EXPECT_EQ(row(), original);
    EXPECT_EQ(CaptureSite(db()), image);
    EXPECT_EQ(std::get<double>(image[SiteField::TransectLength1]), 12.5);
}

} // namespace
