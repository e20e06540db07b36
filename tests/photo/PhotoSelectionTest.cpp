// Taking a plot's values from photos: the three boxes, Reset, Accept and the labels.
#include "photo/PhotoSelection.h"

#include <gtest/gtest.h>

using namespace sorrelby::photo;
using sorrelby::store::PlotPhotoValues;

namespace {

// All three break depths are set, so each case chooses which breaks are zero.
Book book(const std::string& label, double b4, double b5, double b6) {
    Book b;
    b.label = label;
    b.breakInches = {b4, b5, b6};
    return b;
}

// The depth defaults 1.234 and 5.678 differ from any plot value used here, so a copied depth shows
// up.
Photo photo(const std::string& bookLabel, const std::string& label, std::array<std::optional<double>, 7> tpa,
            std::optional<double> duff = 1.234, std::optional<double> fuelbed = 5.678) {
    Photo p;
    p.bookLabel = bookLabel;
    p.photoLabel = label;
    p.tonsPerAcre = tpa;
    p.averageDuffDepthInches = duff;
    p.averageFuelbedDepthInches = fuelbed;
    return p;
}

// Every loading and both depths are set to v, so any value copied from a photo shows as a change.
PlotPhotoValues plot(double v) {
    PlotPhotoValues p;
    for (auto& t : p.tonsPerAcre) t = v;
    p.duffDepthAvgInches = v;
    p.fuelBedDepthAvgInches = v;
    return p;
}

// Book breaks are 9, 20 and 0. kP1's 1.0051 would show as 1.01 at two decimals, which lets a copy
// be told from the rounded sheet text.
const Book kB = book("B", 9, 20, 0);
const Photo kP1 = photo("B", "p1", {0.111, 0.222, 0.333, 1.0051, 2.0, 3.0, 0.0});
const Photo kP2 = photo("B", "p2", {0.5, 0.6, 0.7, 4.0, 5.0, 6.0, 0.0}, 2.0, 3.0);

// Equal labels collapse to one and an empty side is dropped. Two different labels join with "/",
// and two empty labels give a single blank.
TEST(CombineLabelsTest, Table) {
    struct Case {
        std::string f, l, expected;
    } cases[] = {{"", "", " "}, {"p1", "p1", "p1"}, {"p1", "", "p1"}, {"", "p2", "p2"}, {"p1", "p2", "p1/p2"}};
    for (const auto& c : cases) EXPECT_EQ(CombineLabels(c.f, c.l), c.expected) << c.f << "|" << c.l;
}

// Only "SB" keeps the large loadings per class. Both an empty code and "MB" give Whole.
TEST(LargeStorageTest, EmptyAndMBMeanSeveralBooks) {
    EXPECT_EQ(LargeStorageOf(""), LargeStorage::Whole);
    EXPECT_EQ(LargeStorageOf("MB"), LargeStorage::Whole);
    EXPECT_EQ(LargeStorageOf("SB"), LargeStorage::PerClass);
}

// The fine box copies classes 0 to 2 and the large box copies classes 3 and up, both at full
// precision. Depths are enabled once either box is checked, and clearing a box puts back the
// captured values of its group only.
TEST(PhotoSelectionTest, BoxesCopyAtFullPrecisionAndClearingRestores) {
    PhotoSelection s(LargeStorage::PerClass, plot(9));
    s.showPhoto(kP1, kB);
    EXPECT_FALSE(s.depthsEnabled());
    s.setBox(SelectionBox::Fine, BoxState::Checked);
    EXPECT_TRUE(s.depthsEnabled());
    s.setBox(SelectionBox::Large, BoxState::Checked);
    s.setBox(SelectionBox::Depths, BoxState::Checked);
    const auto& t = s.plot().tonsPerAcre;
    EXPECT_EQ(t[0], 0.111);
    EXPECT_EQ(t[3], 1.0051); // not the rounded sheet text
    EXPECT_EQ(t[5], 3.0);
    EXPECT_EQ(s.plot().duffDepthAvgInches, 1.234);

    // Clearing the large box with the fine box checked keeps the depths.
    s.setBox(SelectionBox::Large, BoxState::Cleared);
    // Class 3 is back to 9 from the captured plot, while the depths, guarded by the checked fine
    // box, keep the photo's 1.234.
    EXPECT_EQ(t[3], 9.0);
    EXPECT_EQ(s.plot().duffDepthAvgInches, 1.234);
    // Clearing the fine box while the large box is cleared clears and disables the depths.
    s.setBox(SelectionBox::Fine, BoxState::Cleared);
    EXPECT_EQ(s.state(SelectionBox::Depths), BoxState::Cleared);
    EXPECT_FALSE(s.depthsEnabled());
    // With all three boxes cleared the plot equals the captured one again.
    EXPECT_EQ(s.plot(), plot(9));
}

// Disabling the depths box leaves its Checked state and the copied depths as they were.
TEST(PhotoSelectionTest, LargeClearedWhileFineClearedDisablesDepthsButKeepsThem) {
    PhotoSelection s(LargeStorage::PerClass, plot(9));
    s.showPhoto(kP1, kB);
    s.setBox(SelectionBox::Large, BoxState::Checked);
    s.setBox(SelectionBox::Depths, BoxState::Checked);
    s.setBox(SelectionBox::Large, BoxState::Cleared);
    EXPECT_FALSE(s.depthsEnabled());
    EXPECT_EQ(s.state(SelectionBox::Depths), BoxState::Checked);
    EXPECT_EQ(s.plot().fuelBedDepthAvgInches, 5.678);
}

// showPhoto returns false for the photo already shown. Another photo turns checked boxes Grayed,
// leaves cleared boxes Cleared and copies nothing until a box is checked again.
TEST(PhotoSelectionTest, AnotherPhotoGraysCheckedBoxesAndCheckingAgainCopiesFromIt) {
    PhotoSelection s(LargeStorage::PerClass, plot(0));
    s.showPhoto(kP1, kB);
    s.setBox(SelectionBox::Fine, BoxState::Checked);
    EXPECT_FALSE(s.showPhoto(kP1, kB)); // already shown
    EXPECT_TRUE(s.showPhoto(kP2, kB));
    EXPECT_EQ(s.state(SelectionBox::Fine), BoxState::Grayed);
    EXPECT_EQ(s.state(SelectionBox::Large), BoxState::Cleared);
    EXPECT_EQ(s.plot().tonsPerAcre[0], 0.111); // graying copies nothing
    s.setBox(SelectionBox::Fine, BoxState::Checked);
    EXPECT_EQ(s.plot().tonsPerAcre[0], 0.5);
}

// The fine group came from p1 and the large group and depths from p2, so the photo label is
// "p1/p2". Both came from book B, so the book label collapses to "B". sources records the photo
// behind each value index.
TEST(PhotoSelectionTest, AcceptCombinesTheLabelsOfEachGroupAndRecordsThemPerValue) {
    PhotoSelection s(LargeStorage::PerClass, plot(0));
    s.showPhoto(kP1, kB);
    s.setBox(SelectionBox::Fine, BoxState::Checked);
    s.showPhoto(kP2, kB);
    s.setBox(SelectionBox::Large, BoxState::Checked);
    s.setBox(SelectionBox::Depths, BoxState::Checked);
    const PlotPhotoValues a = s.accepted();
    EXPECT_EQ(a.bookLabel, "B");
    EXPECT_EQ(a.photoLabel, "p1/p2");
    EXPECT_EQ(a.sources[0].photo, "p1");
    EXPECT_EQ(a.sources[6].photo, "p2");
    EXPECT_EQ(a.sources[sorrelby::store::kFuelBedLabelIndex].photo, "p2");

    // From two books the book label combines too.
    PhotoSelection m(LargeStorage::Whole, plot(0));
    m.showPhoto(kP1, kB);
    m.setBox(SelectionBox::Fine, BoxState::Checked);
    m.showPhoto(photo("B2", "q", {1, 1, 1, 1, 1, 1, 1}), book("B2", 0, 0, 0));
    m.setBox(SelectionBox::Large, BoxState::Checked);
    EXPECT_EQ(m.accepted().bookLabel, "B/B2");
    EXPECT_EQ(m.accepted().photoLabel, "p1/q");
}

// "p1/p2" splits into fine "p1" and large "p2". Taking the fine group from p3 gives "p3/p2".
TEST(PhotoSelectionTest, CapturedLabelsAreKeptForTheGroupsNotTaken) {
    // Before any per-value record, the combined labels are split at their first "/".
    PlotPhotoValues before = plot(0);
    before.bookLabel = "B";
    before.photoLabel = "p1/p2";
    PhotoSelection s(LargeStorage::PerClass, before);
    s.showPhoto(photo("B", "p3", {1, 1, 1, 1, 1, 1, 1}), kB);
    s.setBox(SelectionBox::Fine, BoxState::Checked);
    EXPECT_EQ(s.accepted().photoLabel, "p3/p2");

    // The per-value record wins over the split, so a label holding "/" survives.
    before.photoLabel = "a/b/c/d";
    before.sources[3] = {"B", "c/d"};
    before.sources[0] = {"B", "a/b"};
    PhotoSelection r(LargeStorage::PerClass, before);
    r.showPhoto(photo("B", "p3", {1, 1, 1, 1, 1, 1, 1}), kB);
    r.setBox(SelectionBox::Fine, BoxState::Checked);
    EXPECT_EQ(r.accepted().photoLabel, "p3/c/d");
    // The large group's label, taken from index 3, is recorded for every large value, index 4
    // included.
    EXPECT_EQ(r.accepted().sources[4].photo, "c/d");

    // Nothing taken and no labels: a single blank, as the plot grid has always shown it.
    PhotoSelection none(LargeStorage::PerClass, plot(0));
    EXPECT_EQ(none.accepted().photoLabel, " ");
}

// With Whole storage the large loadings are summed into class 3: 1 + 2 + 3 + 4 = 10. Class 4 is
// set to 0 rather than left empty.
TEST(PhotoSelectionTest, SeveralBooksKeepTheWholeLargeLoadingInClass4) {
    PlotPhotoValues before = plot(0);
    before.tonsPerAcre[4] = 7; // a value the plot had: Cancel gives it back
    PhotoSelection s(LargeStorage::Whole, before);
    s.showPhoto(photo("B", "p", {0, 0, 0, 1, 2, 3, 4}), book("B", 9, 20, 30));
    s.setBox(SelectionBox::Large, BoxState::Checked);
    EXPECT_EQ(s.plot().tonsPerAcre[3], 10.0);
    EXPECT_EQ(s.plot().tonsPerAcre[4], 0.0);
    const auto cells = s.plotCells();
    // A book with breaks 9, 20 and 30 gives 15 cells. The cases here give 14 for breaks 9, 20, 0
    // and 12 when all three breaks are 0.
    ASSERT_EQ(cells.size(), 15u);
    EXPECT_TRUE(cells[13].marked); // the large total row
    EXPECT_EQ(cells[13].plotText, "10.00");
    EXPECT_FALSE(cells[8].marked);
    EXPECT_EQ(cells[8].plotText, "");
    // Reset brings back the captured plot, class 4's 7 included.
    s.reset();
    EXPECT_EQ(s.plot(), before);
}

// The photo's -1 values are not available, and they are stored as empty. Totals add only what
// exists: fine 0.5 + 0.25 = 0.75, large 2 + 1 = 3.00, all 3.75.
TEST(PhotoSelectionTest, NotAvailableValuesAreStoredAsEmptyAndTotalsUseWhatExists) {
    // The captured plot starts with every value empty.
    PhotoSelection s(LargeStorage::PerClass, PlotPhotoValues{});
    s.showPhoto(photo("B", "p", {0.5, -1, 0.25, 2, -1, 1, 0}, -1, 3.0), kB);
    s.selectAll();
    EXPECT_FALSE(s.plot().duffDepthAvgInches);
    EXPECT_EQ(s.plot().fuelBedDepthAvgInches, 3.0);
    EXPECT_FALSE(s.plot().tonsPerAcre[1]);
    const auto cells = s.plotCells();
    ASSERT_EQ(cells.size(), 14u); // breaks 9, 20, 0
    EXPECT_EQ(cells[0].plotText, "");
    EXPECT_EQ(cells[11].plotText, "0.75"); // fine total
    EXPECT_EQ(cells[12].plotText, "3.00"); // large total of rows 8 to 10
    EXPECT_EQ(cells[13].plotText, "3.75");
    EXPECT_EQ(cells[9].plotText, "");
    // The row is marked as taken even though its value is empty.
    EXPECT_TRUE(cells[9].marked);
}

// Reset after showing two photos and toggling boxes restores the values, the labels and the
// per-value records, and clears every box.
TEST(PhotoSelectionTest, ResetAfterManyActionsRestoresEverythingAsCaptured) {
    PlotPhotoValues before = plot(3.14159);
    before.tonsPerAcre[2] = std::nullopt;
    before.bookLabel = "X";
    before.photoLabel = "x1/x2";
    before.sources[0] = {"X", "x1"};
    PhotoSelection s(LargeStorage::PerClass, before);
    s.showPhoto(kP1, kB);
    s.selectAll();
    s.showPhoto(kP2, kB);
    s.setBox(SelectionBox::Large, BoxState::Checked);
    s.setBox(SelectionBox::Fine, BoxState::Cleared);
    s.reset();
    EXPECT_EQ(s.plot(), before);
    EXPECT_EQ(s.accepted().photoLabel, "x1/x2");
    for (auto b : {SelectionBox::Depths, SelectionBox::Fine, SelectionBox::Large})
        EXPECT_EQ(s.state(b), BoxState::Cleared);
}

// With no breaks there is one large row, and it is marked before any box is checked, while fine
// rows 2 to 4 are not. The fine total is 3 × 1.00 = 3.00, and the large total counts the one large
// row, giving 1.00.
TEST(PhotoSelectionTest, SingleBookWithoutBreaksMarksOneLargeRow) {
    PhotoSelection s(LargeStorage::PerClass, plot(1));
    s.showPhoto(kP1, book("B", 0, 0, 0));
    const auto cells = s.plotCells();
    ASSERT_EQ(cells.size(), 12u);
    EXPECT_TRUE(cells[8].marked);
    EXPECT_EQ(cells[8].plotText, "1.00");
    EXPECT_FALSE(cells[9].marked);
    EXPECT_EQ(cells[9].plotText, "3.00");  // fine total
    EXPECT_EQ(cells[10].plotText, "1.00"); // large total
    EXPECT_EQ(cells[11].plotText, "4.00");
    for (int r : {2, 3, 4}) EXPECT_FALSE(cells[static_cast<std::size_t>(r)].marked);
}

} // namespace
