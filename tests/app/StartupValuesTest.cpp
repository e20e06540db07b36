/*
 * Checks the start-up helpers: turning command-line words into a type word and a path, pulling the
 * shared options out of the arguments, keeping the recent-file list, preparing and choosing the
 * program folder, taking the file-name part of a path, and reading and writing the ini settings.
 * Each test works in its own temporary folder from TestFolder. The folder test sets and unsets
 * environment variables one step at a time, so each expectation depends on the environment the
 * step before left behind.
 */
#include "TestFolder.h"
#include "app/CommandLine.h"
#include "app/ProgramValues.h"
#include "app/RecentFileList.h"
#include "app/Settings.h"

#include <gtest/gtest.h>

using namespace sorrelby::app;
using sorrelby::test::ReadFile;
using sorrelby::test::TestFolder;
namespace fs = std::filesystem;

namespace {

// The single-string form splits on spaces or tabs. The first word becomes the type word and the
// second becomes the path, with each "?" turned into a blank. Words after the second are dropped.
// A line holding only a type word gives an empty path, and an empty line gives both fields empty.
TEST(ParseCommandLine, TwoWordsQuestionMarksAsBlanks) {
    struct Case {
        std::string line, type, path;
    } cases[] = {
        {"SPI /data/Bear?Creek?4.spi", "SPI", "/data/Bear Creek 4.spi"},
        {"sps\t/x.sps third words ignored", "sps", "/x.sps"},
        {"  SPI  ", "SPI", ""},
        {"", "", ""},
    };
    // Streaming c.line after each expectation labels a failure with the case that caused it.
    for (const auto& c : cases) {
        const auto w = ParseCommandLine(c.line);
        EXPECT_EQ(w.typeWord, c.type) << c.line;
        EXPECT_EQ(w.path, c.path) << c.line;
    }
    // The word-list form also turns "?" into a blank, but a word is not split again. So "/a
    // b/c?d.sps" keeps its own space and becomes "/a b/c d.sps", and the third word "x" is
    // dropped.
    const auto argv = ParseCommandLine(std::vector<std::string>{"SPS", "/a b/c?d.sps", "x"});
    EXPECT_EQ(argv.path, "/a b/c d.sps");
}

// When the first word is not a type word, a path whose extension names a kind supplies the type
// word, matched without regard to case ("unit.SPS" gives "SPS"), and that word is taken whole with
// any "?" kept. "/d/spi" shows that a bare name equal to a kind has no extension, so the word
// passes through as both type word and path.
TEST(ParseCommandLine, PlainInventoryPathTakesTheKindOfItsExtension) {
    using Words = std::vector<std::string>;
    struct Case {
        Words words;
        std::string type, path;
    } cases[] = {
        {{"/home/a/Bear Creek?.spi"}, "SPI", "/home/a/Bear Creek?.spi"}, // taken whole, "?" kept
        {{"unit.SPS", "ignored"}, "SPS", "unit.SPS"},
        {{"sps", "/d/x.spi"}, "sps", "/d/x.spi"},           // a type word still leads
        {{"/d/notes.txt"}, "/d/notes.txt", "/d/notes.txt"}, // no kind: the entrance, told why
        {{"/d/spi"}, "/d/spi", "/d/spi"},
        {{"hello", "x"}, "hello", "x"},
    };
    for (const auto& c : cases) {
        const auto w = ParseCommandLine(c.words);
        EXPECT_EQ(w.typeWord, c.type) << c.words[0];
        EXPECT_EQ(w.path, c.path) << c.words[0];
    }
}

// A relative path is the user's, from the folder the program was started in; an absolute one
// and a command line without a path are left as they are.
TEST(ParseCommandLine, RelativePathsResolveAgainstTheStartFolder) {
    // "../b/c.sps" against this start folder is expected as "/home/crew/b/c.sps", so the joined
    // path is normalised lexically and the ".." is folded away.
    const std::filesystem::path start = "/home/crew/inventories";
    EXPECT_EQ(ResolveCommandLinePath(ParseCommandLine(std::vector<std::string>{"plots.spi"}), start).path,
              "/home/crew/inventories/plots.spi");
    EXPECT_EQ(ResolveCommandLinePath(ParseCommandLine(std::vector<std::string>{"SPS", "../b/c.sps"}), start).path,
              "/home/crew/b/c.sps");
    EXPECT_EQ(ResolveCommandLinePath(ParseCommandLine(std::vector<std::string>{"SPI", "/data/x.spi"}), start).path,
              "/data/x.spi");
    // With no path there is nothing to resolve, and the type word passes through unchanged.
    const auto bare = ResolveCommandLinePath(ParseCommandLine(std::vector<std::string>{"SPI"}), start);
    EXPECT_EQ(bare.path, "");
    EXPECT_EQ(bare.typeWord, "SPI");
}

// "--home" takes the next word as its value, even one holding a space, or the text after "=".
// "--version" and "-h" only set flags, and the remaining words keep their order. A trailing
// "--home" with nothing after it is not taken as an option and stays among the words.
TEST(ParseProgramArguments, SharedOptionsTakenOutInAnyPlace) {
    auto a = ParseProgramArguments({"SPI", "--home", "/h 1", "x.spi", "--version"});
    EXPECT_EQ(a.home, "/h 1");
    EXPECT_TRUE(a.version);
    EXPECT_FALSE(a.help);
    EXPECT_EQ(a.words, (std::vector<std::string>{"SPI", "x.spi"}));
    a = ParseProgramArguments({"--home=/h", "-h"});
    EXPECT_EQ(a.home, "/h");
    EXPECT_TRUE(a.help);
    EXPECT_TRUE(a.words.empty());
    EXPECT_EQ(ParseProgramArguments({"--home"}).words, (std::vector<std::string>{"--home"}));
}

// Each record in KTRFileList.txt is three quoted fields (type word, path, time) ended by CR LF.
// "/D/one.SPI" matches "/d/One.spi" ignoring case, so it rewrites that record in its own place.
// The path and time take the new values, but the type word stays "spi" although "sps" was passed.
// A path holding quotes reads back unchanged, and no ktrlist.tmp is left after a write.
TEST(RecordRecentFile, OneRecordPerPathIgnoringCaseRewrittenWithLaterTime) {
    TestFolder home;
    RecordRecentFile(home.path(), "/d/One.spi", "spi", "01/02/2026 10:00:00");
    EXPECT_EQ(ReadFile(home / "KTRFileList.txt"), "\"spi\",\"/d/One.spi\",\"01/02/2026 10:00:00\"\r\n");
    RecordRecentFile(home.path(), "/d/Two \"b\".sps", "sps", "01/02/2026 10:05:00");
    RecordRecentFile(home.path(), "/D/one.SPI", "sps", "01/03/2026 08:00:00");
    const auto list = ReadRecentFiles(home.path());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].typeWord, "spi"); // the record keeps its own type word
    EXPECT_EQ(list[0].path, "/D/one.SPI");
    EXPECT_EQ(list[0].savedAt, "01/03/2026 08:00:00");
    EXPECT_EQ(list[1].path, "/d/Two \"b\".sps");
    EXPECT_FALSE(fs::exists(home / "ktrlist.tmp"));
}

// The earlier one-record list must still read back after the failed write, so a write that cannot
// complete leaves the old file in place.
TEST(RecordRecentFile, FailureIsReportedAndTheListKept) {
    TestFolder home;
    RecordRecentFile(home.path(), "/d/One.spi", "spi", "t");
    fs::create_directory(home / "ktrlist.tmp"); // cannot be replaced by a file
    // The child entry makes the directory non-empty, so it cannot be removed as if it were a stale
    // temporary file either.
    fs::create_directory(home / "ktrlist.tmp" / "x");
    EXPECT_THROW(RecordRecentFile(home.path(), "/d/Two.spi", "spi", "t"), RecentFileError);
    EXPECT_EQ(ReadRecentFiles(home.path()).size(), 1u);
}

// The first call makes PhotoImages and copies both example inventories into Data. The second call
// must see that an example already exists and leave the user's edited text alone.
TEST(ProgramFolder, PreparedOnceAndExamplesNotCopiedAgain) {
    sorrelby::test::TestProgramFolder home;
    const sorrelby::store::ProgramFiles files{home.path()};
    PrepareProgramFolder(files);
    EXPECT_TRUE(fs::is_directory(home / "PhotoImages"));
    ASSERT_TRUE(fs::exists(home / "Data" / "PIExample.spi"));
    ASSERT_TRUE(fs::exists(home / "Data" / "PSExample.sps"));
    sorrelby::test::WriteFile(home / "Data" / "PIExample.spi", "edited by the user");
    PrepareProgramFolder(files);
    EXPECT_EQ(ReadFile(home / "Data" / "PIExample.spi"), "edited by the user");
}

// Each step is checked with the others absent: the option given, then SORRELBY_HOME with no
// option, which wins even over an executable folder that holds its databases.
TEST(ProgramFolder, HomeOptionThenEnvironmentThenWritableExecutableFolder) {
    TestFolder exe;
    // An empty MasterInv.Mdb is enough to mark the executable's folder as a copy that keeps its
    // databases beside the program.
    sorrelby::test::WriteFile(exe / "MasterInv.Mdb", "");
    ::unsetenv("SORRELBY_HOME");
    EXPECT_EQ(ResolveProgramFolder(exe.path(), ""), exe.path());
    EXPECT_EQ(ResolveProgramFolder(exe.path(), "/opt/x"), fs::path("/opt/x"));
    ::setenv("SORRELBY_HOME", "/srv/sorrelby", 1);
    EXPECT_EQ(ResolveProgramFolder(exe.path(), ""), fs::path("/srv/sorrelby"));
    ::unsetenv("SORRELBY_HOME");
    // An installed copy (no databases beside the program) uses the per-user folder, seeded.
    TestFolder prefix, xdg;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "sorrelby");
    sorrelby::test::WriteFile(prefix / "share" / "sorrelby" / "LUInvent.mdb", "lookup");
    ::setenv("XDG_DATA_HOME", xdg.path().c_str(), 1);
    // prefix/bin has no databases beside it, so the folder falls to the one under XDG_DATA_HOME.
    // LUInvent.mdb is seeded there from prefix/share/sorrelby, which is why it reads back as
    // "lookup".
    const fs::path user = ResolveProgramFolder(prefix / "bin", "");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(user, xdg / "Sorrelby");
    EXPECT_EQ(ReadFile(user / "LUInvent.mdb"), "lookup");
}

// Backslash and slash both count as separators, so a Windows-style path gives its last part here
// too. A name with no separator is returned whole.
TEST(FileNamePart, AfterTheLastSeparator) {
    EXPECT_EQ(FileNamePart("C:\\Data\\Unit 4.spi"), "Unit 4.spi");
    EXPECT_EQ(FileNamePart("/home/a/Unit.sps"), "Unit.sps");
    EXPECT_EQ(FileNamePart("plain.spi"), "plain.spi");
}

// A missing key returns the caller's default: kOrgDefault reads back as a single space and kNone
// as "none".
TEST(IniSettings, DefaultsBlankValuesAndOtherSectionsSurvive) {
    TestFolder dir;
    const fs::path file = dir / "Fenwright.ini";
    sorrelby::test::WriteFile(file, "[Other]\nkeep=1\n[General]\nPhotoDir=/media/cd/photoimages/\n");
    {
        // The inner block destroys s before again is opened, so the changes must be on disk by the
        // end of s's life at the latest.
        IniSettings s(file);
        EXPECT_EQ(s.value(settings::Org, settings::kOrgDefault), " ");
        EXPECT_EQ(s.value(settings::LastInterceptFile, settings::kNone), "none");
        EXPECT_EQ(s.value(settings::PhotoDir, ""), "/media/cd/photoimages/");
        s.setValue(settings::Org, " ");
        s.setValue(settings::LastPhotoFile, "/d/a \"b\" \\c.sps");
        s.remove(settings::PhotoDir);
    }
    IniSettings again(file);
    // A value that is a single space must come back as stored rather than being trimmed to nothing
    // and replaced by the fallback "x".
    EXPECT_EQ(again.value(settings::Org, "x"), " ");
    EXPECT_EQ(again.value(settings::LastPhotoFile, ""), "/d/a \"b\" \\c.sps");
    EXPECT_EQ(again.value(settings::PhotoDir, "gone"), "gone");
    // Rewriting the General section must keep the keys of other sections.
    EXPECT_NE(ReadFile(file).find("keep=1"), std::string::npos);
}

} // namespace
