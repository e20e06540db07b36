// Copies of inventories made by the engine whatever state the file is in, saves that keep
// the file's mode, links and read-only state, and the private temporary folders.
#include "TestFolder.h"
#include "store/FileCopy.h"
#include "store/PrivateFolder.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorrelby::store;
using sorrelby::test::ReadFile;
namespace fs = std::filesystem;

namespace {

// Runs `sql` on `file` in a child process that then dies without closing the connection,
// as a killed writer leaves it.
void DieWhileWriting(const fs::path& file, const std::string& sql) {
    // The child opens the file with SQLite directly and runs sql. It leaves through _exit without
    // closing, so any log or journal it had stays behind. Exit code 2 means the open failed and 3
    // the statement failed; the parent fails the test on any abnormal or nonzero exit.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ::_exit(2);
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ::_exit(3);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer failed: " << status;
}

// Opens the file read-only and returns the integer result of sql.
std::int64_t Count(const fs::path& file, const std::string& sql) {
    auto db = Database::open(file, OpenMode::ReadOnly);
    return std::get<std::int64_t>(*db.scalar(sql));
}

// Byte 18 of the header: 1 rollback journal, 2 write-ahead log.
int HeaderJournalMode(const fs::path& file) {
    return static_cast<unsigned char>(ReadFile(file).at(18));
}

// Keeps the permission bits, including setuid, setgid and sticky, and masks off the file type.
mode_t ModeOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
}

// Each test starts from a fresh copy of the example named crew.spi in the program folder, with a
// working copy bound to that folder.
struct FileSafetyTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    WorkingCopy work{ProgramFiles{home.path()}};
    fs::path file = home / "crew.spi";

    void SetUp() override { fs::copy_file(home / "PIExample.spi", file); }
    // Counts plots in the working copy's database, not in file.
    std::int64_t plots() { return std::get<std::int64_t>(*work.db().scalar("SELECT count(*) FROM Plot")); }
};

// For each damaged state the file is rebuilt from the example and opened. The test checks the plot
// count, integrity and a working copy under 1 MiB. It then saves with one more plot and checks
// rollback-journal mode, no side files, a size under 1 MiB and the added plot.
TEST_F(FileSafetyTest, OpenAndSaveCopyEveryStateIntoOneConsistentCompactFile) {
    const std::int64_t examplePlots = Count(file, "SELECT count(*) FROM Plot");
    struct Case {
        const char* name;
        std::function<void()> leave; // puts `file` into the state
        std::int64_t plots;          // what opening it must show
    };
    const Case cases[] = {
        {"commit held in the write-ahead log",
         [&] { DieWhileWriting(file, "PRAGMA journal_mode=WAL; INSERT INTO Plot (PlotNumber) VALUES (901);"); },
         examplePlots + 1},
        {"hot journal of a writer killed mid-change",
         [&] {
             // A one-page cache plus 3000 random 300-byte rows makes SQLite write changed pages to
             // the file before commit. That leaves a hot journal, and since the change was never
             // committed the deleted plots must still show after opening.
             DieWhileWriting(file, "PRAGMA cache_size=1; BEGIN; DELETE FROM Plot;"
                                   "CREATE TABLE Bulk (x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 "
                                   "FROM n WHERE i < 3000) INSERT INTO Bulk SELECT randomblob(300) FROM n;");
             ASSERT_TRUE(fs::exists(fs::path(file) += "-journal"));
         },
         examplePlots},
        {"sparse tail", [&] { fs::resize_file(file, 64 << 20); }, examplePlots},
    };
    // Each case starts over with the file and its side files removed and the example copied again,
    // since the previous case saved its own content there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        removeDatabaseSideFiles(file);
        fs::copy_file(home / "PIExample.spi", file);
        c.leave();

        const OpenResult r = work.open(file);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(plots(), c.plots);
        EXPECT_EQ(std::get<std::string>(*work.db().scalar("PRAGMA integrity_check")), "ok");
        EXPECT_LT(fs::file_size(home / "W_O_R_K.MDB"), 1u << 20);

        work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (902)");
        work.save(file);
        // 1 here means the saved file is in rollback-journal mode even when the opened one used
        // the write-ahead log.
        EXPECT_EQ(HeaderJournalMode(file), 1);
        EXPECT_FALSE(fs::exists(fs::path(file) += "-wal"));
        EXPECT_FALSE(fs::exists(fs::path(file) += "-journal"));
        EXPECT_LT(fs::file_size(file), 1u << 20);
        EXPECT_EQ(Count(file, "SELECT count(*) FROM Plot"), c.plots + 1);
        work.close();
    }
}

// Saving through a symlink writes its target crew.spi, keeps the link a link and keeps the
// target's 0640 mode. A dangling link makes the save create the file it points to.
TEST_F(FileSafetyTest, SaveKeepsModeAndWritesThroughALinkToItsTarget) {
    ASSERT_TRUE(work.open(file).ok);
    // 0640 is set after open; the save must still leave the target with it.
    fs::permissions(file, static_cast<fs::perms>(0640));
    const fs::path link = home / "link.spi";
    fs::create_symlink("crew.spi", link);

    work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (903)");
    work.save(link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_EQ(Count(file, "SELECT count(*) FROM Plot WHERE PlotNumber = 903"), 1);

    // A dangling link names the file the save creates.
    const fs::path dangling = home / "later.spi";
    fs::create_symlink(home / "made by save.spi", dangling);
    work.save(dangling);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Count(home / "made by save.spi", "SELECT count(*) FROM Plot WHERE PlotNumber = 903"), 1);
}

// Saving over a 0444 file throws ReadOnlyFileError with this exact message, and leaves the file's
// bytes and mode unchanged with no .saving~ file beside it.
TEST_F(FileSafetyTest, ReadOnlyFileIsRefusedAndLeftAsItWas) {
    ASSERT_TRUE(work.open(file).ok);
    fs::permissions(file, static_cast<fs::perms>(0444));
    const std::string before = ReadFile(file);
    work.db().exec("INSERT INTO Plot (PlotNumber) VALUES (904)");
    try {
        work.save(file);
        FAIL() << "saved over a read-only file";
    } catch (const ReadOnlyFileError& e) {
        EXPECT_EQ(std::string(e.what()), "The file " + file.string() + " is read-only; save it under another name");
    }
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_FALSE(fs::exists(fs::path(file) += ".saving~"));
}

TEST_F(FileSafetyTest, NamedPipeIsRefusedNamingWhatItIsWithoutWaiting) {
    const fs::path pipe = home / "pipe.spi";
    // Opening a FIFO for reading blocks until a writer appears, so both open and save must refuse
    // it by its type and name it in the message.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const OpenResult r = work.open(pipe);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("a named pipe"), std::string::npos) << r.message;

    ASSERT_TRUE(work.open(file).ok);
    try {
        work.save(pipe);
        FAIL() << "saved over a named pipe";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("a named pipe"), std::string::npos) << e.what();
    }
}

struct PrivateFolderTest : ::testing::Test {
    sorrelby::test::TestFolder tmp;
    // Keeps the caller's TMPDIR so TearDown can restore it, or unset it if there was none.
    std::string oldTmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    void SetUp() override { ::setenv("TMPDIR", tmp.path().c_str(), 1); }
    void TearDown() override {
        if (oldTmpdir.empty()) ::unsetenv("TMPDIR");
        else ::setenv("TMPDIR", oldTmpdir.c_str(), 1);
    }
};

TEST_F(PrivateFolderTest, StaleFoldersOfGoneProcessesAreRemovedLiveOnesKept) {
    // The child exits at once; once waitpid has reaped it, its ID names a process that has ended.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const fs::path stale = tmp / ("sorrelby-cli-" + std::to_string(gone) + "-abc123");
    // stale carries the ended ID, and live carries the test's parent, which is running. other has
    // a different prefix and must be left alone.
    const fs::path live = tmp / ("sorrelby-cli-" + std::to_string(::getppid()) + "-def456");
    const fs::path other = tmp / "sorrelby-client-1-x";
    for (const auto& d : {stale, live, other}) {
        fs::create_directory(d);
        sorrelby::test::WriteFile(d / "W_O_R_K.MDB", "x");
    }
    fs::path made;
    {
        // Constructing the folder clears folders with this prefix whose process has ended. Leaving
        // scope removes the folder it made.
        PrivateFolder folder("sorrelby-cli");
        made = folder.path();
        EXPECT_EQ(made.parent_path(), tmp.path());
        EXPECT_TRUE(fs::is_directory(made));
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(live / "W_O_R_K.MDB"));
        EXPECT_TRUE(fs::exists(other));
    }
    EXPECT_FALSE(fs::exists(made));
}

TEST_F(PrivateFolderTest, NoUsableTemporaryFolderFailsNamingIt) {
    // TMPDIR pointing at a missing path, and then at a plain file, must each make the constructor
    // throw a message that names both the path and TMPDIR.
    for (const fs::path& bad : {tmp / "missing", tmp / "a file"}) {
        if (bad.filename() == "a file") sorrelby::test::WriteFile(bad, "");
        ::setenv("TMPDIR", bad.c_str(), 1);
        try {
            PrivateFolder folder("sorrelby-cli");
            FAIL() << "made a folder in " << bad;
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("TMPDIR"), std::string::npos) << e.what();
        }
    }
}

} // namespace
