// The photo windows driven offscreen: the selection window over a plot, the picture
// window, the browse-only window, and a photo series inventory from new file to report.
#include "UiTestSupport.h"
#include "app/ui/CalcCommands.h"
#include "app/ui/EntranceWindow.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/EntryTab.h"
#include "app/ui/GridTableModel.h"
#include "app/ui/PhotoCommands.h"
#include "app/ui/PhotoLabelDelegate.h"
#include "app/ui/ResultsTab.h"
#include "photo/BookInstaller.h"
#include "photo/PhotoFolder.h"
#include "photo/ui/ImageView.h"
#include "photo/ui/PhotoBrowseOnlyWindow.h"
#include "photo/ui/PhotoBrowseWindow.h"
#include "photo/ui/PicturesWindow.h"
#include "photo/ui/PreviewPanel.h"
#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "store/PhotoLibraryTables.h"
#include "store/PhotoSeriesBasis.h"
#include "store/PlotEditing.h"
#include "store/PlotPhotoValues.h"
#include "store/Schema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <functional>

using namespace sorrelby;
using photo::ui::PhotoBrowseWindow;
namespace fs = std::filesystem;

namespace {

// Image names are built from the label, such as "p1.jpg" and "p1-data.png". The fine total sums
// classes 0 to 2 and the overall total adds classes 3 to 6, skipping empty and negative values.
// For p2 that gives 0.5 + 0.25 = 0.75 fine and 0.75 + 2 + 1 = 3.75 in all.
photo::Photo photoRow(const std::string& book, const std::string& label, std::array<std::optional<double>, 7> tpa,
                      std::optional<double> duff, std::optional<double> fuelbed) {
    photo::Photo p;
    p.bookLabel = book;
    p.groupLabel = "Group " + book;
    p.photoLabel = label;
    p.photoPic = label + ".jpg";
    p.dataPic = label + "-data.png";
    p.tonsPerAcre = tpa;
    double fine = 0, all = 0;
    for (std::size_t i = 0; i < 7; ++i)
        if (tpa[i] && *tpa[i] >= 0) (i < 3 ? fine : all) += *tpa[i];
    p.oto3FL = fine;
    p.totalFL = fine + all;
    p.averageDuffDepthInches = duff;
    p.averageFuelbedDepthInches = fuelbed;
    p.vegType = "Mixed conifer";
    p.activity = "natural";
    return p;
}

// The diagonal line keeps the image from being a single flat colour. The format follows the file's
// extension.
void writeImage(const fs::path& file, int w, int h, QColor colour) {
    fs::create_directories(file.parent_path());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.drawLine(0, 0, w, h);
    p.end();
    // QVERIFY in a void helper returns only from the helper when it fails, so the caller goes on.
    QVERIFY(image.save(QString::fromStdString(file.string())));
}

// A program folder with two books: "SB1" (breaks 9, 20, 0) and "B2" (no breaks).
// Photos of SB1: p1 full, p2 with not-available values, p3 with no image at all, p4 with
// no data plate file. The photo folder is an empty folder that can be read, so images
// come from the local folder without a warning.
struct PhotoFixture : test::WindowFixture {
    // Every photo of both books in insertion order, SB1 first, kept for cases that look images up
    // directly.
    std::vector<photo::Photo> photos;
    PhotoFixture() {
        const fs::path db = state.values.files.photoFile();
        // Removed first so that the create below starts from an empty file.
        fs::remove(db);
        {
            auto photoDb = store::Database::open(db, store::OpenMode::Create);
            store::createPhotoSchema(photoDb);
            // Fields in order: id, label, description, then the three breaks.
            photo::Book sb1{0, "SB1", "First test book", {9.0, 20.0, 0.0}};
            photo::Book b2{0, "B2", "Second test book", {0.0, 0.0, 0.0}};
            std::vector<photo::Photo> first = {
                photoRow("SB1", "p1", {0.123, 0.456, 1.789, 2.0051, 3.0, 4.0, 0}, 1.234, 5.678),
                photoRow("SB1", "p2", {0.5, -1, 0.25, 2, -1, 1, 0}, -1, 3.0),
                photoRow("SB1", "p3", {1, 1, 1, 1, 1, 1, 0}, 1, 1),
                photoRow("SB1", "p4", {2, 2, 2, 2, 2, 2, 0}, 2, 2),
            };
            std::vector<photo::Photo> second = {photoRow("B2", "q1", {0.1, 0.2, 0.3, 1, 2, 3, 4}, 0.5, 2.5)};
            store::InsertBookRows(photoDb, sb1, first);
            store::InsertBookRows(photoDb, b2, second);
            photos = first;
            photos.insert(photos.end(), second.begin(), second.end());
        }
        const fs::path images = home / "PhotoImages";
        for (const auto& p : photos) {
            // p3 gets no files at all. The next line skips only p4's data plate.
            if (p.photoLabel == "p3") continue;
            writeImage(images / p.bookLabel / p.photoPic, 1024, 768, QColor(90, 120, 60));
            if (p.photoLabel != "p4") writeImage(images / p.bookLabel / p.dataPic, 800, 1000, Qt::white);
        }
        fs::create_directories(home / "disc" / "photoimages");
        // Ends in a separator, the form ReadPhotoFolder gives.
        state.photo.PhotoFolder = (home / "disc" / "photoimages").string() + "/";
    }

    // A new photo series inventory on one book (or several) with `plots` plots.
    std::vector<qint64> newInventory(store::PhotoSeriesType type, int plots) {
        // Multiple-book bases leave the book label and breaks at their defaults.
        store::PhotoSeriesBasis basis;
        basis.type = type;
        if (type == store::PhotoSeriesType::SingleBook) {
            basis.bookLabel = "SB1";
            basis.breakInches = {9.0, 20.0, 0.0};
        }
        // Both answers are queued before the action fires: the photo series basis first, then the
        // file name for the save dialog.
        photoSeriesAnswers.push_back(basis);
        files.answers.push_back(QString::fromStdString((dataFolder / "pick.sps").string()));
        window->action(QStringLiteral("New Photo"))->trigger();
        std::vector<qint64> ids;
        for (int i = 0; i < plots; ++i) ids.push_back(store::AddPlot(state.work.db()));
        // bindInventory is called after the plots are added straight into the working database.
        window->bindInventory();
        return ids;
    }

    app::ui::PhotoCommands& commands() { return window->photoCommands(); }

    // Opens the selection window for a plot and runs `drive` on it while it is up.
    void withSelection(qint64 plot, const std::function<void(PhotoBrowseWindow&)>& drive) {
        // drive is queued with a zero timer so it runs once the selection window's event loop is
        // going. If drive leaves the window open, it is rejected so that selectPhotos can return.
        auto connection =
            QObject::connect(&commands(), &app::ui::PhotoCommands::selectionWindowOpened, [&](QWidget* w) {
                // With w as the timer's context, the call is dropped if the window is destroyed
                // first.
                QTimer::singleShot(0, w, [w, &drive] {
                    auto* sel = static_cast<PhotoBrowseWindow*>(w);
                    drive(*sel);
                    if (sel->isVisible()) sel->reject();
                });
            });
        commands().selectPhotos(plot);
        // Disconnected at once, because drive refers to the caller's lambda and must not run at a
        // later opening.
        QObject::disconnect(connection);
    }

    // Every field of a plot row as the engine holds it.
    std::vector<store::Value> plotRow(qint64 id) {
        // Every column of the row in table order. The result is empty when no row has the id.
        auto st = state.work.db().prepare("SELECT * FROM Plot WHERE ID = ?");
        st.bind(1, static_cast<std::int64_t>(id));
        std::vector<store::Value> out;
        if (st.step())
            for (int c = 0; c < st.columnCount(); ++c) out.push_back(st.getValue(c));
        return out;
    }
    store::PlotPhotoValues values(qint64 id) { return *store::ReadPlotPhotoValues(state.work.db(), id); }
    // Every stored value of every table of the working copy, to compare it byte for byte.
    std::string dump() {
        store::Database& db = state.work.db();
        std::vector<std::string> tables;
        auto names = db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.step()) tables.push_back(names.getText(0));
        std::string out;
        for (const std::string& t : tables) {
            out += t + "\n";
            // The table name is quoted as an identifier.
            auto st = db.prepare("SELECT * FROM \"" + t + "\" ORDER BY rowid");
            while (st.step()) {
                for (int c = 0; c < st.columnCount(); ++c) out += (st.isNull(c) ? "~" : st.getText(c)) + "|";
                out += "\n";
            }
        }
        return out;
    }
    // The number of commands on the undo stack, which is what the Edit menu's steps count.
    int undoSteps() { return window->undoStack()->count(); }
};

// A cell that has no item reads as an empty string.
QString cell(QTableWidget* grid, int row, int column) {
    auto* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Looks for the label in column 2 and gives -1 when no row has it.
int rowOf(QTableView* view, const QString& photoLabel) {
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 2).data().toString() == photoLabel) return r;
    return -1;
}

void choosePhoto(PhotoBrowseWindow& w, const QString& label) {
    // Sets the current index on column 0 of the label's row.
    w.grdPhoto()->setCurrentIndex(w.grdPhoto()->model()->index(rowOf(w.grdPhoto(), label), 0));
}

} // namespace

class PhotoBrowseTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PhotoFixture> f;

private slots:
    // Each case gets a fresh fixture, and cleanup destroys it.
    void init() { f = std::make_unique<PhotoFixture>(); }
    void cleanup() { f.reset(); }

    // A known plot is written and results are computed before capture, so the row can be compared
    // exactly after Reset and after Close.
    void boxesWriteThePlotAndCancelPutsItBackExactly() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        store::PlotPhotoValues before;
        // 1/3 has no short decimal form, so only an exact write-back keeps it equal.
        before.tonsPerAcre = {0.7, 0.8, std::nullopt, 1.0 / 3.0, 0, 0, 0};
        before.duffDepthAvgInches = 0.25;
        before.bookLabel = "SB1";
        before.photoLabel = "old1/old2";
        store::WritePlotPhotoValues(f->state.work.db(), plots[0], before);
        f->window->action(QStringLiteral("mnuCalc"))->trigger(); // results up to date
        const auto original = f->plotRow(plots[0]);

        bool ran = false;
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            ran = true;
            QCOMPARE(w.windowTitle(), QStringLiteral("Photo Series - Single Book: SB1"));
            QCOMPARE(w.lblPlot()->text(), QStringLiteral("Plot: 1"));
            QVERIFY(!w.cboBook()->isVisibleTo(&w));
            QCOMPARE(w.grdPhoto()->model()->rowCount(), 4);
            QCOMPARE(w.cmdDetails()->text(), QStringLiteral("<< &Less Information"));
            auto* sheet = w.grdSelect();
            QStringList headers;
            for (int c = 0; c < sheet->columnCount(); ++c) headers << sheet->horizontalHeaderItem(c)->text();
            QCOMPARE(headers, (QStringList{"Atrrib", "Value", "Sel", "Plot", "Book", "Photo"}));
            QVERIFY(sheet->item(0, 3)->font().bold());
            // 14 rows for SB1's breaks 9, 20 and 0, the same count PhotoSelection gives for those
            // breaks.
            QCOMPARE(sheet->rowCount(), 14);
            // Depths stay disabled until the fine or the large box is checked.
            QVERIFY(!w.chkDepths()->isEnabled());

            // Each box click writes to the plot at once, not only on Accept.
            w.chk0to2_9()->click();
            QCOMPARE(f->values(plots[0]).tonsPerAcre[2], 1.789);
            QVERIFY(w.chkDepths()->isEnabled());
            w.chk3Plus()->click();
            QCOMPARE(f->values(plots[0]).tonsPerAcre[3], 2.0051); // full precision, not the sheet's 2.01
            w.chkDepths()->click();
            QCOMPARE(f->values(plots[0]).duffDepthAvgInches, 1.234);
            // ">" in the Sel column marks a taken value, and the Plot column shows two decimals.
            QCOMPARE(cell(sheet, 0, 2), QStringLiteral(">"));
            QCOMPARE(cell(sheet, 0, 3), QStringLiteral("1.23"));
            // 0.123 + 0.456 + 1.789 = 2.368, shown as 2.37.
            QCOMPARE(cell(sheet, 11, 3), QStringLiteral("2.37")); // fine total
            // Reset: everything as captured, every box cleared.
            w.chkReset()->click();
            // Reset puts back every column of the row.
            QCOMPARE(f->plotRow(plots[0]), original);
            QCOMPARE(w.chk0to2_9()->checkState(), Qt::Unchecked);
            QVERIFY(!w.chkDepths()->isEnabled());
            w.cmdSelectAll()->click();
            QCOMPARE(f->values(plots[0]).tonsPerAcre[0], 0.123);
            // Close cancels, so the captured row and the up-to-date results come back.
            w.cmdClose()->click();
        });
        QVERIFY(ran);
        QCOMPARE(f->plotRow(plots[0]), original);
        QVERIFY(!f->state.session.resultsStale());
    }

    void theBoxesWriteThroughTheSessionAndCancelLeavesTheWorkingCopyAsItWas() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 2);
        // A label longer than a label field holds (as a file from elsewhere may have it)
        // comes back whole: putting back writes the row as it was, not the values cut to fit.
        const std::string longLabel(store::kPlotPhotoLabelSize + 10, 'x');
        // Set straight in SQL, beyond the label's size limit.
        f->state.work.db().exec("UPDATE Plot SET PhotoLabel = '" + longLabel +
                                "', TPABrk1 = 7 WHERE ID = " + std::to_string(plots[0]));
        f->window->action(QStringLiteral("mnuCalc"))->trigger(); // results up to date
        QVERIFY(!f->state.session.resultsStale());
        const std::string original = f->dump();
        const int steps = f->undoSteps();
        // Watches the plot grid's model for the changes a session write sends.
        QSignalSpy gridRows(f->window->entryTab()->plotModel(), &QAbstractItemModel::dataChanged);

        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            w.chk0to2_9()->click();
            // A write of the session: the grid follows it and the results are stale.
            QVERIFY(!gridRows.isEmpty());
            QVERIFY(f->state.session.resultsStale());
            // The Calc action is enabled while the results are stale.
            QVERIFY(f->window->action(QStringLiteral("Calc"))->isEnabled());
            w.chkReset()->click();
            // Reset restores the whole working copy, result tables included, and the results count
            // as up to date again.
            QCOMPARE(f->dump(), original);
            QVERIFY(!f->state.session.resultsStale());
            w.cmdSelectAll()->click();
            QVERIFY(f->dump() != original);
            w.cmdClose()->click();
        });
        // After Select All and Close, the working copy is again equal to the capture.
        QCOMPARE(f->dump(), original);
        QCOMPARE(f->values(plots[0]).photoLabel, std::optional<std::string>(longLabel));
        QVERIFY(!f->state.session.resultsStale());
        QVERIFY(!f->window->action(QStringLiteral("Calc"))->isEnabled());
        // A cancelled selection is no step of the Edit menu.
        QCOMPARE(f->undoSteps(), steps);
    }

    // Fine values come from p1 and large values and depths from p4, giving the label "p1/p4".
    void acceptWritesTheLabelsOfEachGroupAndMarksResultsStale() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        f->window->action(QStringLiteral("mnuCalc"))->trigger(); // results up to date
        const std::string original = f->dump();
        const int steps = f->undoSteps();
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            w.chk0to2_9()->click();
            choosePhoto(w, "p4");
            // Checked boxes gray when another photo is shown; checking again copies from it.
            QCOMPARE(w.chk0to2_9()->checkState(), Qt::PartiallyChecked);
            // Graying copied nothing, so class 0 still holds p1's 0.123.
            QCOMPARE(f->values(plots[0]).tonsPerAcre[0], 0.123);
            w.chk3Plus()->click();
            w.chkDepths()->click();
            w.cmdAccept()->click();
        });
        const auto v = f->values(plots[0]);
        QCOMPARE(v.photoLabel, std::optional<std::string>("p1/p4"));
        QCOMPARE(v.bookLabel, std::optional<std::string>("SB1"));
        QCOMPARE(v.sources[0].photo, std::optional<std::string>("p1"));
        QCOMPARE(v.sources[5].photo, std::optional<std::string>("p4"));
        QCOMPARE(v.sources[store::kDuffLabelIndex].photo, std::optional<std::string>("p4"));
        // p4's loadings are all 2.
        QCOMPARE(v.tonsPerAcre[4], 2.0);
        QVERIFY(f->state.session.resultsStale());
        // One step of the Edit menu takes the photos back, and makes them again.
        QCOMPARE(f->undoSteps(), steps + 1);
        auto* undo = f->window->action(QStringLiteral("mnuUndo"));
        // The undo text names the plot's number.
        QCOMPARE(undo->text(), QStringLiteral("Undo Photos of Plot 1"));
        undo->trigger();
        QCOMPARE(f->values(plots[0]).photoLabel, std::optional<std::string>());
        QCOMPARE(f->values(plots[0]).tonsPerAcre[4], std::optional<double>());
        // One undo puts the working copy back to its state before the selection window opened.
        QCOMPARE(f->dump(), original);
        f->window->action(QStringLiteral("mnuRedo"))->trigger();
        // Redo gives back exactly the accepted values.
        QCOMPARE(f->values(plots[0]), v);
        // The plot grid shows the new label.
        auto* model = f->window->entryTab()->plotModel();
        QCOMPARE(model->index(0, model->column(store::PlotField::PhotoLabel)).data().toString(),
                 QStringLiteral("p1/p4"));
    }

    void collapsedAcceptTakesEverythingFromThePhotoAndTheTitleBarCloseCancels() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 2);
        const auto original = f->plotRow(plots[1]);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            // The Details button toggles the panel and its own text.
            w.cmdDetails()->click();
            QCOMPARE(w.cmdDetails()->text(), QStringLiteral("&More Information >>"));
            QVERIFY(!w.freDetails()->isVisible());
            choosePhoto(w, "p1");
            w.cmdAccept()->click();
        });
        QCOMPARE(f->values(plots[0]).photoLabel, std::optional<std::string>("p1"));
        // Only a photo was chosen and Accept pressed, yet p1's fuel bed depth 5.678 was stored, so
        // the collapsed Accept took every value.
        QCOMPARE(f->values(plots[0]).fuelBedDepthAvgInches, 5.678);
        // The details stay collapsed at the next opening; closing by the title bar cancels.
        f->withSelection(plots[1], [&](PhotoBrowseWindow& w) {
            // isVisibleTo is used because the window's own visibility does not show whether the
            // panel is collapsed.
            QVERIFY(!w.freDetails()->isVisibleTo(&w));
            w.cmdSelectAll()->click();
            QVERIFY(f->plotRow(plots[1]) != original);
            // close() stands for the title bar, and it puts the row back.
            w.close();
        });
        QCOMPARE(f->plotRow(plots[1]), original);
    }

    // With several books the combo lists "All Books" first, then "label, description". All five
    // photos show until B2 is chosen, which shows only q1. q1's large loadings 1 + 2 + 3 + 4 = 10
    // go to class 3, and class 5 is 0.
    void severalBooksSumTheLargeClassesIntoClass4() {
        const auto plots = f->newInventory(store::PhotoSeriesType::MultipleBooks, 1);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Photo Series - Multiple Book"));
            QVERIFY(w.cboBook()->isVisibleTo(&w));
            QCOMPARE(w.cboBook()->itemText(0), QStringLiteral("All Books"));
            QCOMPARE(w.cboBook()->itemText(2), QStringLiteral("B2, Second test book"));
            QCOMPARE(w.grdPhoto()->model()->rowCount(), 5);
            w.cboBook()->setCurrentIndex(2);
            QCOMPARE(w.grdPhoto()->model()->rowCount(), 1);
            w.chk3Plus()->click();
            const auto v = f->values(plots[0]);
            QCOMPARE(v.tonsPerAcre[3], 10.0);
            QCOMPARE(v.tonsPerAcre[5], 0.0);
            QCOMPARE(w.grdSelect()->rowCount(), 12);
            QCOMPARE(cell(w.grdSelect(), 10, 2), QStringLiteral(">"));
            QCOMPARE(cell(w.grdSelect(), 10, 3), QStringLiteral("10.00"));
            QCOMPARE(cell(w.grdSelect(), 8, 2), QString());
            w.cmdAccept()->click();
        });
        // Only the large group was taken, and it came from B2, so the book label is B2 alone.
        QCOMPARE(f->values(plots[0]).bookLabel, std::optional<std::string>("B2"));
    }

    // p2's -1 values show as "n/a" and are stored empty. The fine total 0.5 + 0.25 = 0.75 uses
    // only the values that exist.
    void notAvailableValuesShowAsNaAndAreStoredEmpty() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            choosePhoto(w, "p2");
            QCOMPARE(cell(w.grdSelect(), 0, 1), QStringLiteral("n/a"));
            QCOMPARE(cell(w.grdSelect(), 6, 1), QStringLiteral("n/a"));
            QCOMPARE(cell(w.grdSelect(), 3, 0), QStringLiteral("Activity Type:"));
            w.cmdSelectAll()->click();
            const auto v = f->values(plots[0]);
            QVERIFY(!v.duffDepthAvgInches);
            QVERIFY(!v.tonsPerAcre[1]);
            QCOMPARE(cell(w.grdSelect(), 11, 3), QStringLiteral("0.75"));
            w.cmdAccept()->click();
        });
        // IS NULL yields 1 when the column is empty.
        QCOMPARE(*f->state.work.db().scalar("SELECT DuffDepthAvg IS NULL FROM Plot"), store::Value(std::int64_t{1}));
    }

    // The preview image loads after a delay, hence the polling check. p3 has neither image nor
    // data plate, so the notice shows while its sheet still fills.
    void aPhotoWithoutImagesShowsTheNoticeAndItsSheet() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            w.preview()->chkPreview()->setChecked(true);
            auto* picture = w.preview()->picture();
            QTRY_VERIFY(picture->hasImage());
            choosePhoto(w, "p3");
            QVERIFY(!picture->hasImage());
            QVERIFY(picture->noticeLabel()->isVisible());
            QVERIFY(picture->noticeLabel()->text().startsWith(QStringLiteral("No Picture Available in:\n")));
            QCOMPARE(cell(w.grdSelect(), 5, 1), QStringLiteral("1.00"));
        });
    }

    // Down moves from p1 to p2, shown by 0.50, p2's first loading. Space checks the fine box and
    // copies 0.5, and Return in the list accepts.
    void theKeyboardAloneTakesAPhoto() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            QTRY_VERIFY(w.grdPhoto()->hasFocus());
            QTest::keyClick(w.grdPhoto(), Qt::Key_Down);
            QCOMPARE(cell(w.grdSelect(), 5, 1), QStringLiteral("0.50")); // the sheet follows: p2
            w.chk0to2_9()->setFocus();
            QTest::keyClick(w.chk0to2_9(), Qt::Key_Space);
            QCOMPARE(w.chk0to2_9()->checkState(), Qt::Checked);
            QCOMPARE(f->values(plots[0]).tonsPerAcre[0], 0.5);
            QTest::keyClick(w.grdPhoto(), Qt::Key_Return);
        });
        QCOMPARE(f->values(plots[0]).photoLabel, std::optional<std::string>("p2"));

        // The second opening starts on p2, and Down moves to p3, whose Select All values are then
        // copied. Escape cancels, so class 0 keeps p2's 0.5.
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            QTest::keyClick(w.grdPhoto(), Qt::Key_Down);
            w.cmdSelectAll()->click();
            QTest::keyClick(w.grdPhoto(), Qt::Key_Escape);
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(f->values(plots[0]).tonsPerAcre[0], 0.5);
    }

    // A plot with no photo opens on row 0 with preview off. Alt+0 checks the fine box, and focus
    // returns to the list. The next opening starts on the accepted photo p2, and the preview
    // setting is kept.
    void theSelectionOpensOnThePlotsPhotoKeepsPreviewAndGivesTheListBackTheKeys() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            QCOMPARE(w.grdPhoto()->currentIndex().row(), 0);
            QVERIFY(!w.preview()->chkPreview()->isChecked());
            QCOMPARE(w.cmdDetails()->text(), QStringLiteral("<< &Less Information"));
            QTRY_VERIFY(w.grdPhoto()->hasFocus());
            QTest::keyClick(w.grdPhoto(), Qt::Key_Down);
            QTest::keyClick(w.grdPhoto(), Qt::Key_0, Qt::AltModifier);
            QTRY_COMPARE(w.chk0to2_9()->checkState(), Qt::Checked);
            // The arrows go on through the photos after a value was taken.
            QTRY_VERIFY(w.grdPhoto()->hasFocus());
            w.preview()->chkPreview()->setChecked(true);
            QTest::keyClick(w.grdPhoto(), Qt::Key_Return);
        });
        QCOMPARE(f->values(plots[0]).photoLabel, std::optional<std::string>("p2"));
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            QCOMPARE(w.grdPhoto()->currentIndex().row(), rowOf(w.grdPhoto(), QStringLiteral("p2")));
            QVERIFY(w.preview()->chkPreview()->isChecked());
        });
    }

    // Ctrl+Shift+N starts a photo series inventory with focus on the area location field. Alt+P
    // goes to the plot grid, and Insert adds five plots. F4 opens the selection on the current
    // row, F9 calculates and F6 shows the results tab.
    void aPhotoSeriesInventoryFromNewToResultsByKeyboardAlone() {
        f->window->show();
        QVERIFY(QTest::qWaitForWindowActive(f->window.get()));
        // The offscreen platform gives no window the activation back when a modal one
        // closes, as a window manager does: the test does it.
        auto key = [this](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            if (!QApplication::activeWindow()) f->window->activateWindow();
            QTRY_VERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), k, m);
        };
        store::PhotoSeriesBasis basis;
        basis.type = store::PhotoSeriesType::SingleBook;
        basis.bookLabel = "SB1";
        basis.breakInches = {9.0, 20.0, 0.0};
        f->photoSeriesAnswers.push_back(basis);
        f->files.answers.push_back(QString::fromStdString((f->dataFolder / "walk.sps").string()));
        // The basis and the file name were queued above, so the dialogs answer without input.
        key(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtAreaLocation"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Walk"));
        key(Qt::Key_P, Qt::AltModifier);
        auto* grid = f->window->entryTab()->plotView();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(grid));
        for (int i = 0; i < 5; ++i) key(Qt::Key_Insert);
        auto* model = f->window->entryTab()->plotModel();
        QCOMPARE(model->rowCount(), 5);
        key(Qt::Key_Home, Qt::ControlModifier);
        // Plot i takes the (i mod 4)-th photo: the arrows from the first, Alt+A for every
        // value, Enter to accept.
        int downs = 0;
        // In each selection window the list gets focus, Down is pressed downs times, Alt+A takes
        // every value and Return accepts.
        auto connection =
            QObject::connect(&f->commands(), &app::ui::PhotoCommands::selectionWindowOpened, [&](QWidget* opened) {
                // downs is read when the timer fires, so each plot uses the value set just before
                // its F4.
                QTimer::singleShot(0, opened, [&downs, opened] {
                    auto* w = static_cast<PhotoBrowseWindow*>(opened);
                    QTRY_VERIFY(w->grdPhoto()->hasFocus());
                    for (int d = 0; d < downs; ++d) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
                    QTRY_COMPARE(w->chk3Plus()->checkState(), Qt::Checked);
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                });
            });
        for (int i = 0; i < 5; ++i) {
            // downs of 0, 1, 2, 3, 0 give plots photos p1, p2, p3, p4, p1.
            downs = i % 4;
            QCOMPARE(grid->currentIndex().row(), i);
            key(Qt::Key_F4);
            // The window is opened and accepted through queued events, so the label is polled for.
            QTRY_VERIFY(f->values(model->rowId(i)).photoLabel.has_value());
            // Moves the grid to the next plot for the next pass.
            key(Qt::Key_Down);
        }
        QObject::disconnect(connection);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f->values(model->rowId(i)).photoLabel,
                     std::optional<std::string>("p" + std::to_string(i % 4 + 1)));
        key(Qt::Key_F9);
        QVERIFY(!f->state.session.resultsStale());
        QVERIFY(f->window->statusLine()->text().startsWith(QStringLiteral("Calculation finished")));
        key(Qt::Key_F6);
        QCOMPARE(f->window->mainTabs()->currentWidget(), static_cast<QWidget*>(f->window->resultsTab()));
        // Photo series loadings have no sound and rotten split: that chart is not offered.
        QVERIFY(f->window->resultsTab()->charts()->chtLargeSplit()->isHidden());
        QVERIFY(!f->window->resultsTab()->charts()->chtLarge()->isHidden());
        // Site mean of the first class over p1, p2, p3, p4, p1: hand sums of the book's values.
        const double site = std::get<double>(*f->state.work.db().scalar("SELECT TPABrk1 FROM InventoryArea"));
        QVERIFY(std::abs(site - (0.123 + 0.5 + 1 + 2 + 0.123) / 5) < 1e-9);
    }

    // Without a PhotoDir setting and without a mounted disc, the folder is the program's own
    // PhotoImages. Images are then found there as the photo folder itself, with no warning.
    void aFreshInstallFindsItsImagesWithoutTheWarning() {
        f->settings.remove(app::settings::PhotoDir);
        f->window->readPhotoFolder();
        // A mounted disc would be chosen ahead of the program folder.
        if (!photo::FirstOpticalRoot(photo::ReadMountTable()).empty()) QSKIP("an optical disc is mounted here");
        QCOMPARE(fs::path(f->state.photo.PhotoFolder), f->home / "PhotoImages" / "");
        int warned = 0;
        f->commands().context().warn = [&warned](QWidget*) {
            ++warned;
            return photo::WarningChoice::SearchLocalOnly;
        };
        // No parent widget is given for a warning.
        const photo::LocatedImage found = f->commands().context().locate(nullptr, f->photos[0], f->photos[0].photoPic);
        QCOMPARE(warned, 0);
        QVERIFY(found.path);
        QCOMPARE(found.source, photo::ImageSource::PhotoFolder);
    }

    // The button drawn in row 1's photo label cell opens plot 2, and a double click on row 0's
    // plot number opens plot 1.
    void theCellButtonAndADoubleClickOpenTheSelection() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 2);
        f->window->show();
        auto* grid = f->window->entryTab()->plotView();
        auto* model = f->window->entryTab()->plotModel();
        const int photoColumn = model->column(store::PlotField::PhotoLabel);
        int opened = 0;
        qint64 lastPlot = -1;
        auto c = QObject::connect(&f->commands(), &app::ui::PhotoCommands::selectionWindowOpened, [&](QWidget* w) {
            ++opened;
            // The plot is told apart by the label text the window shows.
            lastPlot = static_cast<PhotoBrowseWindow*>(w)->lblPlot()->text() == QStringLiteral("Plot: 2") ? plots[1]
                                                                                                          : plots[0];
            // The reject is queued so this handler returns before the window closes.
            QTimer::singleShot(0, w, [w] { static_cast<PhotoBrowseWindow*>(w)->reject(); });
        });
        const QRect cellRect = grid->visualRect(model->index(1, photoColumn));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          app::ui::PhotoLabelDelegate::buttonRect(cellRect).center());
        QTRY_COMPARE(opened, 1);
        QCOMPARE(lastPlot, plots[1]);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(model->index(0, model->column(store::PlotField::PlotNumber))).center());
        QTRY_COMPARE(opened, 2);
        QCOMPARE(lastPlot, plots[0]);
        QObject::disconnect(c);
    }

    void aBookThatIsNotInstalledIsToldAndNothingOpens() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        // The inventory now names a book that the photo library does not have.
        f->state.work.db().exec("UPDATE InventoryArea SET BookLabel = 'Gone'");
        int opened = 0;
        auto c = QObject::connect(&f->commands(), &app::ui::PhotoCommands::selectionWindowOpened,
                                  [&](QWidget*) { ++opened; });
        f->commands().selectPhotos(plots[0]);
        QObject::disconnect(c);
        QCOMPARE(opened, 0);
        QCOMPARE(f->asker.boxes.back().text,
                 QStringLiteral("The book: Gone is not installed.\nNot able to display a photo series list"));
    }

    // p4 has a photo but no data plate file. The checks are queued before the View click because
    // the pictures window blocks inside click() until closed.
    void viewShowsThePhotoAndTheNoticeForAMissingDataPlate() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 1);
        f->withSelection(plots[0], [&](PhotoBrowseWindow& w) {
            choosePhoto(w, "p4");
            auto* pictures = w.pictures();
            QTimer::singleShot(0, pictures, [pictures] {
                QCOMPARE(pictures->windowTitle(), QStringLiteral("View Photos & Data"));
                QCOMPARE(pictures->tabPics()->currentIndex(), 0);
                QCOMPARE(pictures->lblFile()->text(), QStringLiteral("p4"));
                QElapsedTimer shown;
                shown.start();
                QTRY_VERIFY(pictures->picPhoto()->hasImage());
                // Logs how long the photo took to appear.
                qInfo("photo shown after %lld ms", static_cast<long long>(shown.elapsed()));
                // The photo keeps the size it was written at.
                QCOMPARE(pictures->picPhoto()->imageSize(), QSize(1024, 768));
                pictures->tabPics()->setCurrentIndex(1);
                QVERIFY(!pictures->picData()->hasImage());
                QVERIFY(pictures->picData()->noticeLabel()->text().startsWith(QStringLiteral("No Picture Available")));
                pictures->accept();
            });
            w.cmdView()->click();
            QVERIFY(!pictures->isVisible());
        });
    }

    // Opened from the Data menu with no inventory. The combo holds "All Books" and the two books,
    // and five photos show. For B2 the total of 3"+ is q1's 1 + 2 + 3 + 4 = 10.00.
    void theBrowseOnlyWindowListsBooksAndOpensEmptyWithoutThem() {
        int opened = 0;
        auto c = QObject::connect(&f->commands(), &app::ui::PhotoCommands::browseWindowOpened, [&](QWidget* w) {
            ++opened;
            QTimer::singleShot(0, w, [w] {
                auto* b = static_cast<photo::ui::PhotoBrowseOnlyWindow*>(w);
                // The custom deleter rejects the window when the scope ends, so a check that fails
                // and returns early still closes it.
                const std::unique_ptr<QDialog, void (*)(QDialog*)> closeAtEnd(b, [](QDialog* d) { d->reject(); });
                QCOMPARE(b->windowTitle(), QStringLiteral("Photo Series Browse"));
                QCOMPARE(b->cboBook()->count(), 3);
                QCOMPARE(b->grdPhoto()->model()->rowCount(), 5);
                QCOMPARE(b->grdSelect()->columnCount(), 2);
                QCOMPARE(cell(b->grdSelect(), 3, 0), QStringLiteral("Activity:"));
                b->cboBook()->setCurrentIndex(2);
                QCOMPARE(b->grdPhoto()->model()->rowCount(), 1);
                QCOMPARE(cell(b->grdSelect(), 8, 1), QStringLiteral("1.00"));
                QCOMPARE(cell(b->grdSelect(), 10, 1), QStringLiteral("10.00")); // Total 3"+
                b->cmdClose()->click();
            });
        });
        // From the Data menu with no inventory open.
        f->window->action(QStringLiteral("mnuBrowsePhoto"))->trigger();
        QCOMPARE(opened, 1);

        // No books: told, and the window opens empty.
        {
            auto db = store::Database::open(f->state.values.files.photoFile());
            // Both books are removed straight from the photo file.
            for (const char* label : {"SB1", "B2"}) store::DeleteBookRows(db, label);
        }
        QObject::disconnect(c);
        c = QObject::connect(&f->commands(), &app::ui::PhotoCommands::browseWindowOpened, [&](QWidget* w) {
            ++opened;
            auto* b = static_cast<photo::ui::PhotoBrowseOnlyWindow*>(w);
            // The no-books state and the empty list are checked as the window opens. View with no
            // photo and then Close are clicked from the queued callback.
            QTimer::singleShot(0, w, [b] {
                b->cmdView()->click();
                b->cmdClose()->click();
            });
            QVERIFY(b->noBooks());
            QCOMPARE(b->grdPhoto()->model()->rowCount(), 0);
        });
        f->window->action(QStringLiteral("mnuBrowsePhoto"))->trigger();
        QObject::disconnect(c);
        QCOMPARE(opened, 2);
        QVERIFY(f->asker.texts().last().startsWith(
            QStringLiteral("No books loaded, unable to display the photo series list")));
    }

    // Three plots take every value from p1, p4 and p3 in turn. The Photo command computes the
    // results and writes a report file naming each photo and the book.
    void aNewSingleBookInventoryFromPhotosToItsLoadingReport() {
        const auto plots = f->newInventory(store::PhotoSeriesType::SingleBook, 3);
        const char* picks[] = {"p1", "p4", "p3"};
        for (std::size_t i = 0; i < 3; ++i) {
            f->withSelection(plots[i], [&](PhotoBrowseWindow& w) {
                choosePhoto(w, QString::fromLatin1(picks[i]));
                w.cmdSelectAll()->click();
                w.cmdAccept()->click();
            });
        }
        QVERIFY(f->state.session.resultsStale());
        f->window->action(QStringLiteral("mnuPhoto"))->trigger();
        QVERIFY(!f->state.session.resultsStale());
        // Site mean of class 1: (0.123 + 2 + 1) / 3.
        const double site = std::get<double>(*f->state.work.db().scalar("SELECT TPABrk1 FROM InventoryArea"));
        // Class 1 comes from p1's 0.123, p4's 2 and p3's 1.
        QVERIFY(std::abs(site - (0.123 + 2 + 1) / 3) < 1e-9);
        const QString report = QString::fromStdString(test::ReadFile(f->state.values.files.folder / "tmp_rpt.tmp"));
        for (const char* label : picks) QVERIFY2(report.contains(QString::fromLatin1(label)), label);
        QVERIFY(report.contains(QStringLiteral("SB1")));
    }
};

// The moc output is included because PhotoBrowseTest declares Q_OBJECT in this file.
QTEST_MAIN(PhotoBrowseTest)
#include "PhotoBrowseTest.moc"
