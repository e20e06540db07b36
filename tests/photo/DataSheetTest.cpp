// The photo data sheet: rows, labels and masked values by the book's breaks.
#include "photo/DataSheet.h"

#include <gtest/gtest.h>

using namespace sorrelby::photo;

namespace {

// Eight spaces, the indent that every loading row label begins with.
const std::string B8(8, ' ');

Book book(std::optional<double> b4, std::optional<double> b5, std::optional<double> b6) {
    Book b;
    b.label = "BK";
    b.breakInches = {b4, b5, b6};
    return b;
}

Photo photo() {
    Photo p;
    p.bookLabel = "BK";
    p.photoLabel = "BK 1A";
    // Classes 1 to 3 add up to 0.3+1.6+3.2=5.1, the oto3FL. Classes 4 to 7 add
    // 4.8+3.9+2.5+1.25=12.45, giving the totalFL of 17.55.
    p.tonsPerAcre = {0.3, 1.6, 3.2, 4.8, 3.9, 2.5, 1.25};
    p.oto3FL = 5.1;
    p.totalFL = 17.55;
    p.averageDuffDepthInches = 1.2;
    p.averageFuelbedDepthInches = 3.456;
    p.vegType = "Ponderosa pine";
    p.activity = "natural";
    return p;
}

std::vector<std::string> labels(const std::vector<SheetRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.label);
    return out;
}

} // namespace

TEST(DataSheet, PSBreaksCountsTheBreaksInUseWithAnEmptyBreakAsZero) {
    struct Case {
        std::optional<double> b4, b5, b6;
        int expected;
    };
    // The expected counts follow the position of the last non-zero break, so 0,0,12 gives 3, and
    // an empty break counts as zero.
    const Case cases[] = {{0, 0, 0, 0},
                          {9, 0, 0, 1},
                          {9, 20, 0, 2},
                          {7.5, 15, 30, 3},
                          {std::nullopt, std::nullopt, std::nullopt, 0},
                          {9, std::nullopt, std::nullopt, 1},
                          {9, 20, std::nullopt, 2},
                          {0, 0, 12, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(PSBreaks(book(c.b4, c.b5, c.b6)), c.expected)
            << c.b4.value_or(-9) << "/" << c.b5.value_or(-9) << "/" << c.b6.value_or(-9);
}

TEST(DataSheet, LargeClassRowsFollowTheBreaks) {
    struct Case {
        Book b;
        std::vector<std::string> large;
    };
    const std::vector<Case> cases = {
        {book(0, 0, 0), {B8 + "3\"+  :"}},
        {book(9, 20, 0), {B8 + "3\" to  8.9\":  ", B8 + "9\" to  19.9\":  ", B8 + "20\" + :"}},
        {book(7.5, 15, 30),
         {B8 + "3\" to  7.4\":  ", B8 + "7.5\" to  14.9\":  ", B8 + "15\" to  29.9\":  ", B8 + "30\" + :"}},
        {book(6, 0, 0), {B8 + "3\" to  5.9\":  ", B8 + "6\" + :"}},
    };
    for (const Case& c : cases) {
        const auto rows = BuildDataSheet(photo(), c.b);
        // A sheet with one large class row has twelve rows, and each further break adds one, so
        // 9,20,0 with three large rows has 14.
        ASSERT_EQ(rows.size(), 12 + c.large.size() - 1);
        const auto l = labels(rows);
        // Large class rows start at index 8, after four description rows, the loading heading and
        // three fine class rows.
        EXPECT_EQ(std::vector<std::string>(l.begin() + 8, l.begin() + 8 + c.large.size()), c.large);
        // The three totals close the sheet.
        const std::size_t n = rows.size();
        EXPECT_EQ(l[n - 3], B8 + "Total 0\" to 3\": ");
        EXPECT_EQ(l[n - 2], B8 + "Total 3\"+ : ");
        EXPECT_EQ(l[n - 1], B8 + "Total: ");
    }
}

TEST(DataSheet, NineTwentyZeroSheetHasFourteenRowsWithValuesMasked) {
    const auto rows = BuildDataSheet(photo(), book(9, 20, 0));
    ASSERT_EQ(rows.size(), 14u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Average Duff Depth (In.):", "1.20"},
        {"Average Fuelbed Depth (In.):", "3.46"},
        {"Vegetation Type:", "Ponderosa pine"},
        {"Activity Type:", " natural"},
        {"Loading (Tons per acre)", ""},
        {B8 + "0\" to .24\":", "0.30"},
        {B8 + ".25\" to .9\":", "1.60"},
        {B8 + "1\" to 2.9\":", "3.20"},
        {B8 + "3\" to  8.9\":  ", "4.80"},
        {B8 + "9\" to  19.9\":  ", "3.90"},
        {B8 + "20\" + :", "2.50"},
        {B8 + "Total 0\" to 3\": ", "5.10"},
        {B8 + "Total 3\"+ : ", "12.45"},
        {B8 + "Total: ", "17.55"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].label, expected[i].first) << "row " << i;
        EXPECT_EQ(rows[i].text, expected[i].second) << "row " << i;
    }
    // Row 10 is the 20" + row, which stands for the sixth loading class.
    EXPECT_EQ(rows[10].field, SheetField::Class6);
    // The 3"+ total is totalFL minus oto3FL, 12.45, not the 11.2 of the three large rows shown,
    // because class 7's 1.25 has no row under these breaks.
    EXPECT_DOUBLE_EQ(*rows[12].value, 17.55 - 5.1);
    // In the browse-only window, row 3 is labelled "Activity:" instead of "Activity Type:".
    EXPECT_EQ(BuildDataSheet(photo(), book(9, 20, 0), SheetWindow::BrowseOnly)[3].label, "Activity:");
}

TEST(DataSheet, NotAvailableShowsNaAndIsNeverAValueEmptyStaysEmpty) {
    Photo p = photo();
    p.averageFuelbedDepthInches = -1;
    p.tonsPerAcre[0] = -1;
    p.oto3FL = -1;
    p.averageDuffDepthInches.reset();
    p.activity.clear();
    // Breaks 0,0,0 give twelve rows: 0 duff, 1 fuelbed, 3 activity, 5 the first loading class, and
    // 9 to 11 the totals.
    const auto rows = BuildDataSheet(p, book(0, 0, 0));
    EXPECT_EQ(rows[1].text, "n/a");
    EXPECT_FALSE(rows[1].value);
    EXPECT_EQ(rows[5].text, "n/a");
    EXPECT_FALSE(rows[5].value);
    EXPECT_EQ(rows[9].text, "n/a");  // 0 to 3 total
    EXPECT_EQ(rows[10].text, "n/a"); // 3+ = total minus an unknown 0 to 3 total
    // An emptied duff depth shows empty text and carries no value, unlike -1, which shows n/a.
    EXPECT_EQ(rows[0].text, "");
    EXPECT_FALSE(rows[0].value);
    EXPECT_EQ(rows[3].text, "");
}

TEST(DataSheet, MasksAndBreakTexts) {
    const std::vector<std::pair<double, std::string>> masked = {
        {0, "0.00"}, {0.125, "0.13"}, {2.5, "2.50"}, {1234.567, "1234.57"}, {-1, "-1.00"}, {-0.001, "0.00"}};
    for (const auto& [v, s] : masked) EXPECT_EQ(FormatMasked(v), s) << v;
    EXPECT_EQ(FormatBreak(9), "9");
    EXPECT_EQ(FormatBreak(7.5), "7.5");
    // The upper bound is the break less 0.1, written with a leading space: 9 gives " 8.9" and 20
    // gives " 19.9".
    EXPECT_EQ(FormatUpperBound(9), " 8.9");
    EXPECT_EQ(FormatUpperBound(7.5), " 7.4");
    EXPECT_EQ(FormatUpperBound(20), " 19.9");
}
