// The paper a locale prints on, and the paper words of the command line.
#include "report/PaperSize.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace sorrelby::report;

// Letter is expected for the US, Canadian French, Mexican and Philippine locales, and A4 for the
// rest. The codeset and the @ modifier do not change the result, and C, POSIX and an empty name
// all give A4.
TEST(PaperSize, LetterWhereTheLocalePrintsOnItA4Elsewhere) {
    const struct {
        const char* locale;
        PaperSize paper;
    } cases[] = {
        {"en_US.UTF-8", PaperSize::Letter},
        {"en_US", PaperSize::Letter},
        {"fr_CA.UTF-8", PaperSize::Letter},
        {"es_MX@euro", PaperSize::Letter},
        {"en_PH.UTF-8", PaperSize::Letter},
        {"en_GB.UTF-8", PaperSize::A4},
        {"de_DE.UTF-8", PaperSize::A4},
        {"en_AU", PaperSize::A4},
        {"C", PaperSize::A4},
        {"POSIX", PaperSize::A4},
        {"", PaperSize::A4},
        {"C.UTF-8", PaperSize::A4},
    };
    for (const auto& c : cases) EXPECT_EQ(PaperOfLocale(c.locale), c.paper) << c.locale;
}

// The environment is changed for the whole test process. The precedence checked is LC_ALL, then
// LC_PAPER, then LANG, and A4 is used when none of them is set.
TEST(PaperSize, TheUserLocaleFollowsTheCLibrarysOrder) {
    ::setenv("LANG", "de_DE.UTF-8", 1);
    ::setenv("LC_PAPER", "en_US.UTF-8", 1);
    ::unsetenv("LC_ALL");
    EXPECT_EQ(UserPaper(), PaperSize::Letter); // LC_PAPER before LANG
    ::setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(UserPaper(), PaperSize::A4); // LC_ALL before both
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_PAPER");
    EXPECT_EQ(UserPaper(), PaperSize::A4);
    ::unsetenv("LANG");
    EXPECT_EQ(UserPaper(), PaperSize::A4);
}

TEST(PaperSize, CommandLineWords) {
    EXPECT_EQ(ParsePaperSize("letter"), PaperSize::Letter);
    EXPECT_EQ(ParsePaperSize("A4"), PaperSize::A4);
    // A word that is not a known paper gives no value, so the caller can refuse it.
    EXPECT_EQ(ParsePaperSize("legal"), std::nullopt);
    EXPECT_STREQ(PaperName(PaperSize::Letter), "letter");
}
