// A save killed at any moment leaves the inventory exactly as it was or exactly as saved.
#include "TestFolder.h"
#include "store/FileCopy.h"
#include "store/WorkingCopy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorrelby::store;
using sorrelby::test::ReadFile;
namespace fs = std::filesystem;

namespace {

// The plots of an inventory as text, or why it could not be read whole.
std::string Plots(const fs::path& file) {
    try {
        auto db = Database::open(file, OpenMode::ReadOnly);
        const auto check = db.scalar("PRAGMA integrity_check");
        if (!check || std::get<std::string>(*check) != "ok") return "damaged";
        auto st = db.prepare("SELECT group_concat(PlotNumber, ',') FROM (SELECT PlotNumber FROM Plot ORDER BY ID)");
        return st.step() ? st.getText(0) : "";
    } catch (const std::exception& e) {
        return std::string("unreadable: ") + e.what();
    }
}

TEST(SaveKillTest, KilledAtRandomPointsTheFileIsTheOldOrTheNewInventory) {
    sorrelby::test::TestProgramFolder home;
    const fs::path file = home / "crew.spi";
    fs::copy_file(home / "PIExample.spi", file);
    const std::string oldBytes = ReadFile(file);
    const std::string oldPlots = Plots(file);

    // The edit every child makes, and how long one save takes here.
    WorkingCopy work{ProgramFiles{home.path()}};
    ASSERT_TRUE(work.open(file).ok);
    work.db().exec(
        "INSERT INTO Plot (PlotNumber) VALUES (777); DELETE FROM Plot WHERE ID = (SELECT min(ID) FROM Plot)");
    const auto started = std::chrono::steady_clock::now();
    work.save(home / "expected.spi");
    const auto saveTime = std::chrono::steady_clock::now() - started;
    const std::string newPlots = Plots(home / "expected.spi");
    ASSERT_NE(newPlots, oldPlots);
    work.close();
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2);

    std::mt19937 random(20261212);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        fs::remove(file);
        fs::copy_file(home / "PIExample.spi", file);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves over and over once the edit is made, so that the kill lands inside a save.
            try {
                WorkingCopy w{ProgramFiles{home.path(), home / ("work" + std::to_string(round) + ".db")}};
                if (!w.open(file).ok) ::_exit(2);
                w.db().exec("INSERT INTO Plot (PlotNumber) VALUES (777);"
                            "DELETE FROM Plot WHERE ID = (SELECT min(ID) FROM Plot)");
                if (::write(ready[1], "x", 1) != 1) ::_exit(4);
                for (;;) w.save(file);
            } catch (...) {
                ::_exit(3);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::uniform_int_distribution<long> delay(0, window.count());
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;

        const std::string plots = Plots(file);
        if (plots == oldPlots) {
            EXPECT_EQ(ReadFile(file), oldBytes);
            ++sawOld;
        } else {
            EXPECT_EQ(plots, newPlots);
            ++sawNew;
        }
    }
    // Both outcomes should occur, or the kills did not land inside the saves.
    EXPECT_GT(sawNew, 0);
    RecordProperty("old", sawOld);
    RecordProperty("new", sawNew);
}

} // namespace
