#include "app/ui/SiteParametersPanel.h"
#include "EntryUiFixture.h"
#include "store/PlotEditing.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace sorrelby;
using sorrelby::app::ui::SiteParametersPanel;
using sorrelby::test::TypeKeys;

class SiteParametersPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ExampleInventory> inv;
    std::unique_ptr<SiteParametersPanel> panel;
    QStringList status; // "mode:text" in the order they came
    int calcMarks = 0;

    template <typename T = QLineEdit> T* control(const char* name) {
        auto* w = panel->findChild<T*>(name);
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // Focuses a box the way Tab does and waits for the select-on-focus to run.
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
        QCoreApplication::processEvents();
    }
    QString lastStatus() const { return status.isEmpty() ? QString() : status.last(); }

private slots:
    void init() {
        inv = std::make_unique<test::ExampleInventory>();
        panel = std::make_unique<SiteParametersPanel>(inv->work);
        auto lookup = inv->lookup();
        panel->setSpeciesChoices(store::SpeciesInUse(lookup));
        panel->setAgeClassChoices(store::AgeClasses(lookup));
        panel->reload();
        status.clear();
        calcMarks = 0;
        connect(panel.get(), &SiteParametersPanel::statusRequested, this,
                [this](app::ui::StatusMode mode, const QString& text) {
                    status << QString("%1:%2").arg(int(mode) + 1).arg(text);
                });
        connect(panel.get(), &SiteParametersPanel::calcNeeded, this, [this] { ++calcMarks; });
        panel->resize(1100, 200);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    }
    void cleanup() {
        panel.reset();
        inv.reset();
    }

    void showsTheStoredRow() {
        QCOMPARE(control("txtAreaLocation")->text(), QString("Bear Creek Unit 4"));
        QCOMPARE(control("txtDate")->text(), QString("08/14/2026"));
        QCOMPARE(control("txtTranLen4")->text(), QString("35"));
        QCOMPARE(control("txtLrgeWdyBp3")->text(), QString("20"));
        QCOMPARE(control<QComboBox>("cboSpPercent1")->currentText(), QString("Douglas-fir"));
        QCOMPARE(control("txtPercent2")->text(), QString("30"));
        QCOMPARE(control<QComboBox>("cboAgeClass")->currentText(), QString("Slash less than 1 year old"));
        QCOMPARE(control<QComboBox>("cboNeedles")->currentText(), QString("60"));
        QCOMPARE(control("txtAcres")->text(), QString("120"));
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("5"));
        QCOMPARE(control("txtTranLen1")->toolTip(), QString("The length in feet of the transect line"));
        QCOMPARE(control<QPushButton>("cmdNotes")->toolTip(), QString("Press to enter remarks about this inventory"));
    }

    void digitFilterRefusesAndReplaces() {
        auto* len = control("txtTranLen2");
        len->setText("12");
        focus(len);
        len->end(false);
        QTest::keyClick(len, '7');
        QCOMPARE(len->text(), QString("12")); // 127 > 99

        len->clear();
        QTest::keyClick(len, '9');
        QCOMPARE(len->text(), QString("9"));
        QCOMPARE(inv->number("SELECT TrnsLen25_1 = 9 FROM InventoryArea"), 1LL); // a number, stored with decimals

        len->setText("45");
        len->selectAll();
        QTest::keyClick(len, '6');
        QCOMPARE(len->text(), QString("6"));
        QCOMPARE(inv->number("SELECT TrnsLen25_1 = 6 FROM InventoryArea"), 1LL);
        QTest::keyClick(len, 'x');
        QCOMPARE(len->text(), QString("6"));

        // The foliage list refuses 110 typed key by key, and takes 100.
        auto* needles = control<QComboBox>("cboNeedles");
        focus(needles);
        needles->lineEdit()->clear();
        TypeKeys(needles, "110");
        QCOMPARE(needles->currentText(), QString("11"));
        needles->lineEdit()->clear();
        TypeKeys(needles, "100");
        QCOMPARE(needles->currentText(), QString("100"));
        QCOMPARE(inv->area("NeedlesRetainedPercent"), std::string("100"));

        // Pasted text is held to the same rules.
        auto* acres = control("txtAcres");
        acres->setText("120");
        acres->selectAll();
        acres->insert("123456");
        QCOMPARE(acres->text(), QString("120"));
        QVERIFY(calcMarks > 0);
    }

    void closingThePanelStoresNothing() {
        // A value shown but never entered: the box reports it as picked while it is torn
        // down, after the panel itself is gone.
        auto* needles = control<QComboBox>("cboNeedles");
        focus(needles);
        needles->lineEdit()->setText(QStringLiteral("30"));
        panel.reset();
        QCOMPARE(inv->area("NeedlesRetainedPercent"), std::string("60"));
    }

    void focusSelectsTheFirstCharacters() {
        auto* pct = control("txtPercent1");
        focus(pct);
        QTRY_COMPARE(pct->selectedText(), QString("60"));
        QTest::keyClick(pct, '5');
        QCOMPARE(pct->text(), QString("5"));
        auto* needles = control<QComboBox>("cboNeedles");
        focus(needles);
        QTRY_COMPARE(needles->lineEdit()->selectedText(), QString("60"));
    }

    void overAllocatedPercentShowsRed() {
        auto* p3 = control("txtPercent3");
        focus(p3);
        p3->selectAll();
        TypeKeys(p3, "20");
        auto* mixed = control<QLabel>("lblPercentMixed");
        QCOMPARE(mixed->text(), QString("-10"));
        QCOMPARE(mixed->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(lastStatus(), QString("2:Can't allocate more than 100 percent"));
        QCOMPARE(inv->area("SpeciesPercent3"), std::string("20"));

        p3->selectAll();
        QTest::keyClick(p3, '0');
        QCOMPARE(mixed->text(), QString("10"));
        QCOMPARE(mixed->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(lastStatus(), QString("3:"));
        // The percent mask: three digit places, digits only.
        p3->setText("100");
        p3->end(false);
        QTest::keyClick(p3, '1');
        QTest::keyClick(p3, 'a');
        QCOMPARE(p3->text(), QString("100"));
    }

    void percentAndDiameterNeedASpeciesFirst() {
        inv->db().exec("UPDATE InventoryArea SET Species2 = NULL, Species2Text = '    ', SpeciesPercent2 = 0");
        panel->reload();
        auto* p2 = control("txtPercent2");
        focus(p2);
        p2->selectAll();
        TypeKeys(p2, "40");
        QCOMPARE(p2->text(), QString("0"));
        QVERIFY(status.contains("4:You must enter a species first")); // held until a key is accepted
        QCOMPARE(inv->area("SpeciesPercent2"), std::string("0"));
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("35"));

        status.clear();
        auto* dbh = control("txtDBH2");
        focus(dbh);
        dbh->selectAll();
        QTest::keyClick(dbh, '8');
        QCOMPARE(dbh->text(), QString("0"));
        QCOMPARE(lastStatus(), QString("4:You must enter a species first"));

        // With the species chosen the same keys are kept.
        auto* dbh1 = control("txtDBH1");
        focus(dbh1);
        dbh1->selectAll();
        TypeKeys(dbh1, "22");
        QCOMPARE(dbh1->text(), QString("22"));
        QCOMPARE(inv->area("Species1DBH"), std::string("22"));
    }

    void clearingASpeciesResetsItsValues() {
        auto* sp3 = control<QComboBox>("cboSpPercent3");
        focus(sp3);
        calcMarks = 0;
        QTest::keyClick(sp3, Qt::Key_Delete);
        QCOMPARE(sp3->currentText(), QString());
        QCOMPARE(control("txtPercent3")->text(), QString("0"));
        QCOMPARE(control("txtDBH3")->text(), QString("0"));
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("10"));
        QCOMPARE(inv->area("Species3"), std::string());
        QCOMPARE(inv->area("Species3Text"), std::string("    "));
        QCOMPARE(inv->area("SpeciesPercent3"), std::string("0"));
        QCOMPARE(inv->area("Species3DBH"), std::string("0"));
        QCOMPARE(calcMarks, 1);

        // Picking a species stores its code and its name.
        const int i = sp3->findText("lodgepole pine");
        QVERIFY(i > 0);
        sp3->setCurrentIndex(i);
        emit sp3->activated(i);
        QCOMPARE(inv->area("Species3"), std::string("108"));
        QCOMPARE(inv->area("Species3Text"), std::string("lodgepole pine"));
    }

    void speciesListsOfferSpeciesInUseByName() {
        auto lookup = inv->lookup();
        lookup.exec("UPDATE Species SET Use = 0 WHERE SpeciesText = 'western larch'");
        panel->setSpeciesChoices(store::SpeciesInUse(lookup));
        auto* sp1 = control<QComboBox>("cboSpPercent1");
        QCOMPARE(sp1->itemText(0), QString()); // the way to clear it
        for (int i = 2; i < sp1->count(); ++i)
            QVERIFY(sp1->itemText(i - 1).compare(sp1->itemText(i), Qt::CaseInsensitive) <= 0);
        QCOMPARE(sp1->findText("western larch"), -1);
        // A stored species no longer in use is still shown as stored.
        QCOMPARE(control<QComboBox>("cboSpPercent3")->currentText(), QString("western larch"));
    }

    void dateIsCheckedAndRewritten() {
        auto* date = control("txtDate");
        focus(date);
        date->selectAll();
        TypeKeys(date, "3/5/1999");
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));
        focus(control("txtInventoryBy"));
        QCOMPARE(date->text(), QString("03/05/1999"));

        focus(date);
        date->selectAll();
        TypeKeys(date, "2/30/1999");
        focus(control("txtInventoryBy"));
        QCOMPARE(lastStatus(), QString("2:Not a valid date"));
        QCOMPARE(date->text(), QString("03/05/1999")); // what is shown is what is kept
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));

        // A date passed through on the way to one that is not a date is not kept either:
        // the date the box had when it was entered comes back.
        focus(date);
        date->selectAll();
        TypeKeys(date, "4/1/20x");
        QCOMPARE(inv->area("InventoryDate"), std::string("2020-04-01"));
        focus(control("txtInventoryBy"));
        QCOMPARE(date->text(), QString("03/05/1999"));
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));

        // Leaving the row of a plot rewrites the box as well (the box may still have the focus).
        date->setText("13/45/2000");
        panel->rewriteDate();
        QCOMPARE(date->text(), QString("03/05/1999"));
        QCOMPARE(lastStatus(), QString("2:Not a valid date"));
    }

    void calendarOpensBelowTheDateAndPicks() {
        auto* button = control<QPushButton>("cmdCalendar");
        QCOMPARE(button->toolTip(), QString("Select a date from the calendar"));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Close Calendar"));
        auto* frame = panel->findChild<QGroupBox*>("fraCalendar");
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->title(), QString("Select Inventory Date"));
        auto* date = control("txtDate");
        QCOMPARE(frame->y(), date->mapTo(panel.get(), QPoint(0, date->height())).y());
        auto* cal = frame->findChild<QCalendarWidget*>();
        QCOMPARE(cal->selectedDate(), QDate(2026, 8, 14));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Calendar..."));
        QVERIFY(!frame->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        emit cal->clicked(QDate(2026, 9, 2));
        QVERIFY(!frame->isVisible());
        QCOMPARE(button->text(), QString("Calendar..."));
        QCOMPARE(date->text(), QString("09/02/2026"));
        QCOMPARE(inv->area("InventoryDate"), std::string("2026-09-02"));
    }

    void ageClassStoresCodeAndName() {
        auto* age = control<QComboBox>("cboAgeClass");
        QCOMPARE(age->count(), 4);
        age->setCurrentIndex(3);
        emit age->activated(3);
        QCOMPARE(inv->area("AgeClass"), std::string("4"));
        QCOMPARE(inv->area("AgeClassText"), std::string("Slash more than 3 years old"));
        QCOMPARE(calcMarks, 1);
    }

    void acresBoxesShareTheField() {
        auto* a = control("txtAcres");
        focus(a);
        a->selectAll();
        TypeKeys(a, "99999");
        QCOMPARE(inv->area("Acres"), std::string("99999"));
        QCOMPARE(control("txtAcres2")->text(), QString("99999"));
        QVERIFY(!control("txtAcres2")->isVisible());
    }

    void layoutHidesPlanarFramesForPhotoSeries() {
        panel->applyLayout(store::InventoryKind::PhotoSeries);
        QVERIFY(!panel->findChild<QGroupBox*>("fraTransect")->isVisible());
        QVERIFY(!panel->findChild<QGroupBox*>("fraBreaks")->isVisible());
        QVERIFY(!control<QComboBox>("cboAgeClass")->isVisible());
        QVERIFY(control<QComboBox>("cboNeedles")->isVisible());
        panel->applyLayout(store::InventoryKind::PlanarIntercept);
        QVERIFY(panel->findChild<QGroupBox*>("fraTransect")->isVisible());
    }

    // Showing the row sets every control without answering as to an edit: nothing is
    // marked stale, and a percent without its species is shown as stored, not refused.
    void showingTheRowMarksNothing() {
        inv->db().exec("UPDATE InventoryArea SET Species2 = NULL, Species2Text = '    ', SpeciesPercent2 = 40, "
                       "LocationName = 'Elk Flats'");
        panel->reload();
        QCOMPARE(calcMarks, 0);
        QCOMPARE(control("txtAreaLocation")->text(), QString("Elk Flats"));
        QCOMPARE(control("txtPercent2")->text(), QString("40"));
        QVERIFY(!status.join('|').contains("species first"));
        auto* name = control("txtAreaLocation");
        focus(name);
        TypeKeys(name, "y");
        QCOMPARE(calcMarks, 1);
        QCOMPARE(inv->area("LocationName"), std::string("Elk Flatsy"));
    }

    void enterMovesToTheNextBox() {
        auto* name = control("txtAreaLocation");
        focus(name);
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(control("txtOrg")->hasFocus());
        QTest::keyClick(control("txtOrg"), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(control("txtDate")->hasFocus());
    }

    void fitsTheEntryTabWidth() {
        const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
        if (!folder.isEmpty()) panel->grab().save(folder + "/site-parameters.png");
        // The entry tab's window is about 1100 pixels wide.
        QVERIFY2(panel->minimumSizeHint().width() <= 1100,
                 qPrintable(QString::number(panel->minimumSizeHint().width())));
    }

    void notesButtonOpensNotesAndMarks() {
        int opened = 0;
        panel->setNotesOpener([&] { ++opened; });
        QTest::mouseClick(control<QPushButton>("cmdNotes"), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(calcMarks, 1);
    }
};

QTEST_MAIN(SiteParametersPanelTest)
#include "SiteParametersPanelTest.moc"
