// From the splash window to an open inventory: the command line and the entrance window.
#include "app/ui/StartUp.h"
#include "UiTestSupport.h"
#include "app/ui/EntranceWindow.h"
#include "app/ui/InstanceChannel.h"
#include "app/ui/SplashWindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <atomic>
#include <thread>
#include <sys/stat.h>

using namespace sorrelby;
using app::ui::EntranceWindow;
using app::ui::StartUp;
using store::InventoryKind;
namespace fs = std::filesystem;

// cleanup fails the test if the fixture's files or asker counted any call they had no queued
// answer for, so each test must queue exactly the dialogs it expects.
class StartUpTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    // Builds a StartUp over the fixture's state and window from parsed command-line words, such as
    // {"SPI", path}.
    std::unique_ptr<StartUp> startUp(std::vector<std::string> words) {
        return std::make_unique<StartUp>(f->state, *f->window, app::ParseCommandLine(words));
    }
    QString path(const fs::path& p) { return QString::fromStdString(p.string()); }

private slots:
    void init() { f = std::make_unique<test::WindowFixture>(); }
    // The checks come before reset so a stray dialog fails the test that caused it.
    void cleanup() {
        QCOMPARE(f->files.unexpected, 0);
        QCOMPARE(f->asker.unexpected, 0);
        f.reset();
    }

    // The splash runs 4000 ms; a key ends it through endedByTimeOrKey and hides it, after which a
    // click sends nothing; a click on a fresh splash sends endedByClick and stops its timer.
    void splashShowsReleaseAndEndsByKeyOrClick() {
        app::ui::SplashWindow splash;
        QCOMPARE(splash.timer().interval(), 4000);
        QVERIFY(splash.findChild<QLabel*>(QStringLiteral("lblVersion"))->text().startsWith(QStringLiteral("Release ")));
        QVERIFY(
            splash.findChild<QLabel*>(QStringLiteral("lblProductName"))->text().contains(QStringLiteral("Sorrelby")));
        QSignalSpy byKey(&splash, &app::ui::SplashWindow::endedByTimeOrKey);
        QSignalSpy byClick(&splash, &app::ui::SplashWindow::endedByClick);
        splash.start();
        QTest::keyClick(&splash, Qt::Key_Space);
        QCOMPARE(byKey.count(), 1);
        QVERIFY(!splash.isVisible());
        QTest::mouseClick(&splash, Qt::LeftButton); // ended already: nothing more
        QCOMPARE(byClick.count(), 0);

        app::ui::SplashWindow clicked;
        QSignalSpy click(&clicked, &app::ui::SplashWindow::endedByClick);
        clicked.start();
        QTest::mouseClick(&clicked, Qt::LeftButton);
        QCOMPARE(click.count(), 1);
        QVERIFY(!clicked.timer().isActive());
    }

    // The path arrives with '?' in place of each blank, and the lower-case kind "sps" is accepted;
    // the file still opens with its real name.
    void aCommandLineFileWithBlanksOpensInTheMainWindow() {
        const fs::path file = f->copyExample("PSExample.sps", "Elk Meadow block.sps");
        std::string word = file.string();
        // "Elk Meadow block.sps" becomes "Elk?Meadow?block.sps".
        std::replace(word.begin(), word.end(), ' ', '?');
        auto s = startUp({"sps", word});
        s->StartProgram();
        QVERIFY(f->window->isVisible());
        QCOMPARE(f->state.values.CurrentFile, file);
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PhotoSeries);
        // Opening from the command line never creates an entrance window.
        QVERIFY(!s->entrance());
    }

    // A command-line file that does not exist leads to a Save As dialog; cancelling it ends the
    // program, while the kind alone with a chosen name creates and opens the new inventory.
    void aMissingCommandLineFileAsksForANewOneAndCancelEndsTheProgram() {
        auto s = startUp({"SPI", (f->dataFolder / "nowhere.spi").string()});
        QSignalSpy ending(s.get(), &StartUp::programEnding);
        // std::nullopt is the answer of a cancelled file dialog.
        f->files.answers.push_back(std::nullopt);
        s->StartProgram();
        QCOMPARE(f->files.calls.size(), size_t(1));
        QCOMPARE(f->files.calls[0].request.title, QStringLiteral("Create New File, Save as ..."));
        QCOMPARE(ending.count(), 1);
        QVERIFY(!f->window->isVisible());

        auto typeOnly = startUp({"SPI"});
        f->files.answers.push_back(path(f->dataFolder / "Intercept1.spi"));
        typeOnly->StartProgram();
        QVERIFY(f->window->isVisible());
        QVERIFY(f->state.work.isBound());
    }

    // A file that exists but is no inventory gives one message box and falls back to the entrance
    // window, not the main window.
    void aCommandLineFileThatCannotBeOpenedOffersTheEntranceWindow() {
        const fs::path junk = f->dataFolder / "junk.spi";
        test::WriteFile(junk, "not an inventory");
        auto s = startUp({"SPI", junk.string()});
        s->StartProgram();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QVERIFY(!f->window->isVisible());
        QVERIFY(s->entrance() && s->entrance()->isVisible());
    }

    // The new name chosen in the dialog is one the data folder already holds; declining to replace
    // it binds nothing and offers the entrance window.
    void aNewCommandLineFileNotToBeReplacedOffersTheEntranceWindow() {
        auto s = startUp({"SPI", (f->dataFolder / "nowhere.spi").string()});
        f->files.answers.push_back(path(f->dataFolder / "PIExample.spi"));
        f->asker.answers = {false};
        s->StartProgram();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QVERIFY(!f->state.work.isBound());
        QVERIFY(!f->window->isVisible());
        QVERIFY(s->entrance() && s->entrance()->isVisible());
    }

    // A folder or another non-regular file is no inventory to open or start under its name:
    // said, naming it, and the entrance offered; so is a file whose name gives no kind.
    void aCommandLinePathThatIsNoInventoryFileIsNamedAndTheEntranceOffered() {
        // A folder whose name ends in .spi must still be refused as a folder.
        const fs::path folder = f->dataFolder / "Bear Creek 2026.spi";
        fs::create_directories(folder);
        const fs::path pipe = f->dataFolder / "pipe.sps";
        // mkfifo makes a named pipe and returns 0 on success; it is a POSIX call.
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        // An .mdb name gives no kind, so the message asks the user to open the file as a planar
        // intercept or photo series inventory.
        const fs::path mdb = f->copyExample("PIExample.spi", "crew.mdb");
        const fs::path plainFolder = f->dataFolder;
        struct Case {
            std::vector<std::string> words;
            QString told;
        };
        // %1 is the path and %2 what kind of thing it is.
        const QString noInventory = QStringLiteral("%1 is %2, not an inventory file; nothing was read or written.");
        for (const Case& c : std::vector<Case>{
                 {{"SPI", folder.string()}, noInventory.arg(path(folder), QStringLiteral("a folder"))},
                 {{folder.string()}, noInventory.arg(path(folder), QStringLiteral("a folder"))},
                 {{plainFolder.string()}, noInventory.arg(path(plainFolder), QStringLiteral("a folder"))},
                 {{"SPS", pipe.string()}, noInventory.arg(path(pipe), QStringLiteral("a named pipe"))},
                 {{mdb.string()},
                  QStringLiteral("Sorrelby cannot tell the kind of %1 from its name (.spi or .sps): open it from "
                                 "here as a planar intercept or photo series inventory.")
                      .arg(path(mdb))},
             }) {
            // Each case runs both through StartProgram and through showEntrance, which also
            // handles the command-line path.
            for (bool clicked : {false, true}) {
                // Boxes are cleared each round so the single-box check counts only this round.
                f->asker.boxes.clear();
                auto s = startUp(c.words);
                if (clicked) s->showEntrance();
                else s->StartProgram();
                QCOMPARE(f->asker.boxes.size(), size_t(1));
                QCOMPARE(f->asker.boxes[0].text, c.told);
                // No file dialog opens and nothing is bound: the path is only reported.
                QVERIFY(f->files.calls.empty());
                QVERIFY(!f->state.work.isBound());
                QVERIFY(s->entrance() && s->entrance()->isVisible());
                // Hidden so the next round's visibility check sees only its own entrance.
                s->entrance()->hide();
            }
        }
    }

    // Words that are neither a kind nor a path lead to the entrance window.
    void otherWordsLeadToTheEntranceWindow() {
        auto s = startUp({"hello", "x"});
        s->StartProgram();
        QVERIFY(s->entrance() && s->entrance()->isVisible());
        QVERIFY(!f->window->isVisible());
    }

    // The entrance opens on the Photo Series tab with the current file "none"; switching to Planar
    // Intercept loads the stored last intercept file as the current file.
    void theEntranceStartsOnPhotoSeriesAndEachTabTakesItsLastFile() {
        f->settings.setValue(app::settings::LastInterceptFile, "/data/last.spi");
        auto s = startUp({});
        s->showEntrance();
        EntranceWindow* e = s->entrance();
        QVERIFY(e->isVisible());
        QCOMPARE(e->tabs()->tabText(0), QStringLiteral("Planar Intercept"));
        QCOMPARE(e->tabs()->tabText(1), QStringLiteral("Photo Series"));
        QCOMPARE(e->tabs()->currentIndex(), 1);
        QCOMPARE(f->state.values.CurrentFile, fs::path("none"));
        QVERIFY(e->choice(1, EntranceWindow::NewInventory)->isChecked());
        // Open Last File is hidden on the photo tab, where Browse Photo Series is shown instead.
        QVERIFY(!e->choice(1, EntranceWindow::OpenLastFile)->isVisibleTo(e));
        QVERIFY(e->choice(1, EntranceWindow::BrowsePhotoSeries)->isVisibleTo(e));
        e->tabs()->setCurrentIndex(0);
        QCOMPARE(f->state.values.CurrentFile, fs::path("/data/last.spi"));
        QCOMPARE(e->choice(0, EntranceWindow::NewInventory)->text(),
                 QStringLiteral("Start a new Planar Intercept inventory"));
        QCOMPARE(e->choice(0, EntranceWindow::OpenExisting)->text(),
                 QStringLiteral("Open existing Planar Intercept inventory"));
        QVERIFY(e->continueButton()->isDefault());
    }

    // Cancelling the open dialog after Continue keeps the entrance on the same tab and takes the
    // default from Continue; choosing a file then opens the main window.
    void continueOpensTheChosenFileAndCancelOnlyClearsTheDefault() {
        auto s = startUp({});
        s->showEntrance();
        EntranceWindow* e = s->entrance();
        e->tabs()->setCurrentIndex(0);
        e->choice(0, EntranceWindow::OpenExisting)->setChecked(true);
        f->files.answers.push_back(std::nullopt);
        QTest::mouseClick(e->continueButton(), Qt::LeftButton);
        QVERIFY(e->isVisible());
        QVERIFY(!e->continueButton()->isDefault());
        QCOMPARE(e->tabs()->currentIndex(), 0);

        f->files.answers.push_back(path(f->dataFolder / "PIExample.spi"));
        QTest::mouseClick(e->continueButton(), Qt::LeftButton);
        QVERIFY(!e->isVisible());
        QVERIFY(f->window->isVisible());
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PlanarIntercept);
        QCOMPARE(f->state.values.CurrentFile, f->dataFolder / "PIExample.spi");
    }

    // The choices take Up and Down, and focus follows the checked choice; Return carries out the
    // checked choice.
    void theEntranceAnswersTheArrowsAndEnterDoesTheCheckedChoice() {
        auto s = startUp({});
        s->showEntrance();
        EntranceWindow* e = s->entrance();
        QVERIFY(QTest::qWaitForWindowActive(e));
        // Focus starts on New Inventory of the photo tab, the tab the entrance opens on.
        QCOMPARE(QApplication::focusWidget(), e->choice(1, EntranceWindow::NewInventory));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(e->choice(1, EntranceWindow::OpenExisting)->isChecked());
        // The tab bar passes Up and Down to the choices.
        e->tabs()->tabBar()->setFocus();
        QTest::keyClick(e->tabs()->tabBar(), Qt::Key_Down);
        QVERIFY(e->choice(1, EntranceWindow::BrowsePhotoSeries)->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(e->choice(1, EntranceWindow::OpenExisting)->isChecked());
        QCOMPARE(QApplication::focusWidget(), e->choice(1, EntranceWindow::OpenExisting));
        // Enter opens an existing inventory, as chosen, not a new one.
        f->files.answers.push_back(std::nullopt);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f->files.calls.size(), std::size_t(1));
        // save is false, so Return asked for a file to open, not a name to save under.
        QVERIFY(!f->files.calls[0].save);
        QVERIFY(e->isVisible());
    }

    // A second start hands its command line over the channel in the fixture home; the running
    // StartUp takes it, asks about unsaved changes and opens the second file.
    void aSecondStartHandsItsFileToTheRunningWindow() {
        auto s = startUp({});
        app::ui::InstanceChannel channel(f->home.path());
        QVERIFY(channel.listen());
        connect(&channel, &app::ui::InstanceChannel::commandLineReceived, s.get(), &StartUp::takeCommandLine);
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "first.spi"));
        f->window->show();
        // The window is marked modified so taking the new file must ask whether to save first.
        f->window->setWindowModified(true);
        const fs::path second = f->copyExample("PSExample.sps", "second.sps");
        f->asker.answers.push_back(false); // not saved
        std::atomic<bool> done = false, taken = false;
        // The second start waits for the answer: it runs beside this program's event loop.
        std::thread secondStart([&] {
            taken = app::ui::InstanceChannel::handOver(f->home.path(), {"SPS", second.string()});
            done = true;
        });
        QTRY_VERIFY(done.load());
        secondStart.join();
        QVERIFY(taken.load());
        QTRY_COMPARE(f->state.values.CurrentFile, second);
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PhotoSeries);
        QVERIFY(f->state.work.isBound());
        QCOMPARE(f->asker.boxes.back().text, QStringLiteral("Save Changes to first.spi before opening second.sps?"));
        // Without a copy running, nobody takes the file.
        QVERIFY(!app::ui::InstanceChannel::handOver(f->home.path() / "elsewhere", {"SPS", second.string()}));
    }

    // runContinue with a new name that exists and a No to replacing it keeps the entrance open and
    // binds nothing; an unused name opens the main window.
    void continueWithANewNameThatExistsAndNoStaysInTheWindow() {
        auto s = startUp({});
        s->showEntrance();
        EntranceWindow* e = s->entrance();
        f->files.answers.push_back(path(f->dataFolder / "PSExample.sps"));
        f->asker.answers = {false};
        e->runContinue();
        QVERIFY(e->isVisible());
        QVERIFY(!f->state.work.isBound());
        f->files.answers.push_back(path(f->dataFolder / "Photo1.sps"));
        e->runContinue();
        QVERIFY(f->window->isVisible());
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PhotoSeries);
        QVERIFY(f->state.work.isBound());
    }

    // Exit from the entrance sends programEnding once and asks nothing, as no inventory is open.
    void exitEndsTheProgramWithoutTheSaveQuestion() {
        auto s = startUp({});
        QSignalSpy ending(s.get(), &StartUp::programEnding);
        s->showEntrance();
        QTest::mouseClick(s->entrance()->exitButton(), Qt::LeftButton);
        QCOMPARE(ending.count(), 1);
        QVERIFY(f->asker.boxes.empty());
        QVERIFY(!s->entrance()->isVisible());
    }

    // showEntrance with a command-line file opens the file directly and creates no entrance
    // window.
    void aClickedSplashStillTakesTheCommandLineFile() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        auto s = startUp({"SPI", file.string()});
        s->showEntrance();
        QVERIFY(f->window->isVisible());
        QVERIFY(!s->entrance());
    }
};

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"
