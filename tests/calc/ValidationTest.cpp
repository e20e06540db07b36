// The four validation checks, their texts and order, and the input read from a file.
#include "calc/Validation.h"
#include "CalcTestData.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using namespace sorrelby::calc;

namespace {

// These are compared character for character, so the exact spacing after each dash and each
// trailing newline must match ValidateInventory's output.
const std::string kGap = "- Fines Species Composition. Gap in species 1 or 2\n";
const std::string kPercent = "-  Fines Species Composition. Total percent greater then 100.\n";
const std::string kBreaks = "-  Large Woody Breakpoints. Not in increasing value\n";
const std::string kNoPlots = "-  No Plots Entered\n";

// The baseline passes every check: species in boxes 1 and 2 only, percents summing to 90,
// increasing breakpoints and three plots.
ValidationInput Valid() {
    ValidationInput in;
    in.speciesText = {"Douglas-fir", "ponderosa pine", ""};
    in.percentText = {"60", "30", "0"};
    in.breakpointText = {"6", "9", "20"};
    in.plotCount = 3;
    return in;
}

} // namespace

// Each case starts from Valid() and makes a single change, so exactly one check, or none, can
// fire.
TEST(ValidateInventory, EachCheckAlone) {
    struct Case {
        const char* what;
        std::function<void(ValidationInput&)> change;
        std::string expected;
    };
    // One case a line: the table reads as a list of changes and what each must report.
    // clang-format off
    const std::vector<Case> cases = {
        {"valid", [](ValidationInput&) {}, ""},
        {"species 1 and 3, 2 empty", [](ValidationInput& in) { in.speciesText = {"a", "", "c"}; }, kGap},
        {"species only in box 2", [](ValidationInput& in) { in.speciesText = {"", "b", ""}; }, kGap},
        {"species only in box 3", [](ValidationInput& in) { in.speciesText = {"", "", "c"}; }, kGap},
        {"blanks are no species", [](ValidationInput& in) { in.speciesText = {"     ", "b", ""}; }, kGap},
        {"species only in box 1", [](ValidationInput& in) { in.speciesText = {"a", "", ""}; }, ""},
        {"all three species", [](ValidationInput& in) { in.speciesText = {"a", "b", "c"}; }, ""},
        {"percents 50 30 30", [](ValidationInput& in) { in.percentText = {"50", "30", "30"}; }, kPercent},
        {"percents 50 30 20", [](ValidationInput& in) { in.percentText = {"50", "30", "20"}; }, ""},
        {"leading digits count", [](ValidationInput& in) { in.percentText = {"70abc", " 31", ""}; }, kPercent},
        {"non-numeric counts as 0", [](ValidationInput& in) { in.percentText = {"x90", "abc", "99"}; }, ""},
        {"breaks 6 6 20", [](ValidationInput& in) { in.breakpointText = {"6", "6", "20"}; }, ""},
        {"breaks 6 5 20", [](ValidationInput& in) { in.breakpointText = {"6", "5", "20"}; }, kBreaks},
        {"breaks 6 9 0", [](ValidationInput& in) { in.breakpointText = {"6", "9", "0"}; }, kBreaks},
        {"photo series breaks unchecked",
         [](ValidationInput& in) {
             // A photo series has no large woody breakpoints to check, so even 9, 20, 0 passes,
             // while the same 0 fails under the default kind.
             in.kind = store::InventoryKind::PhotoSeries;
             in.breakpointText = {"9", "20", "0"};
         },
         ""},
        {"no plots", [](ValidationInput& in) { in.plotCount = 0; }, kNoPlots},
        {"plot count unknown", [](ValidationInput& in) { in.plotCount.reset(); }, kNoPlots},
    };
    // clang-format on

    for (const auto& c : cases) {
        // A fresh copy per case keeps one case's change out of the next.
        ValidationInput in = Valid();
        c.change(in);
        EXPECT_EQ(ValidateInventory(in), c.expected) << c.what;
    }
}

// With every check failing at once, the messages come in a fixed order: gap, percent, breakpoints,
// plots.
TEST(ValidateInventory, AllProblemsInTheirOrder) {
    ValidationInput in;
    in.speciesText = {"", "", "c"};
    in.percentText = {"50", "30", "30"};
    in.breakpointText = {"9", "6", "20"};
    in.plotCount = 0;
    EXPECT_EQ(ValidateInventory(in), kGap + kPercent + kBreaks + kNoPlots);
}

// Leading blanks are skipped and reading stops at the first character that cannot continue a
// number; text with no leading number reads as 0.
TEST(LeadingNumber, ReadsTheNumberATextStartsWith) {
    EXPECT_DOUBLE_EQ(LeadingNumber("42"), 42);
    EXPECT_DOUBLE_EQ(LeadingNumber("  7 "), 7);
    EXPECT_DOUBLE_EQ(LeadingNumber("12ab"), 12);
    EXPECT_DOUBLE_EQ(LeadingNumber("-3"), -3);
    EXPECT_DOUBLE_EQ(LeadingNumber("2.5x"), 2.5);
    EXPECT_DOUBLE_EQ(LeadingNumber(""), 0);
    EXPECT_DOUBLE_EQ(LeadingNumber("abc"), 0);
}

// Stored values are turned into the texts a window would show: blank-only text becomes "", an
// empty percent becomes "", 5.0 becomes "5", and no plot rows gives a count of 0.
TEST(ReadValidationInput, ShowsTheStoredFieldsAsTheWindowWould) {
    test::TestFolder folder;
    test::TestInventory inv(folder);
    inv.SetSite({{"Species1", std::int64_t{202}},
                 {"Species1Text", "Douglas-fir"},
                 {"Species2", store::Value{}},
                 {"Species2Text", "    "},
                 {"Species3", std::int64_t{73}},
                 {"Species3Text", "western larch"},
                 {"SpeciesPercent1", std::int64_t{60}},
                 {"SpeciesPercent2", store::Value{}},
                 {"SpeciesPercent3", 5.0},
                 {"LrgeBrk1", std::int64_t{6}},
                 {"LrgeBrk2", std::int64_t{9}},
                 {"LrgeBrk3", std::int64_t{20}}});
    const ValidationInput in = ReadValidationInput(inv.db(), store::InventoryKind::PlanarIntercept);
    EXPECT_EQ(in.speciesText, (std::array<std::string, 3>{"Douglas-fir", "", "western larch"}));
    EXPECT_EQ(in.percentText, (std::array<std::string, 3>{"60", "", "5"}));
    EXPECT_EQ(in.breakpointText, (std::array<std::string, 3>{"6", "9", "20"}));
    EXPECT_EQ(in.plotCount, 0);
    // Box 2 is empty while box 3 holds a species, which is a gap; the percents 60 + 0 + 5 pass.
    EXPECT_EQ(ValidateInventory(in), kGap + kNoPlots);

    // With code 0 the third species reads as empty even though Species3Text still holds a name,
    // which removes the gap.
    inv.SetSite({{"Species3", std::int64_t{0}}});
    inv.AddPlot({});
    const ValidationInput fixed = ReadValidationInput(inv.db(), store::InventoryKind::PlanarIntercept);
    EXPECT_EQ(fixed.speciesText[2], "");
    EXPECT_EQ(fixed.plotCount, 1);
    EXPECT_EQ(ValidateInventory(fixed), "");
}

// Repeated plot numbers come only from ValidationWarnings and never from ValidateInventory.
TEST(ValidationWarnings, RepeatedPlotNumbersFollowTheErrorsAndStopNothing) {
    ValidationInput in = Valid();
    EXPECT_EQ(ValidationWarnings(in), "");
    in.repeatedPlotNumbers = {"10"};
    EXPECT_EQ(ValidateInventory(in), ""); // not an error: the run goes on
    EXPECT_EQ(ValidationWarnings(in), "- Plot numbers repeated: 10\n");
    in.repeatedPlotNumbers = {"9", "10"};
    EXPECT_EQ(ValidationWarnings(in), "- Plot numbers repeated: 9, 10\n");
}

// 10 appears three times and 9 twice, yet each is listed once and 9 comes first, although 10 is
// the first plot entered.
TEST(ReadValidationInput, FindsEveryRepeatedPlotNumberOnce) {
    test::TestFolder folder;
    test::TestInventory inv(folder);
    for (std::int64_t n : {10, 9, 10, 2, 9, 10, 3}) inv.AddPlot({{"PlotNumber", n}});
    inv.AddPlot({{"PlotNumber", store::Value{}}});
    // Two plots with an empty number are not reported as a repeat.
    inv.AddPlot({{"PlotNumber", store::Value{}}}); // plots without a number are not repeats
    const ValidationInput in = ReadValidationInput(inv.db(), store::InventoryKind::PlanarIntercept);
    EXPECT_EQ(in.repeatedPlotNumbers, (std::vector<std::string>{"9", "10"}));
    EXPECT_EQ(ValidationWarnings(in), "- Plot numbers repeated: 9, 10\n");
}
