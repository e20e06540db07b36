/*
 * Checks the entry rules that the data-entry boxes and grid cells apply to each key, typed value
 * and date, without any window. FilterDigitKey takes a box's text with its three position numbers
 * and returns both the verdict and the text after the key. CellKeyAccepted and GridKeyAccepted
 * return only the verdict. Whole-text checks such as FitsDigitBox, FitsDigitPlaces and
 * CheckDiameter judge a finished value. The percent, species, date and photo-label helpers are
 * plain functions, checked against expected values.
 */
#include "app/EntryRules.h"

#include <gtest/gtest.h>

using namespace sorrelby::app::entry;
using sorrelby::store::InventoryKind;
using sorrelby::store::PlotField;

namespace {

// One row of the parameterized key test: a named starting box, one key, the largest value the box
// may hold, and the expected verdict and text.
struct DigitCase {
    const char* name;
    BoxText box;
    char32_t key;
    // Upper bound on the number the text would form after the key; with 100, "10" may take a 0 to
    // make 100 but "11" may not, since 110 is over it.
    long limit;
    bool accepted;
    const char* result; // the box's text afterwards
};

// Named by the case in test listings, not by its bytes.
void PrintTo(const DigitCase& c, std::ostream* os) {
    *os << c.name;
}

class DigitFilter : public ::testing::TestWithParam<DigitCase> {};

// Each case runs FilterDigitKey once; refused rows still give the expected text, so a refused key
// must leave the box exactly as it was.
TEST_P(DigitFilter, AcceptsOrRefuses) {
    const auto& c = GetParam();
    const auto out = FilterDigitKey(c.box, c.key, c.limit);
    EXPECT_EQ(out.accepted, c.accepted);
    EXPECT_EQ(out.result.text, c.result);
}

// Worked limits: "12" plus 7 would be 127, over 99, so it is refused; "9999" plus 9 is 99999,
// exactly the limit, so it is accepted. The part-selection row expects "6", not "465" or "46":
// even a partial selection empties the whole box before the digit goes in. Letters and a point are
// refused even over a selection, and the box keeps its text. Backspace passes the filter and
// removes one character, or the whole selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitFilter,
    ::testing::Values(DigitCase{"SevenAfterTwelveOverTwoDigitLimit", {"12", 2, 2, 0}, U'7', 99, false, "12"},
                      DigitCase{"NineIntoEmpty", {"", 0, 0, 0}, U'9', 99, true, "9"},
                      DigitCase{"SelectedAllThenSix", {"45", 2, 0, 2}, U'6', 99, true, "6"},
                      DigitCase{"PartSelectionEmptiesWholeBox", {"45", 2, 1, 1}, U'6', 99, true, "6"},
                      DigitCase{"LetterOverSelectionRefused", {"45", 2, 0, 2}, U'a', 99, false, "45"},
                      DigitCase{"LetterRefused", {"4", 1, 1, 0}, U'x', 99, false, "4"},
                      DigitCase{"DotRefused", {"4", 1, 1, 0}, U'.', 99, false, "4"},
                      DigitCase{"FoliageHundredAccepted", {"10", 2, 2, 0}, U'0', 100, true, "100"},
                      DigitCase{"FoliageHundredTenRefused", {"11", 2, 2, 0}, U'0', 100, false, "11"},
                      DigitCase{"FoliageThousandRefused", {"100", 3, 3, 0}, U'0', 100, false, "100"},
                      DigitCase{"AcresAtLimit", {"9999", 4, 4, 0}, U'9', 99999, true, "99999"},
                      DigitCase{"AcresOverLimit", {"99999", 5, 5, 0}, U'0', 99999, false, "99999"},
                      DigitCase{"DigitGoesInAtCursor", {"15", 1, 1, 0}, U'0', 99999, true, "105"},
                      DigitCase{"InsertAtCursorCheckedAgainstLimit", {"15", 0, 0, 0}, U'1', 99, false, "15"},
                      DigitCase{"BackspacePasses", {"12", 2, 2, 0}, kBackspace, 99, true, "1"},
                      DigitCase{"BackspaceRemovesSelection", {"45", 2, 0, 2}, kBackspace, 99, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Empty text fits, so a cleared box is allowed; a fourth digit, a letter or a sign does not.
TEST(EntryRules, PercentMaskTakesUpToThreeDigits) {
    EXPECT_TRUE(FitsPercentMask(""));
    EXPECT_TRUE(FitsPercentMask("60"));
    EXPECT_TRUE(FitsPercentMask("100"));
    EXPECT_FALSE(FitsPercentMask("1000"));
    EXPECT_FALSE(FitsPercentMask("6a"));
    EXPECT_FALSE(FitsPercentMask("-5"));
}

// The mixed share is 100 minus the three species percents: 100 - 60 - 30 - 5 = 5, and with nothing
// entered it is 100. Zero means fully allocated; only a negative remainder, such as -10 from 60 +
// 30 + 20, counts as over-allocated.
TEST(EntryRules, MixedPercentIsWhatTheThreeSpeciesLeave) {
    EXPECT_EQ(MixedPercent(60, 30, 5), 5);
    EXPECT_EQ(MixedPercent(0, 0, 0), 100);
    EXPECT_EQ(MixedPercent(60, 30, 10), 0);
    EXPECT_FALSE(IsOverAllocated(MixedPercent(60, 30, 10)));
    EXPECT_EQ(MixedPercent(60, 30, 20), -10);
    EXPECT_TRUE(IsOverAllocated(MixedPercent(60, 30, 20)));
}

// A nonzero percent or diameter needs a species unless one is already chosen; zero needs none.
// Empty text and the five-space text count as no species, and the text that clears a slot is
// spaces, five for slot 1 and four for slots 2 and 3.
TEST(EntryRules, PercentOrDiameterNeedsSpeciesFirst) {
    EXPECT_TRUE(NeedsSpeciesFirst(40, false));
    EXPECT_FALSE(NeedsSpeciesFirst(0, false));
    EXPECT_FALSE(NeedsSpeciesFirst(40, true));
    EXPECT_FALSE(IsSpeciesChosen(""));
    EXPECT_FALSE(IsSpeciesChosen("     "));
    EXPECT_TRUE(IsSpeciesChosen("Douglas-fir"));
    EXPECT_EQ(ClearedAreaSpeciesText(1), "     ");
    EXPECT_EQ(ClearedAreaSpeciesText(2), "    ");
    EXPECT_EQ(ClearedAreaSpeciesText(3), "    ");
}

// ParseDate reads month/day/year with slash, dash or point separators, also a year-month-day form
// with or without a time, and trims surrounding spaces; FormatDate writes two-digit month and day
// and a four-digit year. Two-digit years come out as 1999 for 99 and 2005 for 05.
TEST(EntryRules, DatesAreReadAndRewritten) {
    struct Case {
        const char* typed;
        const char* shown; // nullptr: not a date
    };
    // Refused: impossible dates (29 February outside a leap year, 31 April, month 0 or 13),
    // incomplete dates, a three-digit year and trailing characters.
    const Case cases[] = {
        {"3/5/1999", "03/05/1999"},
        {"03/05/1999", "03/05/1999"},
        {"12-31-2026", "12/31/2026"},
        {"3.5.99", "03/05/1999"},
        {"3/5/05", "03/05/2005"},
        {"1999-03-05", "03/05/1999"},
        {"2026-08-14 00:00:00", "08/14/2026"},
        {" 2/29/2024 ", "02/29/2024"},
        {"2/29/2023", nullptr},
        {"13/1/2020", nullptr},
        {"4/31/2020", nullptr},
        {"0/1/2020", nullptr},
        {"abc", nullptr},
        {"", nullptr},
        {"3/5", nullptr},
        {"3/5/199", nullptr},
        {"3/5/1999x", nullptr},
    };
    // ASSERT_TRUE stops at the first wrongly refused date, before *d would dereference an empty
    // result.
    for (const auto& c : cases) {
        const auto d = ParseDate(c.typed);
        if (c.shown) {
            ASSERT_TRUE(d) << c.typed;
            EXPECT_EQ(FormatDate(*d), c.shown) << c.typed;
        } else {
            EXPECT_FALSE(d) << c.typed;
        }
    }
    // Stored dates use year-month-day; DisplayedStoredDate turns that back into the box form and
    // passes text it cannot read through unchanged.
    EXPECT_EQ(StoredDate({1999, 3, 5}), "1999-03-05");
    EXPECT_EQ(DisplayedStoredDate("2026-08-14"), "08/14/2026");
    EXPECT_EQ(DisplayedStoredDate("not a date"), "not a date");
}

// CheckDiameter refuses 1, 2 and 2.9 but still reports the parsed value, so "2.9" comes back as
// 2.9 with accepted false. Zero and blank both mean no diameter and pass as 0; a lone point parses
// as 0 and a trailing point as 12.
TEST(EntryRules, DiameterBelowThreeIsRefusedButZeroAndBlankPass) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    const Case cases[] = {{"2", false, 2},     {"1", false, 1},   {"0", true, 0},   {"", true, 0},
                          {"  ", true, 0},     {"3", true, 3},    {"26", true, 26}, {"7.5", true, 7.5},
                          {"2.9", false, 2.9}, {"12.", true, 12}, {"0.0", true, 0}, {".", true, 0},
                          {"7.55", true, 0} /* not a diameter of the grid: repaired to 0 */};
    for (const auto& c : cases) {
        const auto r = CheckDiameter(c.text);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
    }
}

// Transect lengths take two decimals (metric planes), whole numbers stay whole.
TEST(EntryRules, TransectBoxTakesTwoDecimals) {
    struct Case {
        BoxText box;
        char32_t key;
        int decimals;
        bool accepted;
        const char* result;
    };
    // With two decimals, a point may follow a whole number and two digits may follow the point; a
    // third decimal or a second point is refused. The key goes in at the cursor: ".56" with the
    // cursor at 0 takes 1 to give 1.56, while "99." would become 199., over the two-digit limit.
    // With zero decimals the point itself is refused.
    const Case cases[] = {
        {{"6", 1, 1, 0}, U'.', 2, true, "6."},       {{"6.5", 3, 3, 0}, U'6', 2, true, "6.56"},
        {{"6.56", 4, 4, 0}, U'1', 2, false, "6.56"}, {{"6.5", 3, 3, 0}, U'.', 2, false, "6.5"},
        {{"37.", 3, 3, 0}, U'2', 2, true, "37.2"},   {{"99.9", 4, 4, 0}, U'9', 2, true, "99.99"},
        {{".56", 0, 0, 0}, U'1', 2, true, "1.56"},   {{"99.", 0, 0, 0}, U'1', 2, false, "99."},
        {{"6", 1, 1, 0}, U'.', 0, false, "6"},
    };
    for (const auto& c : cases) {
        const auto out = FilterDigitKey(c.box, c.key, kLimitTwoDigits, c.decimals);
        EXPECT_EQ(out.accepted, c.accepted) << c.box.text << " + " << static_cast<char>(c.key);
        EXPECT_EQ(out.result.text, c.result) << c.box.text << " + " << static_cast<char>(c.key);
    }
    // FitsDigitBox applies the same rule to a whole text: 6.565 has three decimals, 100.5 is over
    // 99, and a comma is not read as a decimal point.
    EXPECT_TRUE(FitsDigitBox("6.56", 99, 2));
    EXPECT_FALSE(FitsDigitBox("6.565", 99, 2));
    EXPECT_FALSE(FitsDigitBox("100.5", 99, 2));
    EXPECT_FALSE(FitsDigitBox("6.5", 99, 0));
    EXPECT_FALSE(FitsDigitBox("6,5", 99, 2));
}

// The verdict depends on the field kind and the cell's current text: a Decimal cell takes one
// point, so "1.5" refuses another; Whole cells refuse the point and the minus sign but let
// Backspace through; Text cells take any key.
TEST(EntryRules, GridKeysFollowTheFieldType) {
    using sorrelby::store::FieldKind;
    EXPECT_TRUE(GridKeyAccepted(FieldKind::Decimal, "1", U'.'));
    EXPECT_FALSE(GridKeyAccepted(FieldKind::Decimal, "1.5", U'.'));
    EXPECT_TRUE(GridKeyAccepted(FieldKind::Decimal, "", U'7'));
    EXPECT_FALSE(GridKeyAccepted(FieldKind::Decimal, "", U'a'));
    EXPECT_FALSE(GridKeyAccepted(FieldKind::Whole, "1", U'.'));
    EXPECT_TRUE(GridKeyAccepted(FieldKind::Whole, "1", kBackspace));
    EXPECT_FALSE(GridKeyAccepted(FieldKind::Whole, "1", U'-'));
    EXPECT_TRUE(GridKeyAccepted(FieldKind::Text, "", U'q'));
    // A check box: Space toggles it, nothing else is typed into it.
    EXPECT_TRUE(GridKeyAccepted(FieldKind::YesNo, "", U' '));
    EXPECT_FALSE(GridKeyAccepted(FieldKind::YesNo, "", U'1'));
    EXPECT_FALSE(GridKeyAccepted(FieldKind::YesNo, "", kBackspace));
}

// One depth-cell key case, named in test listings the same way as DigitCase.
struct DepthCase {
    const char* name;
    BoxText cell;
    char32_t key;
    bool accepted;
};
void PrintTo(const DepthCase& c, std::ostream* os) {
    *os << c.name;
}

class DepthCell : public ::testing::TestWithParam<DepthCase> {};

// Fuel bed and duff depths: up to two whole digits and one decimal, four characters.
TEST_P(DepthCell, TakesOneDecimal) {
    const auto& c = GetParam();
    // CellKeyAccepted judges the text the key would produce against the kDepthPlaces rule.
    EXPECT_EQ(CellKeyAccepted(sorrelby::store::FieldKind::Decimal, kDepthPlaces, c.cell, c.key), c.accepted);
}

// Traced: "12.5" with the cursor at 0 plus 1 makes 112.5, three whole digits, so it is refused.
// With all four characters selected the 7 replaces them, and with only the last selected it gives
// 12.7.
INSTANTIATE_TEST_SUITE_P(Cases, DepthCell,
                         ::testing::Values(DepthCase{"PointAfterOne", {"1", 1, 1, 0}, U'.', true},
                                           DepthCase{"DecimalAfterPoint", {"1.", 2, 2, 0}, U'5', true},
                                           DepthCase{"FourCharacters", {"12.", 3, 3, 0}, U'5', true},
                                           DepthCase{"SecondDecimalRefused", {"1.5", 3, 3, 0}, U'2', false},
                                           DepthCase{"SecondPointRefused", {"1.5", 3, 3, 0}, U'.', false},
                                           DepthCase{"ThirdWholeDigitRefused", {"12", 2, 2, 0}, U'3', false},
                                           DepthCase{"DigitBeforePointCounted", {"12.5", 0, 0, 0}, U'1', false},
                                           DepthCase{"DigitOverSelectionReplacesIt", {"12.5", 4, 0, 4}, U'7', true},
                                           DepthCase{"SelectedDecimalReplaced", {"12.5", 4, 3, 1}, U'7', true},
                                           DepthCase{"LetterRefused", {"", 0, 0, 0}, U'x', false},
                                           DepthCase{"BackspacePasses", {"12.5", 4, 4, 0}, kBackspace, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// maxLength counts the point: two whole digits, the point and one decimal make 4. A point with one
// decimal and no whole digits, ".5", also fits.
TEST(EntryRules, DigitPlacesOfTheGridCells) {
    EXPECT_EQ(kDepthPlaces.maxLength(), 4);
    EXPECT_TRUE(FitsDigitPlaces("", kDepthPlaces));
    EXPECT_TRUE(FitsDigitPlaces("12.", kDepthPlaces));
    EXPECT_TRUE(FitsDigitPlaces(".5", kDepthPlaces));
    EXPECT_FALSE(FitsDigitPlaces("1.25", kDepthPlaces));
    EXPECT_FALSE(FitsDigitPlaces("1,5", kDepthPlaces));
    // A whole-number cell (the plot number) takes no point at all.
    EXPECT_TRUE(FitsDigitPlaces("999", {3, 0}));
    EXPECT_FALSE(FitsDigitPlaces("99.", {3, 0}));
    EXPECT_FALSE(CellKeyAccepted(sorrelby::store::FieldKind::Whole, {3, 0}, {"999", 3, 3, 0}, U'1'));
    // Text cells take any key whatever places say.
    EXPECT_TRUE(CellKeyAccepted(sorrelby::store::FieldKind::Text, {}, {"Book 1", 6, 6, 0}, U'x'));
}

// LabelChangedByHand marks a label once: a label already ending in the star comes back unchanged,
// an absent label stays absent, and an empty label gains no star.
TEST(EntryRules, PhotoLabelGetsOneTrailingStar) {
    const auto once = LabelChangedByHand(std::string("PP-12"));
    ASSERT_TRUE(once);
    EXPECT_EQ(*once, "PP-12*");
    EXPECT_EQ(*LabelChangedByHand(once), "PP-12*");
    EXPECT_FALSE(LabelChangedByHand(std::nullopt));
    EXPECT_EQ(*LabelChangedByHand(std::string()), "");

    // The override applies only to photo-series inventories, and only to some plot fields; the
    // plot number is not one of them.
    EXPECT_TRUE(PhotoOverrideApplies(InventoryKind::PhotoSeries, PlotField::TPABrk1));
    EXPECT_TRUE(PhotoOverrideApplies(InventoryKind::PhotoSeries, PlotField::TrnsSlope));
    EXPECT_FALSE(PhotoOverrideApplies(InventoryKind::PhotoSeries, PlotField::PlotNumber));
    EXPECT_FALSE(PhotoOverrideApplies(InventoryKind::PlanarIntercept, PlotField::TPABrk1));
}

} // namespace
