// frmCreatePS, the warning window and running the book manager, offscreen.
#include "TestFolder.h"
#include "photo/ui/CreatePSWindow.h"
#include "photo/ui/PhotoManagerRunner.h"
#include "photo/ui/PhotoWarningWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace sorrelby;
using namespace sorrelby::photo;
using photo::ui::CreatePSWindow;
using photo::ui::PhotoWarningWindow;
namespace fs = std::filesystem;

namespace {

// Builds a Book whose description is "Book " plus the label and whose three break values are taken
// in order, so book("FR-7", 7.5, 15, 30) gives breakInches {7.5, 15, 30}.
Book book(const char* label, double b4, double b5, double b6) {
    Book b;
    b.label = label;
    b.description = std::string("Book ") + label;
    b.breakInches = {b4, b5, b6};
    return b;
}

// Clicks `name` in the modal window as soon as it is shown.
void clickInModal(const char* name) {
    // A zero-delay single shot runs only once the event loop turns, which first happens inside the
    // modal window's own loop. Callers must therefore call this before the blocking call that
    // shows the window. The name is captured as a pointer, so it must outlive the call; every
    // caller here passes a string literal.
    QTimer::singleShot(0, [name] {
        QWidget* modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        QTest::mouseClick(modal->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    });
}

} // namespace

// Each private slot is run by QtTest as a separate test case, in declaration order.
class PhotoWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void createPSCaptionsAndTheMultipleBookDefault() {
        // The second book has every break at zero; the window still lists it as a book.
        CreatePSWindow w({book("PPLP-2", 9, 20, 0), book("SL-0", 0, 0, 0)}, {});
        QCOMPARE(w.windowTitle(), QStringLiteral("Create a New Photo Series Inventory"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("To create a new inventory select one of the following options:"));
        QCOMPARE(w.optMultiBook()->text(), QStringLiteral("Inventory based on multiple photo series books"));
        QCOMPARE(w.optSingleBook()->text(), QStringLiteral("Inventory based on a single photo series book"));
        QCOMPARE(w.grdBook()->horizontalHeaderItem(0)->text(), QStringLiteral("Book Label"));
        QCOMPARE(w.grdBook()->horizontalHeaderItem(1)->text(), QStringLiteral("Description"));
        // The close button hint is cleared, so the title bar offers no close button.
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        w.show();
        QVERIFY(w.optMultiBook()->isChecked());
        // isVisible only reports true for a shown window, so these visibility checks come after
        // show().
        QVERIFY(!w.grdBook()->isVisible());
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isVisible());
        QCOMPARE(w.basis().type, store::PhotoSeriesType::MultipleBooks);
        // Escape does not close it: OK is the only way out.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void createPSSingleBookTakesTheCurrentBookAndBackToMultipleForgetsIt() {
        CreatePSWindow w({book("PPLP-2", 9, 20, 0), book("FR-7", 7.5, 15, 30)}, {});
        w.show();
        QTest::mouseClick(w.optSingleBook(), Qt::LeftButton);
        QVERIFY(w.grdBook()->isVisible());
        store::PhotoSeriesBasis b = w.basis(); // the first book without touching the list
        QCOMPARE(QString::fromStdString(b.bookLabel), QStringLiteral("PPLP-2"));
        // PPLP-2 was built with breaks 9, 20, 0, so index 1 holds 20.
        QCOMPARE(*b.breakInches[1], 20.0);
        // Making row 1 current selects FR-7, whose first break is 7.5.
        w.grdBook()->setCurrentCell(1, 1);
        b = w.basis();
        QCOMPARE(b.type, store::PhotoSeriesType::SingleBook);
        QCOMPARE(QString::fromStdString(b.bookLabel), QStringLiteral("FR-7"));
        QCOMPARE(*b.breakInches[0], 7.5);
        // Switching back hides the grid and drops the book from the basis.
        QTest::mouseClick(w.optMultiBook(), Qt::LeftButton);
        QVERIFY(!w.grdBook()->isVisible());
        QCOMPARE(w.basis().type, store::PhotoSeriesType::MultipleBooks);
    }

    void createPSWithoutBooksSaysHowToInstallOne() {
        test::TestFolder dir;
        // The OK click is queued before Choose, because Choose blocks in the modal window.
        // Pointing at a photo.mdb that does not exist still ends with the multiple-book basis.
        clickInModal("cmdOK");
        const auto b = CreatePSWindow::Choose(dir / "photo.mdb", nullptr); // no photo.mdb at all
        QCOMPARE(b.type, store::PhotoSeriesType::MultipleBooks);
        // With an empty book list and a message, the single-book option is disabled and lblNoBooks
        // is shown.
        CreatePSWindow w({}, QStringLiteral("No photo series book is installed."));
        w.show();
        QVERIFY(!w.optSingleBook()->isEnabled());
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblNoBooks"))->isVisible());
    }

    void createPSChooseReadsTheBooksOfPhotoMdb() {
        // Runs inside Choose's modal loop. It expects at least three books read from the photo.mdb
        // in the build's program folder, then picks single book and presses OK without choosing a
        // row. The basis then takes the first book, as the previous test shows, so its label is
        // not empty.
        QTimer::singleShot(0, [] {
            auto* w = qobject_cast<CreatePSWindow*>(QApplication::activeModalWidget());
            QVERIFY(w);
            QVERIFY(w->grdBook()->rowCount() >= 3);
            QTest::mouseClick(w->optSingleBook(), Qt::LeftButton);
            QTest::mouseClick(w->cmdOK(), Qt::LeftButton);
        });
        const auto b = CreatePSWindow::Choose(test::BuildProgramFolder() / "photo.mdb", nullptr);
        QCOMPARE(b.type, store::PhotoSeriesType::SingleBook);
        QVERIFY(!b.bookLabel.empty());
    }

    void warningWindowCaptionsTipsAndChoices() {
        PhotoWarningWindow w("/media/cdrom/photoimages/");
        // The title is a single space, not empty.
        QCOMPARE(w.windowTitle(), QStringLiteral(" "));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("lblWarning"))->text(), QStringLiteral("WARNING"));
        // The path passed in appears upper-cased in the message.
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("lblMessage"))
                    ->text()
                    .startsWith(QStringLiteral("The default drive/folder (/MEDIA/CDROM/PHOTOIMAGES/) that")));
        // Each entry holds a button, its exact caption and its exact tooltip, compared verbatim
        // below.
        const std::tuple<QPushButton*, const char*, const char*> buttons[] = {
            {w.cmdRetry(), "Retry", "Insert CD and try again"},
            {w.cmdManagePhotos(), "Manage Photo Series", "Change the Default Drive/Folder"},
            {w.cmdSearchLocal(), "Search Local Only", "Look only in the the local \\PhotoImages folder"}};
        for (const auto& [b, caption, tip] : buttons) {
            QCOMPARE(b->text(), QString::fromLatin1(caption));
            QCOMPARE(b->toolTip(), QString::fromLatin1(tip));
        }
        QVERIFY(w.cmdRetry()->isDefault());
        const std::pair<const char*, WarningChoice> choices[] = {{"cmdRetry", WarningChoice::Retry},
                                                                 {"cmdManagePhotos", WarningChoice::ManagePhotoSeries},
                                                                 {"cmdSearchLocal", WarningChoice::SearchLocalOnly}};
        // Each pass queues a click on one button and opens a fresh window through Ask, so three
        // windows are opened one after another.
        for (const auto& [name, choice] : choices) {
            clickInModal(name);
            QCOMPARE(PhotoWarningWindow::Ask(nullptr, "x/"), choice);
        }
    }

    void warningWindowEnterPressesTheFocusedButtonAndEscapeCancels() {
        // Queues the given key presses against whichever modal window Ask opens, then blocks in
        // Ask and returns its choice.
        const auto answer = [](const std::function<void(QWidget*)>& keys) {
            QTimer::singleShot(0, [keys] {
                QWidget* w = QApplication::activeModalWidget();
                QVERIFY(w);
                keys(w);
            });
            return PhotoWarningWindow::Ask(nullptr, "x/");
        };
        // Return on the initially focused widget yields Retry, the default button.
        QCOMPARE(answer([](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Return); }), WarningChoice::Retry);
        QCOMPARE(answer([](QWidget* w) {
                     auto* local = w->findChild<QPushButton*>(QStringLiteral("cmdSearchLocal"));
                     // Focus is moved first so that Return presses this button rather than the
                     // default one.
                     local->setFocus();
                     QTest::keyClick(local, Qt::Key_Return);
                 }),
                 WarningChoice::SearchLocalOnly);
        // Escape closes the window without a choice, so Ask returns None.
        QCOMPARE(answer([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }), WarningChoice::None);
    }

    void searchLocalOnlyFromTheWindowSticksForTheRun() {
        test::TestFolder dir;
        // The image exists only in the local PhotoImages tree.
        fs::create_directories(dir / "PhotoImages" / "BK");
        test::WriteFile(dir / "PhotoImages" / "BK" / "a.jpg", "local");
        PhotoRunState state;
        // The empty last element leaves a trailing separator on a folder that does not exist, so
        // the first lookup raises the warning window.
        state.PhotoFolder = (dir / "no-disc" / "").string();
        // Choosing Search Local Only answers the warning that the missing folder raises.
        clickInModal("cmdSearchLocal");
        auto r = photo::ui::LocateImageFor(nullptr, state, dir / "PhotoImages", "BK", "a.jpg", [] {});
        QCOMPARE(r.source, ImageSource::LocalFolder);
        // The file now exists in the default folder too. The second lookup still returns the local
        // copy, because the choice is kept in state.
        fs::create_directories(dir / "no-disc" / "BK");
        test::WriteFile(dir / "no-disc" / "BK" / "a.jpg", "disc");
        // No window this time: one would block the test.
        r = photo::ui::LocateImageFor(nullptr, state, dir / "PhotoImages", "BK", "a.jpg", [] {});
        QCOMPARE(r.source, ImageSource::LocalFolder);
        // Confirms that no warning window was left open by the second lookup.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void runningTheManagerWaitsForItsEndAndAMissingOneIsSilent() {
        test::TestFolder dir;
        const fs::path script = dir / "manager.sh";
        // The script sleeps so the waiting window stays up long enough to be seen. It then writes
        // the value of SORRELBY_HOME into the file "ran".
        test::WriteFile(script, "#!/bin/sh\nsleep 0.3\necho \"$SORRELBY_HOME\" > \"$SORRELBY_HOME/ran\"\n");
        // owner_all includes the execute bit, so the script can be run directly.
        fs::permissions(script, fs::perms::owner_all);
        bool sawWaiting = false;
        QTimer poll;
        // Every 20 ms the timer checks whether a modal window holding lblWaiting is open while
        // RunPhotoManager blocks.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* m = QApplication::activeModalWidget())
                sawWaiting = sawWaiting || m->findChild<QLabel*>(QStringLiteral("lblWaiting"));
        });
        poll.start(20);
        photo::ui::RunPhotoManager(nullptr, dir.path(), QString::fromStdString(script.string()));
        QVERIFY(sawWaiting);
        // echo adds the newline, and the folder path matches because that value was given to the
        // script as SORRELBY_HOME.
        QCOMPARE(test::ReadFile(dir / "ran"), dir.path().string() + "\n");
        QElapsedTimer t;
        t.start();
        // A program path that does not exist must return without leaving a modal window open.
        photo::ui::RunPhotoManager(nullptr, dir.path(), QString::fromStdString((dir / "absent").string()));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Creates the application object and runs every slot. The .moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PhotoWindowsTest)
#include "PhotoWindowsTest.moc"
