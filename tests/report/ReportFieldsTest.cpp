// The number and text field formats, the displayed texts of stored values.
#include "report/ReportFields.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"

#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <limits>

using namespace sorrelby;
using namespace sorrelby::report;

namespace {

struct NumberCase {
    ReportValue value;
    int n, d;
    bool plain;
    std::string expected;
};

TEST(FormatReportNumber, FieldFormatsTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const NumberCase cases[] = {
        // The masks and widths of the layouts.
        {std::int64_t{9}, 2, 0, true, "  9"},
        {std::int64_t{66}, 3, 0, true, "  66"},
        {1.5, 4, 2, true, "   1.50"},
        {0.5, 0, 2, true, ".50"},
        {0.4, 3, 1, true, "  0.4"},
        {std::string("0.4"), 3, 1, true, "  0.4"},
        // No integer digit mask still shows a whole part that is not zero.
        {1.5, 0, 2, true, "1.50"},
        // Rounding half away from zero on the value as it reads, not its binary fraction.
        {2.675, 4, 2, true, "   2.68"},
        {1.005, 4, 2, true, "   1.01"},
        {0.125, 4, 2, true, "   0.13"},
        {0.5, 2, 0, true, "  1"},
        {0.4, 2, 0, true, "  0"},
        {9.999, 4, 2, true, "  10.00"},
        {-1.5, 4, 2, true, "  -1.50"},
        {-0.001, 4, 2, true, "   0.00"},
        {0.0, 4, 2, true, "   0.00"},
        // Wider than the field: written whole.
        {12345.678, 4, 2, true, "12345.68"},
        {1234.5, 4, 2, true, "1234.50"},
        // Empty values keep the field's width.
        {std::monostate{}, 4, 2, true, "       "},
        {std::string(), 2, 0, true, "   "},
        {std::string("   "), 3, 0, true, "    "},
        {nan, 4, 2, true, "       "},
        // Text from an entry box is read as a number when it is one; other text is kept,
        // counted by characters and escaped.
        {std::string(" 6 "), 2, 0, true, "  6"},
        {std::string("12.345"), 4, 2, true, "  12.35"},
        {std::string("abc"), 3, 0, true, " abc"},
        // Text too long for the field is cut to it.
        {std::string("about six"), 2, 0, true, "ab\\u8230?"},
        {std::string("a{b"), 3, 0, true, " a\\{b"},
        {std::string("\xC3\xA9"), 2, 0, true, "  \\u233?"},
        // Bold unless plain; no space after \b0.
        {std::int64_t{9}, 2, 0, false, "\\b   9\\b0"},
        {std::monostate{}, 2, 0, false, "\\b    \\b0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatReportNumber(c.value, c.n, c.d, c.plain), c.expected)
            << "n=" << c.n << " d=" << c.d << " value index " << c.value.index();
    }
}

// Lengths and diameters keep the decimals they were measured with, in the whole number's width.
TEST(FormatReportMeasure, WholeAsBeforeDecimalsInTheSameWidth) {
    const std::tuple<ReportValue, int, int, std::string> cases[] = {
        {std::int64_t{35}, 3, 2, "\\b   35\\b0"},
        {35.0, 3, 2, "\\b   35\\b0"},
        {6.56, 3, 2, "\\b 6.56\\b0"},
        {37.2, 3, 2, "\\b 37.2\\b0"},
        {std::string("6.56"), 3, 2, "\\b 6.56\\b0"},
        {7.5, 3, 1, "\\b  7.5\\b0"},
        {12.5, 3, 1, "\\b 12.5\\b0"},
        {7.25, 3, 1, "\\b  7.3\\b0"},
        {std::monostate{}, 3, 1, "\\b     \\b0"},
    };
    for (const auto& [value, n, decimals, expected] : cases)
        EXPECT_EQ(FormatReportMeasure(value, n, decimals), expected) << NumberOf(value).value_or(-1);
}

// Fields side by side: a value that would fill its field loses decimals so a blank stays
// before it; one too wide with none is written whole after a blank.
TEST(FormatReportColumn, KeepsABlankBeforeEachField) {
    const std::tuple<std::optional<double>, int, int, std::string> cases[] = {
        {266.31, 4, 2, "\\b  266.31\\b0"},       {999.994, 4, 2, "\\b  999.99\\b0"},
        {999.995, 4, 2, "\\b  1000.0\\b0"},      {1077.53, 4, 2, "\\b  1077.5\\b0"},
        {-1077.53, 4, 2, "\\b   -1078\\b0"},     {12345.6, 4, 2, "\\b   12346\\b0"},
        {1234567.0, 4, 2, "\\b  1234567\\b0"},   {12.5, 2, 1, "\\b   13\\b0"},
        {std::nullopt, 4, 2, "\\b        \\b0"},
    };
    for (const auto& [value, n, d, expected] : cases)
        EXPECT_EQ(FormatReportColumn(value, n, d), expected) << value.value_or(-1);
}

TEST(FormatReportText, PadsByCharactersAndEscapesTypedText) {
    const std::pair<ReportValue, std::string> cases[] = {
        {std::string("Douglas-fir"), "\\b Douglas-fir         \\b0 "},
        {std::string(), "\\b                     \\b0 "},
        {std::monostate{}, "\\b                     \\b0 "},
        // Cut to the field, the cut marked.
        {std::string("western white pine, a long name"), "\\b western white pine,\\u8230?\\b0 "},
        {std::string("caf\xC3\xA9"), "\\b caf\\u233?                \\b0 "},
        {std::string("a\\b{c}"), "\\b a\\\\b\\{c\\}              \\b0 "},
        {std::string("3^ logs"), "\\b 3^ logs             \\b0 "},
        {std::int64_t{42}, "\\b 42                  \\b0 "},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(FormatReportText(value, 20), expected);
}

TEST(ReportSums, LeaveEmptyFieldsOutAndAreEmptyWhenAllAre) {
    EXPECT_DOUBLE_EQ(*SumOf({1.0, std::nullopt, 2.5}), 3.5);
    EXPECT_FALSE(SumOf({std::nullopt, std::nullopt}).has_value());
    EXPECT_FALSE(NumberOf(std::string("x")).has_value());
    EXPECT_DOUBLE_EQ(*NumberOf(std::string("-2.5")), -2.5);
}

TEST(DisplayedTexts, NumbersAndDatesAsTheEntryTabShowsThem) {
    EXPECT_EQ(GeneralNumberText(6.0), "6");
    EXPECT_EQ(GeneralNumberText(2.5), "2.5");
    EXPECT_EQ(GeneralNumberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(GeneralNumberText(1e-7), "0.0000001");
    EXPECT_EQ(FixedNumberText(1.25, 1), "1.3");
    EXPECT_EQ(FixedNumberText(0, 1), "0.0");
    EXPECT_EQ(DisplayDate("2024-05-07"), "05/07/2024");
    EXPECT_EQ(DisplayDate("2024-05-07 10:30:00"), "05/07/2024");
    EXPECT_EQ(DisplayDate("next spring"), "next spring");
}

} // namespace
