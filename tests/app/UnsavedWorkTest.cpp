// Unsaved edits kept recoverable: the note beside the working copy, the claim that keeps one
// program from taking another's live work, the question at the next start, and recovering
// the edits of a program that died (its death simulated here by taking its note away before
// its normal end removes it; the window tests kill a real one).
#include "app/UnsavedWork.h"
#include "TableDump.h"
#include "TestFolder.h"
#include "app/InventorySession.h"
#include "store/PlotRows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace sorrelby;
using store::InventoryKind;
using store::UnsavedWorkNote;
namespace fs = std::filesystem;

namespace {

// Every session in these tests starts from these values: program files in the given folder, the
// given file current, and the planar intercept kind.
app::ProgramValues ValuesIn(const fs::path& folder, const fs::path& file) {
    app::ProgramValues v;
    v.files = store::ProgramFiles{folder};
    v.CurrentFile = file;
    v.InventoryKind = InventoryKind::PlanarIntercept;
    return v;
}

// 2026-12-13 14:32:10 UTC, the tests' clock being UTC.
constexpr std::time_t kAt1432 = 1797172330;

// Setting TZ and calling tzset makes local-time formatting agree with the UTC clock times in the
// expected questions.
struct UtcClock {
    UtcClock() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

struct UnsavedWorkTest : ::testing::Test {
    // Declared first, so the time zone is set before the other members are built.
    UtcClock utc;
    test::TestProgramFolder home;
    app::MemorySettings settings;
    fs::path file = home / "Bear Creek.spi";
    // The note sits beside the working copy W_O_R_K.MDB in the program folder, with ".unsaved"
    // appended to its name.
    fs::path note = home / "W_O_R_K.MDB.unsaved";

    // Each test edits its own copy, so the shipped PIExample.spi stays as it was for the next
    // test.
    UnsavedWorkTest() { fs::copy_file(home / "PIExample.spi", file); }

    // Making a session does not claim the working copy; the tests that need a claim call claim()
    // themselves.
    std::unique_ptr<app::InventorySession> program() {
        return std::make_unique<app::InventorySession>(ValuesIn(home.path(), file), settings);
    }
    // A program that claimed the working copy and opened the inventory.
    std::unique_ptr<app::InventorySession> openedProgram() {
        auto s = program();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(s->unsavedWork().claim());
        const auto opened = s->openInventory();
        EXPECT_TRUE(opened.ok) << opened.message;
        return s;
    }
    // Two plots and the site edited; returns the working copy's tables as they were left.
    std::string edit(app::InventorySession& s) {
        const auto plots = store::PlotRows(s.db()).readAll();
        s.editPlotCell(plots.at(0).id, store::PlotField::TrnsSlope, store::Value{std::int64_t{35}});
        s.editPlotCell(plots.at(2).id, store::PlotField::DuffDepth1, store::Value{2.5});
        s.editPlotCell(plots.at(0).id, store::PlotField::TrnsSlope, store::Value{std::int64_t{40}});
        s.setSiteField(store::SiteField::SiteName, store::Value{std::string("Bear Creek Unit 4 east")});
        return test::DumpInventoryTables(s.db());
    }
    // The program dies: whatever it had written stays, its normal end never comes.
    void dies(std::unique_ptr<app::InventorySession>& s) {
        // The note is read before reset because a normal end removes it, and it is written back
        // afterwards. Only the note is restored, so recovery works only if the session's end
        // leaves the working copy itself in place, as the recovery tests show.
        const std::string left = test::ReadFile(note);
        s.reset();
        test::WriteFile(note, left);
    }
    std::string fileTables() {
        // Read-only, so comparing the file's tables cannot itself change the file under test.
        auto db = store::Database::open(file, store::OpenMode::ReadOnly);
        return test::DumpInventoryTables(db);
    }
};

} // namespace

// Every field must read back equal, including a path holding a backslash and a newline. A note
// that does not exist gives nullopt rather than an error.
TEST(UnsavedWorkNoteTest, ReadsBackWhatWasWrittenWhateverThePathHolds) {
    test::TestFolder dir;
    UnsavedWorkNote n;
    n.inventory = dir / "crew \\ data\nsecond line.sps";
    n.kind = InventoryKind::PhotoSeries;
    n.file = {true, 2049, 1234567, 98304, 1797172330123456789};
    n.changedAt = kAt1432;
    n.plots = {3, 7, 12};
    n.siteChanged = true;
    store::WriteUnsavedWorkNote(dir / "note", n);
    EXPECT_EQ(store::ReadUnsavedWorkNote(dir / "note"), n);
    EXPECT_EQ(store::ReadUnsavedWorkNote(dir / "none"), std::nullopt);
}

// The texts in turn lack the header, the inventory line or the kind line, or carry an unknown
// kind, a backslash sequence the reader refuses, a plot id that is not a number, or a file line
// with too few fields.
TEST(UnsavedWorkNoteTest, AnythingElseIsRefusedNamingTheFile) {
    test::TestFolder dir;
    const std::string head = "sorrelby unsaved work 1\n";
    for (const std::string& text :
         {std::string(), std::string("inventory /a.spi\nkind spi\n"), head + "kind spi\n", head + "inventory /a.spi\n",
          head + "inventory /a.spi\nkind xyz\n", head + "inventory /a\\q.spi\nkind spi\n",
          head + "inventory /a.spi\nkind spi\nplots 1 two\n", head + "inventory /a.spi\nkind spi\nfile 1 2\n"}) {
        test::WriteFile(dir / "note", text);
        // Returning normally counts as a failure. A FileError must name the note's path, so the
        // user can tell which file was refused.
        try {
            store::ReadUnsavedWorkNote(dir / "note");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const store::FileError& e) {
            EXPECT_NE(std::string(e.what()).find((dir / "note").string()), std::string::npos) << e.what();
        }
    }
}

// The question names only the file-name part, counts plots in the singular or plural, joins plots
// and site with "and", and adds the day only when now falls on a later day than the change.
TEST(UnsavedWorkQuestionTest, SaysWhatChangedAndWhen) {
    UtcClock utc;
    UnsavedWorkNote n;
    n.inventory = "/home/crew/Data/Bear Creek.spi";
    n.changedAt = kAt1432;
    const std::time_t sameDay = kAt1432 + 3600, nextDay = kAt1432 + 86400;
    struct Case {
        std::set<std::int64_t> plots;
        bool site;
        std::time_t now;
        const char* question;
    };
    std::set<std::int64_t> twelve;
    // Twelve ids spaced three apart: only their count reaches the question, not the ids
    // themselves.
    for (std::int64_t id = 1; id <= 12; ++id) twelve.insert(id * 3);
    for (const Case& c : std::vector<Case>{
             {twelve, false, sameDay,
              "Sorrelby closed without saving Bear Creek.spi (12 plots changed at 14:32). Recover those changes?"},
             {{5},
              false,
              sameDay,
              "Sorrelby closed without saving Bear Creek.spi (1 plot changed at 14:32). Recover those changes?"},
             {{},
              true,
              sameDay,
              "Sorrelby closed without saving Bear Creek.spi (the site parameters changed at 14:32). Recover those "
              "changes?"},
             {{4, 9},
              true,
              nextDay,
              "Sorrelby closed without saving Bear Creek.spi (2 plots and the site parameters changed on 2026-12-13 "
              "at 14:32). Recover those changes?"},
         }) {
        n.plots = c.plots;
        n.siteChanged = c.site;
        EXPECT_EQ(app::UnsavedWorkQuestion(n, c.now), c.question);
    }
}

// The claim lasts exactly as long as the object. A second claim made meanwhile does not hold, and
// after the first is destroyed a new one does.
TEST(WorkingCopyClaimTest, OneProgramHoldsAWorkingCopyUntilItLetsGo) {
    test::TestFolder dir;
    auto first = std::make_unique<store::WorkingCopyClaim>(dir / "W_O_R_K.MDB");
    EXPECT_TRUE(first->held());
    store::WorkingCopyClaim second(dir / "W_O_R_K.MDB");
    EXPECT_FALSE(second.held());
    first.reset();
    EXPECT_TRUE(store::WorkingCopyClaim(dir / "W_O_R_K.MDB").held());
}

// Opening writes no note. The first edits write one holding the file's identity at opening, the
// two plots, the site flag and a time no earlier than before. A calculation leaves it unchanged,
// saving removes it, and a notes edit counts as a site change. Both closing and a normal end
// remove the note again.
TEST_F(UnsavedWorkTest, TheNoteFollowsTheEditsUntilTheyAreSaved) {
    auto s = openedProgram();
    EXPECT_FALSE(fs::exists(note)) << "opening is no edit";
    // Taken right after opening, before any edit, to compare with the identity the note records.
    const store::FileIdentity opened = store::identityOf(file);
    const std::time_t before = std::time(nullptr);
    edit(*s);
    const auto n = store::ReadUnsavedWorkNote(note);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->inventory, file);
    EXPECT_EQ(n->kind, InventoryKind::PlanarIntercept);
    EXPECT_EQ(n->file, opened);
    EXPECT_EQ(n->plots.size(), 2u);
    EXPECT_TRUE(n->siteChanged);
    EXPECT_GE(n->changedAt, before);
    // A calculation is no edit a user could lose: it says nothing more.
    ASSERT_TRUE(s->calculate().ok);
    EXPECT_EQ(store::ReadUnsavedWorkNote(note), n);

    ASSERT_TRUE(s->saveInventory().ok);
    EXPECT_FALSE(fs::exists(note));
    s->setNotes("checked twice");
    EXPECT_TRUE(store::ReadUnsavedWorkNote(note)->siteChanged);
    s->closeInventory();
    EXPECT_FALSE(fs::exists(note)) << "closed: the user had the choice";

    // A program that ends normally has saved its edits or declined them.
    ASSERT_TRUE(s->openInventory().ok);
    edit(*s);
    s.reset();
    EXPECT_FALSE(fs::exists(note));
}

// Without a claim, edits write no note and left() finds nothing, so recoverable work belongs to
// the claiming program alone.
TEST_F(UnsavedWorkTest, AProgramThatDoesNotClaimTheWorkingCopyKeepsNoNote) {
    auto s = program();
    ASSERT_TRUE(s->openInventory().ok);
    edit(*s);
    EXPECT_FALSE(fs::exists(note));
    EXPECT_EQ(s->unsavedWork().left(), std::nullopt);
}

// The second session's claim fails while the first holds it. Its discardUnsaved then touches
// neither the running program's note nor its working copy, and neither does its own end.
TEST_F(UnsavedWorkTest, WhileItsProgramRunsNoOtherTakesItsWork) {
    auto running = openedProgram();
    edit(*running);
    auto second = program();
    EXPECT_FALSE(second->unsavedWork().claim());
    EXPECT_EQ(second->unsavedWork().left(), std::nullopt);
    second->discardUnsaved();
    EXPECT_TRUE(fs::exists(note));
    EXPECT_TRUE(fs::exists(home / "W_O_R_K.MDB"));
    second.reset();
    EXPECT_TRUE(fs::exists(note)) << "a program that never had the working copy removed its note";
}

// Nothing was saved before the death, so the file still holds its original tables. The next
// program claims, finds the note, recovers the edited tables into an open session with the current
// file and kind taken from the note, and then saves them into the file.
TEST_F(UnsavedWorkTest, TheEditsOfAProgramThatDiedComeBackUnsavedAndSaveToTheirFile) {
    const std::string original = fileTables();
    auto crashed = openedProgram();
    const std::string edited = edit(*crashed);
    dies(crashed);
    EXPECT_EQ(fileTables(), original);

    auto next = program();
    ASSERT_TRUE(next->unsavedWork().claim());
    const auto left = next->unsavedWork().left();
    ASSERT_TRUE(left);
    // Left alone by a program that ends without having dealt with it.
    program();
    ASSERT_TRUE(fs::exists(note));

    const auto recovered = next->recoverInventory(*left);
    ASSERT_TRUE(recovered.ok) << recovered.message;
    EXPECT_EQ(next->values().CurrentFile, file);
    EXPECT_EQ(next->values().InventoryKind, InventoryKind::PlanarIntercept);
    // Recovered tables count as changed since the last calculation, so results are marked stale.
    EXPECT_TRUE(next->resultsStale());
    EXPECT_EQ(test::DumpInventoryTables(next->db()), edited);
    // Still unsaved: another crash now would offer them again.
    EXPECT_EQ(store::ReadUnsavedWorkNote(note), left);

    ASSERT_TRUE(next->saveInventory().ok);
    EXPECT_EQ(fileTables(), edited);
    EXPECT_FALSE(fs::exists(note));
}

// The copy has the same bytes as the file that was opened, so the refusal rests on the file's
// identity, not on its content. The file keeps the copy's bytes, a "Bear Creek.kept.spi" exists
// afterwards, and the note stays because nothing was saved.
TEST_F(UnsavedWorkTest, RecoveredEditsNeverReplaceAFileThatChangedSince) {
    auto crashed = openedProgram();
    edit(*crashed);
    dies(crashed);
    // Meanwhile the file was calculated by the command line, or replaced by a copy.
    fs::copy_file(home / "PIExample.spi", file, fs::copy_options::overwrite_existing);
    const std::string meanwhile = test::ReadFile(file);

    auto next = program();
    ASSERT_TRUE(next->unsavedWork().claim());
    ASSERT_TRUE(next->recoverInventory(*next->unsavedWork().left()).ok);
    const auto saved = next->saveInventory();
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("no longer the file that was opened"), std::string::npos) << saved.message;
    EXPECT_EQ(test::ReadFile(file), meanwhile);
    EXPECT_TRUE(fs::exists(home / "Bear Creek.kept.spi"));
    EXPECT_TRUE(fs::exists(note)) << "nothing was saved";
}

// Here the inventory is created at a path that does not exist yet. The note then records the file
// as absent, and saving after recovery creates the file with the edited tables.
TEST_F(UnsavedWorkTest, ANewInventoryNeverSavedComesBackUnderItsName) {
    const fs::path fresh = home / "Intercept1.spi";
    auto crashed = program();
    ASSERT_TRUE(crashed->unsavedWork().claim());
    crashed->values().CurrentFile = fresh;
    ASSERT_TRUE(crashed->createInventory().ok);
    const std::int64_t plot = crashed->addPlot();
    crashed->editPlotCell(plot, store::PlotField::TrnsSlope, store::Value{std::int64_t{12}});
    const std::string edited = test::DumpInventoryTables(crashed->db());
    dies(crashed);

    auto next = program();
    ASSERT_TRUE(next->unsavedWork().claim());
    const auto left = next->unsavedWork().left();
    ASSERT_TRUE(left);
    EXPECT_EQ(left->plots, std::set<std::int64_t>{plot});
    EXPECT_FALSE(left->file.exists);
    ASSERT_TRUE(next->recoverInventory(*left).ok);
    ASSERT_TRUE(next->saveInventory().ok);
    auto db = store::Database::open(fresh, store::OpenMode::ReadOnly);
    EXPECT_EQ(test::DumpInventoryTables(db), edited);
}

// Discarding after a claim removes both the note and the working copy, so left() then finds
// nothing and the file stays as it was before the edits.
TEST_F(UnsavedWorkTest, DiscardedEditsAreGoneAndTheFileIsAsItWas) {
    const std::string original = test::ReadFile(file);
    auto crashed = openedProgram();
    edit(*crashed);
    dies(crashed);

    auto next = program();
    ASSERT_TRUE(next->unsavedWork().claim());
    ASSERT_TRUE(next->unsavedWork().left());
    next->discardUnsaved();
    EXPECT_FALSE(fs::exists(note));
    EXPECT_FALSE(fs::exists(home / "W_O_R_K.MDB"));
    EXPECT_EQ(next->unsavedWork().left(), std::nullopt);
    EXPECT_EQ(test::ReadFile(file), original);
}

TEST_F(UnsavedWorkTest, AWorkingCopyThatCannotBeReadIsNotPassedOffAsTheEdits) {
    auto crashed = openedProgram();
    edit(*crashed);
    dies(crashed);
    // 4096 bytes of "x" are not a database, so the working copy cannot be opened.
    test::WriteFile(home / "W_O_R_K.MDB", std::string(4096, 'x'));

    auto next = program();
    ASSERT_TRUE(next->unsavedWork().claim());
    // Recovery fails naming the working copy and leaves no inventory open. left() still returns
    // the note afterwards, as the second attempt shows.
    const auto recovered = next->recoverInventory(*next->unsavedWork().left());
    EXPECT_FALSE(recovered.ok);
    EXPECT_NE(recovered.message.find((home / "W_O_R_K.MDB").string()), std::string::npos) << recovered.message;
    EXPECT_FALSE(next->isOpen());

    fs::remove(home / "W_O_R_K.MDB");
    const auto gone = next->recoverInventory(*next->unsavedWork().left());
    EXPECT_FALSE(gone.ok);
    // With the working copy removed, the failure message says it "is gone" rather than that it
    // cannot be read.
    EXPECT_NE(gone.message.find("is gone"), std::string::npos) << gone.message;
}
