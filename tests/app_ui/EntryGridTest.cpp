// The entry grids: column layouts per inventory kind, the photo series caption cases, the
// number formats, and the row models under Qt's model checks.
#include "UiTestSupport.h"
#include "app/ui/EntryGridColumns.h"
#include "app/ui/EntryGridView.h"
#include "app/ui/EntryTab.h"
#include "app/ui/GridTableModel.h"
#include "store/PlotPhotoValues.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>

using namespace sorrelby;
using app::ui::GridTableModel;
using store::InventoryKind;
namespace fs = std::filesystem;

// Drives the main window's entry tab through test::WindowFixture, which opens inventory files
// through the menu with the file dialog answered, and checks what the plot grid and the
// 3-inch-plus grid show and accept. Each slot gets a fresh fixture from init, and cleanup drops
// it, so no window, working copy or setting carries from one slot to the next. The helpers read
// the grid from two sides: shownPlotFields reads the view's header in on-screen order, and caption
// reads the model's header text for a named field. The data-driven slots pair a _data table of
// rows with a body that fetches one row per run.
class EntryGridTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    app::ui::EntryTab& tab() { return *f->window->entryTab(); }
    // Walks visual positions rather than logical columns, so the list follows the order the user
    // sees even if sections were moved. Each visual position is mapped back to its logical column,
    // which indexes store::PlotRows::fields() to get the field name, and hidden columns are
    // skipped.
    QStringList shownPlotFields() {
        QStringList out;
        auto* view = tab().plotView();
        auto* header = view->horizontalHeader();
        for (int v = 0; v < header->count(); ++v) {
            const int c = header->logicalIndex(v);
            if (!view->isColumnHidden(c)) out << QString::fromLatin1(store::PlotRows::fields()[c].name);
        }
        return out;
    }
    // Goes through the model's column mapping so a test names a field rather than a column number,
    // and returns the horizontal header text the model supplies for it.
    QString caption(store::PlotField field) {
        auto* m = tab().plotModel();
        return m->headerData(m->column(field), Qt::Horizontal).toString();
    }
    // Copies the photo series example to breaks.sps and sets all three large breaks in every
    // InventoryArea row, since the UPDATE has no WHERE. Opening this copy then makes the window
    // build its layout from these breaks. The local db handle goes out of scope at the return,
    // before the caller opens the file.
    fs::path photoInventoryWithBreaks(double b1, double b2, double b3) {
        const fs::path file = f->copyExample("PSExample.sps", "breaks.sps");
        auto db = store::Database::open(file);
        db.prepare("UPDATE InventoryArea SET LrgeBrk1 = ?, LrgeBrk2 = ?, LrgeBrk3 = ?").bindAll(b1, b2, b3).run();
        return file;
    }

private slots:
    // A new fixture per slot, so each test starts with an unbound window.
    void init() { f = std::make_unique<test::WindowFixture>(); }
    void cleanup() { f.reset(); }

    // The format is stored as an int and cast back to NumberFormat in the body. The rows show that
    // Standard groups thousands and keeps two decimals (1234567.891 gives "1,234,567.89"), that
    // OneDecimal rounds (0.46 gives "0.5"), and that GeneralNumber drops a zero fraction (12.0
    // gives "12").
    void numberFormats_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("text");
        using F = app::ui::NumberFormat;
        QTest::newRow("general whole") << 12.0 << int(F::GeneralNumber) << "12";
        QTest::newRow("general fraction") << 0.4 << int(F::GeneralNumber) << "0.4";
        QTest::newRow("one decimal") << 2.0 << int(F::OneDecimal) << "2.0";
        QTest::newRow("one decimal rounds") << 0.46 << int(F::OneDecimal) << "0.5";
        QTest::newRow("standard") << 1234.5 << int(F::Standard) << "1,234.50";
        QTest::newRow("standard millions") << 1234567.891 << int(F::Standard) << "1,234,567.89";
        QTest::newRow("standard small") << 0.3 << int(F::Standard) << "0.30";
        QTest::newRow("standard negative") << -1500.0 << int(F::Standard) << "-1,500.00";
    }
    void numberFormats() {
        QFETCH(double, value);
        QFETCH(int, format);
        QFETCH(QString, text);
        // FormatGridNumber returns a std::string, so it is converted before the QString compare.
        QCOMPARE(QString::fromStdString(app::ui::FormatGridNumber(value, app::ui::NumberFormat(format))), text);
    }

    // In every row, largeClassCount is one more than the number of nonzero breaks: 0/0/0 gives 1,
    // 6/0/0 gives 2, 9/20/0 gives 3 and 6/9/20 gives 4. Each caption list has 3 + largeClassCount
    // entries, one per loading column shown.
    void photoSeriesCaptionCases_data() {
        QTest::addColumn<double>("b1");
        QTest::addColumn<double>("b2");
        QTest::addColumn<double>("b3");
        QTest::addColumn<int>("largeClassCount");
        QTest::addColumn<QStringList>("loadingCaptions"); // TPABrk1 to the last one shown
        QTest::newRow("no breaks") << 0.0 << 0.0 << 0.0 << 1
                                   << QStringList{"Tons\n0\" to\n.24\"", "Per\n.25\" to\n.9\"", "Acre\n1\" to\n2.9\"",
                                                  "------->\n\n3\"+"};
        QTest::newRow("one break") << 6.0 << 0.0 << 0.0 << 2
                                   << QStringList{"<-------\n0\" to\n.24\"", "Tons\n.25\" to\n.9\"",
                                                  "Per\n1\" to\n2.9\"", "Acre\n3\" to \n 5.9\"", "------->\n\n6\" +"};
        QTest::newRow("two breaks") << 9.0 << 20.0 << 0.0 << 3
                                    << QStringList{"<-------\n0\" to\n.24\"",    "Tons\n.25\" to\n.9\"",
                                                   "Per\n1\" to\n2.9\"",         "Acre\n3\" to \n 8.9\"",
                                                   "--------\n9\" to \n 19.9\"", "------->\n\n20\" +"};
        QTest::newRow("three breaks") << 6.0 << 9.0 << 20.0 << 4
                                      << QStringList{"<----------\n0\" to\n.24\"", "----------\n.25\" to\n.9\"",
                                                     "  Tons\n1\" to\n2.9\"",      "Per\n3\" to \n 5.9\"",
                                                     "Acre  \n6\" to \n 8.9\"",    "----------\n9\" to \n 19.9\"",
                                                     "------->\n\n20\" +"};
    }
    void photoSeriesCaptionCases() {
        QFETCH(double, b1);
        QFETCH(double, b2);
        QFETCH(double, b3);
        QFETCH(int, largeClassCount);
        QFETCH(QStringList, loadingCaptions);
        // Each row opens its own copy of the example, with the row's three breaks written in.
        f->openThroughMenu(InventoryKind::PhotoSeries, photoInventoryWithBreaks(b1, b2, b3));
        QCOMPARE(f->state.values.LargeClassCount, largeClassCount);
        // Builds the columns the layout must show. For a count of 2, these are the three identity
        // columns, TPABrk1 to TPABrk5, and the two averages.
        QStringList expectedFields{"PhotoLabel", "PlotNumber", "BookLabel"};
        for (int k = 1; k <= 3 + largeClassCount; ++k) expectedFields << QStringLiteral("TPABrk%1").arg(k);
        expectedFields << "DuffDepthAvg"
                       << "FuelBedDepthAvg";
        // Only the first three columns have a fixed order that is checked. The rest are compared
        // as a set, so both lists are sorted after the prefix check at the next lines.
        expectedFields.sort();
        QStringList shown = shownPlotFields();
        QCOMPARE(shown.mid(0, 3), (QStringList{"PhotoLabel", "PlotNumber", "BookLabel"}));
        shown.sort();
        QCOMPARE(shown, expectedFields);
        // LoadingField(k + 1) is the k-th loading column. For example, k = 0 reads the TPABrk1
        // caption, which with no breaks is "Tons\n0\" to\n.24\"".
        for (int k = 0; k < loadingCaptions.size(); ++k)
            QCOMPARE(caption(store::LoadingField(k + 1)), loadingCaptions[k]);
        QCOMPARE(caption(store::PlotField::DuffDepthAvg), QStringLiteral("Average\nDuff\nDepth in."));
        // isVisibleTo checks against the window, so the material grid counts as hidden even though
        // the window itself is never shown here.
        QVERIFY(!tab().materialView()->isVisibleTo(f->window.get()));
    }

    // Reopens files of both kinds on one window and checks that the kind label, the grid columns
    // and the menu actions follow each switch.
    void layoutsSwitchBetweenKinds() {
        f->openThroughMenu(InventoryKind::PhotoSeries, f->dataFolder / "PSExample.sps");
        auto& w = *f->window;
        QCOMPARE(w.fileTypeBox()->text(), QStringLiteral("Photo Series Inventory - Single Book"));
        // For photo series, Dup Plot is shown, Delete 3"+ is hidden, and only mnuPhoto of the
        // three menus is enabled. The planar intercept checks below reverse every one of these.
        QVERIFY(w.action(QStringLiteral("Dup Plot"))->isVisible());
        QVERIFY(!w.action(QStringLiteral("Delete 3\"+"))->isVisible());
        QVERIFY(w.action(QStringLiteral("mnuPhoto"))->isEnabled());
        QVERIFY(!w.action(QStringLiteral("mnuLoadingText"))->isEnabled());
        QVERIFY(!w.action(QStringLiteral("mnuInputs"))->isEnabled());

        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        QCOMPARE(f->state.values.LargeClassCount, 4);
        QCOMPARE(w.fileTypeBox()->text(), QStringLiteral("Planar Intercept Inventory"));
        // The planar layout shows exactly these ten columns, in this on-screen order.
        QCOMPARE(shownPlotFields(), (QStringList{"PlotNumber", "TrnsSlope", "FuelBedDepth1", "FuelBedDepth2",
                                                 "FuelBedDepth3", "DuffDepth1", "DuffDepth2", "ParticleCount0_25",
                                                 "ParticleCount25_1", "ParticleCount1_3"}));
        QCOMPARE(caption(store::PlotField::PlotNumber), QStringLiteral("Plot\nID"));
        QCOMPARE(caption(store::PlotField::ParticleCount0_25), QStringLiteral("<--Particle\n0\" to .24\""));
        QVERIFY(tab().materialView()->isVisibleTo(&w));
        QVERIFY(!w.action(QStringLiteral("Dup Plot"))->isVisible());
        QVERIFY(w.action(QStringLiteral("Delete 3\"+"))->isVisible());
        QVERIFY(!w.action(QStringLiteral("mnuPhoto"))->isEnabled());
        QVERIFY(w.action(QStringLiteral("mnuLoadingText"))->isEnabled());
        QVERIFY(w.action(QStringLiteral("mnuInputs"))->isEnabled());
        // Heading lines: two for planar intercept, three for photo series.
        const int two = tab().plotView()->horizontalHeader()->height();
        f->openThroughMenu(InventoryKind::PhotoSeries, f->dataFolder / "PSExample.sps");
        QVERIFY(tab().plotView()->horizontalHeader()->height() > two);
        QCOMPARE(w.fileTypeBox()->text(), QStringLiteral("Photo Series Inventory - Single Book"));
        // Changes the stored inventory type in the working copy only. ApplyGridLayout then
        // re-reads it without reopening the file, and the label follows it to Multiple Book.
        f->state.work.db().exec("UPDATE InventoryArea SET InventoryType = 'MB'");
        w.ApplyGridLayout();
        QCOMPARE(w.fileTypeBox()->text(), QStringLiteral("Photo Series Inventory - Multiple Book"));
        // A photo series inventory opened over another keeps the photo before the plot.
        f->openThroughMenu(InventoryKind::PhotoSeries, f->dataFolder / "PSExample.sps");
        QCOMPARE(shownPlotFields().mid(0, 3), (QStringList{"PhotoLabel", "PlotNumber", "BookLabel"}));
    }

    // Writes long paired labels and large loadings into the first plot through the session. It
    // then checks that each displayed text fits its column's width.
    void loadingsOfTensOfTonsAndPhotoPairsFitTheirColumns() {
        f->openThroughMenu(store::InventoryKind::PhotoSeries, f->copyExample("PSExample.sps", "wide.sps"));
        auto* view = f->window->entryTab()->plotView();
        auto* model = f->window->entryTab()->plotModel();
        // rowId gives the database ID of the plot in row 0, which is the key for the read and the
        // write below.
        const qint64 plot = model->rowId(0);
        store::PlotPhotoValues values = *store::ReadPlotPhotoValues(f->state.work.db(), plot);
        // Paired labels joined by a slash, and loadings with several digits before and after the
        // point, are the widest values the test tries.
        values.photoLabel = "PPLP-2 3A/PPLP-2 4A";
        values.bookLabel = "PPLP-2/PPLP-2";
        values.tonsPerAcre[0] = 31.25;
        values.tonsPerAcre[1] = 312.5;
        f->state.session.setPlotPhotoValues(plot, values);
        const QFontMetrics fm = view->fontMetrics();
        // The photo label cell keeps room for a button one row high plus 4 px. Every checked field
        // also loses 6 px of padding. For example, a 100 px column with 20 px rows leaves 100 - 6
        // - 24 = 70 px for the photo label.
        const int button = view->verticalHeader()->defaultSectionSize() + 4;
        for (const store::PlotField field : {store::LoadingField(1), store::LoadingField(2),
                                             store::PlotField::PhotoLabel, store::PlotField::BookLabel}) {
            const int c = model->column(field);
            const QString text = model->index(0, c).data().toString();
            const int room = view->columnWidth(c) - 6 - (field == store::PlotField::PhotoLabel ? button : 0);
            // On failure, the message reports the text and the column's width.
            QVERIFY2(fm.horizontalAdvance(text) <= room,
                     qPrintable(QStringLiteral("\"%1\" in %2 px").arg(text).arg(view->columnWidth(c))));
        }
    }

    // Builds each editor through the plot view's own delegate for row 0. It then checks the length
    // limit, whether the editor has a validator, and what the validator refuses.
    void cellsTakeTheirMasksAndLengths() {
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        auto* view = tab().plotView();
        auto* model = tab().plotModel();
        QStyleOptionViewItem option;
        using P = store::PlotField;
        // digitsOnly stands for "has a validator". Of these cases, only TrnsSlope expects none.
        struct Case {
            P field;
            int maxLength;
            bool digitsOnly;
        } cases[] = {{P::PlotNumber, 3, true},
                     {P::TrnsSlope, 3, false},
                     {P::FuelBedDepth1, 4, true},
                     {P::DuffDepth1, 4, true},
                     {P::ParticleCount1_3, 3, true}};
        for (const auto& c : cases) {
            const QModelIndex index = model->index(0, model->column(c.field));
            // The editor is parented to the viewport. The unique_ptr deletes it at the end of each
            // pass, and QObject deletion takes it off its parent.
            std::unique_ptr<QWidget> editor(view->itemDelegate()->createEditor(view->viewport(), option, index));
            auto* edit = qobject_cast<QLineEdit*>(editor.get());
            // If the editor is not a QLineEdit, the failure message names the field.
            QVERIFY2(edit, store::PlotRows::fields()[store::FieldPosition(c.field)].name);
            QCOMPARE(edit->maxLength(), c.maxLength);
            QCOMPARE(edit->validator() != nullptr, c.digitsOnly);
            if (c.digitsOnly) {
                QString text = QStringLiteral("4a");
                int pos = 0;
                // A letter makes the whole text Invalid, not merely Intermediate.
                QCOMPARE(edit->validator()->validate(text, pos), QValidator::Invalid);
            }
        }
        // Both depths take one decimal, up to "12.5".
        for (const P field : {P::FuelBedDepth2, P::DuffDepth2}) {
            const QModelIndex index = model->index(0, model->column(field));
            std::unique_ptr<QWidget> editor(view->itemDelegate()->createEditor(view->viewport(), option, index));
            const QValidator* digits = qobject_cast<QLineEdit*>(editor.get())->validator();
            // Whole numbers and one decimal are Acceptable. A second decimal, as in "1.25", is
            // Invalid.
            for (QString text : {QStringLiteral("12.5"), QStringLiteral("1.5"), QStringLiteral("7")}) {
                int pos = 0;
                QCOMPARE(digits->validate(text, pos), QValidator::Acceptable);
            }
            QString twoDecimals = QStringLiteral("1.25");
            int pos = 0;
            QCOMPARE(digits->validate(twoDecimals, pos), QValidator::Invalid);
        }
        // These values come from row 0 of the planar example and are shown with one decimal.
        QCOMPARE(model->data(model->index(0, model->column(P::DuffDepth1))).toString(), QStringLiteral("0.4"));
        QCOMPARE(model->data(model->index(0, model->column(P::DuffDepth2))).toString(), QStringLiteral("2.1"));
        // Only the right-alignment flag is compared, so any vertical flag in the role does not
        // matter.
        QCOMPARE(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                 Qt::AlignRight);
    }

    // The testers are attached before the file is opened, so the reset that the open causes is
    // checked against Qt's model rules. Each breach fails the test through QtTest reporting.
    void modelsFollowTheQtContractAndWriteThrough() {
        auto* plots = tab().plotModel();
        auto* lines = tab().materialModel();
        QAbstractItemModelTester plotCheck(plots, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester lineCheck(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Works on a copy, because the edits below write into the inventory.
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        QSignalSpy changed(plots, &QAbstractItemModel::dataChanged);
        const QModelIndex duff = plots->index(2, plots->column(store::PlotField::DuffDepth1));
        QVERIFY(plots->setData(duff, QStringLiteral("1.5")));
        // One accepted edit emits exactly one dataChanged.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(plots->data(duff).toString(), QStringLiteral("1.5"));
        QVERIFY(!plots->setData(duff, QStringLiteral("deep")));             // not a number: refused
        QVERIFY(!plots->setData(plots->index(2, 0), QStringLiteral("99"))); // the key
        QVERIFY(plots->setData(duff, QString()));                           // empty: no value
        QCOMPARE(plots->data(duff).toString(), QString());
        {
            // Reads the row back from the working database to show that an empty entry is stored
            // as NULL. The braces end the statement and the handle before the grid is used again.
            auto db = f->workDb();
            auto st = db.prepare("SELECT DuffDepth1 FROM Plot WHERE ID = ?");
            st.bind(1, static_cast<std::int64_t>(plots->rowId(2)));
            QVERIFY(st.step() && st.isNull(0));
        }
        // The 3-inch-plus grid shows the lines of the current plot and writes them.
        tab().plotView()->setCurrentIndex(plots->index(1, 1));
        // The line model follows the plot view's current row. The second plot has four lines.
        QCOMPARE(lines->plotId(), plots->rowId(1));
        QCOMPARE(lines->rowCount(), 4);
        const QModelIndex dia = lines->index(0, lines->column(store::LineField::Dia2));
        // The edit to the first line's Dia2 reaches Material3Plus.dia2 as the integer 14.
        QVERIFY(lines->setData(dia, QStringLiteral("14")));
        {
            auto db = f->workDb();
            auto st = db.prepare("SELECT dia2 FROM Material3Plus WHERE ID = ?");
            st.bind(1, static_cast<std::int64_t>(lines->rowId(0)));
            QVERIFY(st.step());
            QCOMPARE(st.getInt(0), 14);
        }
        // An accepted edit leaves the results marked stale.
        QVERIFY(f->state.session.resultsStale());
        tab().plotView()->setCurrentIndex(plots->index(5, 1));
        QCOMPARE(lines->plotId(), plots->rowId(5));
        // The same model objects serve the next inventory, and the testers are still attached
        // during its reset. The photo series example has 6 plots.
        f->openThroughMenu(InventoryKind::PhotoSeries, f->dataFolder / "PSExample.sps");
        QCOMPARE(plots->rowCount(), 6);
    }
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(EntryGridTest)
#include "EntryGridTest.moc"
