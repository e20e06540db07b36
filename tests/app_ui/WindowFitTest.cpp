// Every window of the program opened on a 1024x768 screen (the offscreen platform is given
// that screen by the test's environment): its frame and every button it shows lie on the
// screen, so each can be reached with the mouse.
#include "UiTestSupport.h"
#include "albumtool/AlbumToolWindow.h"
#include "app/ui/AboutWindow.h"
#include "app/ui/CompareInventoriesWindow.h"
#include "app/ui/DatabaseBrowser.h"
#include "app/ui/EntranceWindow.h"
#include "app/ui/FileCommands.h"
#include "app/ui/HelpWindow.h"
#include "app/ui/InventoryEdits.h"
#include "app/ui/NotesWindow.h"
#include "app/ui/PhotoCommands.h"
#include "app/ui/PreferencesWindow.h"
#include "app/ui/SplashWindow.h"
#include "exchange/ui/ExportWindow.h"
#include "photo/PhotoLibrary.h"
#include "photo/ui/CreatePSWindow.h"
#include "photo/ui/PhotoBrowseOnlyWindow.h"
#include "photo/ui/PhotoBrowseWindow.h"
#include "photo/ui/PhotoWarningWindow.h"
#include "photo/ui/PicturesWindow.h"
#include "report/ui/PrintingWindow.h"
#include "report/ui/ReportOutput.h"
#include "report/ui/ReportViewWindow.h"
#include "store/PhotoSeriesBasis.h"
#include "store/PlotEditing.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>

using namespace sorrelby;
namespace fs = std::filesystem;

namespace {

// The screen every window must fit; the test's environment gives the platform this screen.
constexpr QSize kSmallScreen(1024, 768);

// Formats a rectangle for failure messages, for example a 200 by 30 button at 10,5 reads "200x30
// at 10,5".
QString describe(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Walks up from the parent and stops on reaching the window, so the window itself is never tested.
// Returns true at the first QAbstractScrollArea ancestor.
bool insideScrollArea(const QWidget* widget, const QWidget* window) {
    for (const QWidget* p = widget->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    return false;
}

// Saves a picture of a window when SORRELBY_SCREENSHOTS names a folder.
void screenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
    if (!folder.isEmpty()) window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Shows `window` (when not yet shown) and checks that its frame lies on the screen and
// that every button it shows lies whole inside it, not cut by a frame. Buttons inside
// lists and scrolled areas are left out: scrolling reaches them.
void checkFits(QWidget* window, const QString& name) {
    if (!window->isVisible()) window->show();
    // Waiting for exposure lets the platform place the window. processEvents then delivers the
    // layout and geometry events queued by showing it, before any rectangle is read.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    const QRect screen = window->screen()->availableGeometry();
    // Guards the check itself: on any other screen size, a pass below would not show that the
    // window fits 1024x768.
    QCOMPARE(screen.size(), kSmallScreen);
    screenshot(window, name);
    const QRect frame = window->frameGeometry();
    // frameGeometry includes the window decorations, so a title bar pushed past the top edge fails
    // here as well.
    QVERIFY2(screen.contains(frame),
             qPrintable(name + QStringLiteral(": frame ") + describe(frame) + QStringLiteral(" off the screen")));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // isVisibleTo judges visibility relative to the window, so buttons whose own widget or an
        // ancestor below the window is hidden are skipped.
        if (!b->isVisibleTo(window) || insideScrollArea(b, window)) continue;
        // Maps the button's top-left corner into window coordinates so the button's rectangle can
        // be compared with window->rect().
        const QRect at(b->mapTo(window, QPoint(0, 0)), b->size());
        const QString what = name + QStringLiteral(": button \"") + b->text() + QStringLiteral("\" ") + describe(at);
        QVERIFY2(window->rect().contains(at), qPrintable(what + QStringLiteral(" outside the window")));
        // A button can lie inside the window yet still be clipped by an ancestor or covered by
        // another widget. Its visible region then falls short of its full rect.
        QVERIFY2(b->visibleRegion().boundingRect() == b->rect(), qPrintable(what + QStringLiteral(" cut off")));
    }
}

} // namespace

// init builds a fresh fixture before every test function and cleanup drops it after, so no window,
// setting or queued answer carries over.
class WindowFitTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;

    app::ui::MainWindow& w() { return *f->window; }

    void openExample(store::InventoryKind kind) {
        // Copies the example under a fixed name for its kind. After the menu open, a bound working
        // copy shows the open succeeded.
        const bool planar = kind == store::InventoryKind::PlanarIntercept;
        f->openThroughMenu(kind,
                           f->copyExample(planar ? "PIExample.spi" : "PSExample.sps", planar ? "fit.spi" : "fit.sps"));
        QVERIFY(f->state.work.isBound());
    }

    // Runs `drive` on the first window of type T that opens (modally) while `open` runs.
    template <typename T> void whenOpened(const std::function<void()>& open, const std::function<void(T*)>& drive) {
        // A modal window blocks inside `open` until it closes, so it cannot be inspected
        // afterwards. A timer instead polls the top-level widgets from inside the modal loop,
        // retrying every 10 ms. It drives the first visible T, then rejects it if it is a dialog
        // still shown, so `open` can return.
        bool seen = false;
        std::function<void()> poll;
        poll = [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<T*>(top); t && t->isVisible()) {
                    seen = true;
                    drive(t);
                    if (auto* d = qobject_cast<QDialog*>(top); d && d->isVisible()) d->reject();
                    return;
                }
            QTimer::singleShot(10, poll);
        };
        QTimer::singleShot(0, poll);
        open();
        // Fails when `open` returned without a visible T ever being found.
        QVERIFY(seen);
    }

    // A new photo series inventory with a few plots, on one demonstration book or on all.
    qint64 newPhotoInventory(bool singleBook) {
        store::PhotoSeriesBasis basis;
        // For a single book, the first book of the photo library is chosen. Otherwise the default
        // basis is queued, which the chooser treats like the case with none queued.
        if (singleBook) {
            const auto books = photo::PhotoLibrary::open(f->state.values.files.photoFile()).books();
            basis.type = store::PhotoSeriesType::SingleBook;
            basis.bookLabel = books.front().label;
        }
        // Both answers are queued before the command runs: the chooser's basis and the file path
        // the command's dialog asks for.
        f->photoSeriesAnswers.push_back(basis);
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "pick.sps").string()));
        w().action(QStringLiteral("New Photo"))->trigger();
        // Two plots are added straight to the working database, and the window's bindInventory
        // runs afterwards. The first plot's id is returned for the selection window.
        const qint64 plot = store::AddPlot(f->state.work.db());
        store::AddPlot(f->state.work.db());
        w().bindInventory();
        return plot;
    }

private slots:
    void init() {
        f = std::make_unique<test::WindowFixture>();
        // A photo folder that exists and holds nothing: images come from the local folder.
        fs::create_directories(f->home / "disc" / "photoimages");
        f->state.photo.PhotoFolder = (f->home / "disc" / "photoimages").string() + "/";
    }
    void cleanup() { f.reset(); }

    void mainWindowFitsEmptyAndWithEachKind() {
        checkFits(&w(), QStringLiteral("main-empty"));
        openExample(store::InventoryKind::PlanarIntercept);
        checkFits(&w(), QStringLiteral("main-planar"));
        // The second tab is checked as the results page, then the first tab is restored before the
        // photo series example opens.
        w().mainTabs()->setCurrentIndex(1);
        checkFits(&w(), QStringLiteral("main-planar-results"));
        w().mainTabs()->setCurrentIndex(0);
        openExample(store::InventoryKind::PhotoSeries);
        checkFits(&w(), QStringLiteral("main-photo"));
    }

    void startWindowsFit() {
        // These windows live on the stack, so they are destroyed when the test function returns,
        // before cleanup drops the fixture they were given.
        app::ui::SplashWindow splash;
        checkFits(&splash, QStringLiteral("splash"));
        app::ui::EntranceWindow entrance(f->state, w().fileCommands());
        checkFits(&entrance, QStringLiteral("entrance"));
    }

    void auxiliaryWindowsFit() {
        app::ui::AboutWindow about(f->asker);
        checkFits(&about, QStringLiteral("about"));
        app::ui::PreferencesWindow preferences(f->settings, f->state.values.files.lookupFile());
        checkFits(&preferences, QStringLiteral("preferences"));
        app::ui::HelpWindow help(f->home / "help" / "Sorrelby.html");
        checkFits(&help, QStringLiteral("help"));
        exchange::ui::ExportWindow exportWindow(QString::fromStdString(f->dataFolder.string()),
                                                store::InventoryKind::PlanarIntercept);
        checkFits(&exportWindow, QStringLiteral("export"));
        albumtool::AlbumToolWindow manager(f->home.path(), f->settings);
        checkFits(&manager, QStringLiteral("albumtool"));
        app::ui::CompareInventoriesWindow compare(f->state.values.files, f->settings, QString());
        checkFits(&compare, QStringLiteral("compare"));
    }

    void inventoryWindowsFit() {
        openExample(store::InventoryKind::PlanarIntercept);
        w().show();
        app::ui::NotesWindow notes(w().edits(), &w());
        checkFits(&notes, QStringLiteral("notes"));
        // Each window is hidden after its check, so the next one is checked on its own.
        notes.hide();
        w().action(QStringLiteral("mnuViewDB"))->trigger();
        // The database viewer is looked up among the main window's children after the menu action.
        // QVERIFY stops the test if none was made.
        auto* browser = w().findChild<app::ui::DatabaseBrowser*>();
        QVERIFY(browser);
        checkFits(browser, QStringLiteral("database"));
        browser->hide();
        w().action(QStringLiteral("mnuInputs"))->trigger();
        // The report viewer comes from the main window's report output once the mnuInputs action
        // has run.
        auto* viewer = w().reportOutput().viewer().window();
        QVERIFY(viewer);
        checkFits(viewer, QStringLiteral("report"));
        viewer->hide();
        report::ui::PrintingWindow printing(w().reportOutput().printContext(), &w());
        checkFits(&printing, QStringLiteral("printing"));
    }

    void photoWindowsFit() {
        const auto books = photo::PhotoLibrary::open(f->state.values.files.photoFile()).books();
        // More than one book is required, so the create window is checked with several books to
        // choose from.
        QVERIFY(books.size() > 1);
        photo::ui::CreatePSWindow create(books, QString());
        checkFits(&create, QStringLiteral("create-ps"));
        photo::ui::PhotoWarningWindow warning("/media/cdrom/photoimages/");
        checkFits(&warning, QStringLiteral("photo-warning"));
        photo::ui::PicturesWindow pictures;
        checkFits(&pictures, QStringLiteral("pictures"));
        photo::ui::PhotoBrowseOnlyWindow browse(w().photoCommands().context());
        checkFits(&browse, QStringLiteral("browse"));
    }

    // Runs the selection test twice: once with the new inventory on all books, once on a single
    // book.
    void selectionWindowFitsWithAndWithoutDetails_data() {
        QTest::addColumn<bool>("singleBook");
        QTest::newRow("multiple books") << false;
        QTest::newRow("single book") << true;
    }
    void selectionWindowFitsWithAndWithoutDetails() {
        QFETCH(bool, singleBook);
        w().show();
        const qint64 plot = newPhotoInventory(singleBook);
        const QString name = singleBook ? QStringLiteral("selection-single") : QStringLiteral("selection-multiple");
        whenOpened<photo::ui::PhotoBrowseWindow>([&] { w().photoCommands().selectPhotos(plot); },
                                                 [&](photo::ui::PhotoBrowseWindow* s) {
                                                     auto* more = s->findChild<QPushButton*>("cmdDetails");
                                                     // If the details start closed, they are opened
                                                     // first. The three checks then see the window with
                                                     // details, after one click, and after a second
                                                     // click, under the names name, name-less and
                                                     // name-again.
                                                     if (!s->detailsShown()) more->click();
                                                     checkFits(s, name);
                                                     more->click();
                                                     checkFits(s, name + QStringLiteral("-less"));
                                                     more->click();
                                                     checkFits(s, name + QStringLiteral("-again"));
                                                 });
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init before and
// cleanup after each.
QTEST_MAIN(WindowFitTest)
#include "WindowFitTest.moc"
