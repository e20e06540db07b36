/*
 * Tests the site parameters panel of the data entry tab by driving its real widgets, found by
 * object name, against a freshly built example inventory. Each test gets its own inventory,
 * session notifier, undo-backed edits and panel, built by init and torn down by cleanup in reverse
 * order. Tests type keys, click buttons and emit combo or calendar signals, then compare the boxes
 * with the stored row (read through inv->area and inv->number), the undo stack, the status
 * messages and the session's site-change notices. The last test checks the site row model against
 * the Qt model contract, using its own edits and undo stack.
 */
#include "app/ui/SiteParametersPanel.h"
#include "EntryUiFixture.h"
#include "app/InventoryRun.h"
#include "app/ui/InventoryEdits.h"
#include "app/ui/SessionNotifier.h"
#include "app/ui/SiteRowModel.h"
#include "store/CoefficientSets.h"
#include "store/PlotEditing.h"

#include <QAbstractItemModelTester>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace sorrelby;
using sorrelby::app::ui::SiteParametersPanel;
using sorrelby::store::SiteField;
using sorrelby::test::TypeKeys;

// Qt Test runs init before and cleanup after every private slot, so no test sees another's edits;
// the members below live only for one slot.
class SiteParametersPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ExampleInventory> inv;
    // Built on the same session as the edits, so changes made through the session reach the panel
    // whoever makes them.
    std::unique_ptr<app::ui::SessionNotifier> notifier;
    std::unique_ptr<app::ui::InventoryEdits> edits;
    // A plain pointer into the edits object; cleanup clears it before the edits are destroyed so
    // it never outlives its stack.
    QUndoStack* undo = nullptr; // the edits' stack
    std::unique_ptr<SiteParametersPanel> panel;
    // Each entry is the status mode's enum value plus one, a colon, then the text; "3:" is a
    // request with empty text.
    QStringList status; // "mode:text" in the order they came
    // Counts only notices raised after init's reload, because the connection is made after it.
    int siteEdits = 0;  // the session's notices of a site change

    // findChild returns null both for a missing name and for a child of another type, so either
    // mistake aborts the run at once instead of crashing later.
    template <typename T = QLineEdit> T* control(const char* name) {
        auto* w = panel->findChild<T*>(name);
        if (!w) qFatal("no control %s", name);
        return w;
    }
    // Focuses a box the way Tab does and waits for the select-on-focus to run.
    void focus(QWidget* w) {
        w->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(w->hasFocus());
        // One more event pass runs whatever the panel queued on gaining focus, such as the
        // selection, before the test types.
        QCoreApplication::processEvents();
    }
    // Gives an empty string when nothing has been requested, so comparisons fail cleanly instead
    // of reading past the list.
    QString lastStatus() const { return status.isEmpty() ? QString() : status.last(); }

private slots:
    // The notifier and the edits both wrap the same session, and the panel takes both by
    // reference, so they must exist before it.
    void init() {
        inv = std::make_unique<test::ExampleInventory>();
        notifier = std::make_unique<app::ui::SessionNotifier>(inv->session);
        edits = std::make_unique<app::ui::InventoryEdits>(inv->session);
        undo = &edits->stack();
        panel = std::make_unique<SiteParametersPanel>(*edits, *notifier);
        auto lookup = inv->lookup();
        // The choice lists are filled before reload so the combo boxes can show the stored
        // species, age class and set.
        panel->setSpeciesChoices(store::SpeciesInUse(lookup));
        panel->setAgeClassChoices(store::AgeClasses(lookup));
        std::vector<std::string> sets;
        // The panel is given only the set names.
        for (const auto& set : store::ListCoefficientSets(lookup)) sets.push_back(set.name);
        panel->setCoefficientSetChoices(sets);
        // Reload comes before the status list is cleared and the spies are connected, so nothing
        // it emits is counted as an edit.
        panel->reload();
        status.clear();
        siteEdits = 0;
        connect(notifier.get(), &app::ui::SessionNotifier::siteChanged, this, [this] { ++siteEdits; });
        connect(panel.get(), &SiteParametersPanel::statusRequested, this,
                [this](app::ui::StatusMode mode, const QString& text) {
                    // For example, a request in the mode whose value is 1 is recorded as "2:text".
                    status << QString("%1:%2").arg(int(mode) + 1).arg(text);
                });
        // The width matches the bound in fitsTheEntryTabWidth; the panel must be shown and exposed
        // before focus and key clicks reach its boxes.
        panel->resize(1100, 200);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    }
    void cleanup() {
        // The panel goes first because it holds references to the edits and the notifier; the
        // inventory goes last because everything else wraps its session.
        panel.reset();
        undo = nullptr;
        edits.reset();
        notifier.reset();
        inv.reset();
    }

    void showsTheStoredRow() {
        QCOMPARE(control("txtAreaLocation")->text(), QString("Bear Creek Unit 4"));
        // Stored dates are shown as month/day/year with zero padding.
        QCOMPARE(control("txtDate")->text(), QString("08/14/2026"));
        QCOMPARE(control("txtTranLen4")->text(), QString("35"));
        QCOMPARE(control("txtLrgeWdyBp3")->text(), QString("20"));
        QCOMPARE(control<QComboBox>("cboSpPercent1")->currentText(), QString("Douglas-fir"));
        QCOMPARE(control("txtPercent2")->text(), QString("30"));
        QCOMPARE(control<QComboBox>("cboAgeClass")->currentText(), QString("Slash less than 1 year old"));
        QCOMPARE(control<QComboBox>("cboNeedles")->currentText(), QString("60"));
        QCOMPARE(control("txtAcres")->text(), QString("120"));
        // The mixed share is what the three species percents leave of 100: 100 - 60 - 30 - 5 = 5.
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
        // Typing 7 after 12 would give 127, above the length box's limit of 99, so the whole key
        // is refused.
        QCOMPARE(len->text(), QString("12")); // 127 > 99

        len->clear();
        QTest::keyClick(len, '9');
        QCOMPARE(len->text(), QString("9"));
        // The query yields 1 when the stored number equals 9, so the check holds however the
        // column formats it.
        QCOMPARE(inv->number("SELECT TrnsLen25_1 = 9 FROM InventoryArea"), 1LL); // a number, stored with decimals

        len->setText("45");
        len->selectAll();
        // A key typed over a selection replaces it, and the result is checked against the limit
        // rather than the old text.
        QTest::keyClick(len, '6');
        QCOMPARE(len->text(), QString("6"));
        QCOMPARE(inv->number("SELECT TrnsLen25_1 = 6 FROM InventoryArea"), 1LL);
        // Letters are refused outright, leaving the previous value.
        QTest::keyClick(len, 'x');
        QCOMPARE(len->text(), QString("6"));

        // The foliage list refuses 110 typed key by key, and takes 100.
        auto* needles = control<QComboBox>("cboNeedles");
        focus(needles);
        needles->lineEdit()->clear();
        TypeKeys(needles, "110");
        // Keys 1 and 1 give 11; the 0 would make 110, over 100, so it is dropped and the text
        // stays 11.
        QCOMPARE(needles->currentText(), QString("11"));
        needles->lineEdit()->clear();
        TypeKeys(needles, "100");
        QCOMPARE(needles->currentText(), QString("100"));
        QCOMPARE(inv->area("NeedlesRetainedPercent"), std::string("100"));

        // Pasted text is held to the same rules.
        auto* acres = control("txtAcres");
        acres->setText("120");
        acres->selectAll();
        // An insert over the selection is checked as a whole: 123456 is refused and the old 120
        // stays, while 99999 is taken in acresBoxesShareTheField.
        acres->insert("123456");
        QCOMPARE(acres->text(), QString("120"));
        // The accepted keys above are what raised the notices and marked the results stale.
        QVERIFY(siteEdits > 0);
        QVERIFY(inv->session.resultsStale());
    }

    void closingThePanelStoresNothing() {
        // A value shown but never entered: the box reports it as picked while it is torn
        // down, after the panel itself is gone.
        auto* needles = control<QComboBox>("cboNeedles");
        focus(needles);
        needles->lineEdit()->setText(QStringLiteral("30"));
        // Destroying the panel tears the combo box down with it; the text typed but never entered
        // must not reach the row, which keeps 60.
        panel.reset();
        QCOMPARE(inv->area("NeedlesRetainedPercent"), std::string("60"));
    }

    void focusSelectsTheFirstCharacters() {
        auto* pct = control("txtPercent1");
        focus(pct);
        // QTRY polls because the selection is made after the focus event, not during it.
        QTRY_COMPARE(pct->selectedText(), QString("60"));
        QTest::keyClick(pct, '5');
        // The selected 60 is replaced by the key, so the box holds only 5.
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
        // With 20 in the third box the shares add to 110: 100 - 60 - 30 - 20 = -10.
        QCOMPARE(mixed->text(), QString("-10"));
        QCOMPARE(mixed->palette().color(QPalette::WindowText), QColor(Qt::red));
        QCOMPARE(lastStatus(), QString("2:Can't allocate more than 100 percent"));
        // Over-allocation is warned about, not refused: the 20 is stored.
        QCOMPARE(inv->area("SpeciesPercent3"), std::string("20"));

        p3->selectAll();
        QTest::keyClick(p3, '0');
        // With 0 the share is 100 - 60 - 30 - 0 = 10, the label turns black and an empty status
        // clears the warning.
        QCOMPARE(mixed->text(), QString("10"));
        QCOMPARE(mixed->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(lastStatus(), QString("3:"));
        // The percent mask: three digit places, digits only.
        p3->setText("100");
        p3->end(false);
        // A fourth digit and a letter are both refused, so 100 stays.
        QTest::keyClick(p3, '1');
        QTest::keyClick(p3, 'a');
        QCOMPARE(p3->text(), QString("100"));
    }

    void percentAndDiameterNeedASpeciesFirst() {
        // The row is changed in the database directly and reloaded, so species 2 is empty while
        // the panel shows no edit.
        inv->db().exec("UPDATE InventoryArea SET Species2 = NULL, Species2Text = '    ', SpeciesPercent2 = 0");
        panel->reload();
        auto* p2 = control("txtPercent2");
        focus(p2);
        p2->selectAll();
        TypeKeys(p2, "40");
        // Each key is refused while species 2 is empty, so the box keeps its 0.
        QCOMPARE(p2->text(), QString("0"));
        QVERIFY(status.contains("4:You must enter a species first")); // held until a key is accepted
        QCOMPARE(inv->area("SpeciesPercent2"), std::string("0"));
        // With the second percent at 0 the share is 100 - 60 - 0 - 5 = 35.
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("35"));

        // Emptied so that lastStatus below can only come from the diameter key.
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
        // With species 1 chosen the same kind of typing is kept and stored.
        QCOMPARE(dbh1->text(), QString("22"));
        QCOMPARE(inv->area("Species1DBH"), std::string("22"));
    }

    void clearingASpeciesResetsItsValues() {
        auto* sp3 = control<QComboBox>("cboSpPercent3");
        focus(sp3);
        // Reset after focusing so the count below covers only the Delete key.
        siteEdits = 0;
        // One Delete clears the species and resets its percent and diameter, yet raises a single
        // notice.
        QTest::keyClick(sp3, Qt::Key_Delete);
        QCOMPARE(sp3->currentText(), QString());
        QCOMPARE(control("txtPercent3")->text(), QString("0"));
        QCOMPARE(control("txtDBH3")->text(), QString("0"));
        // With the third percent reset the share is 100 - 60 - 30 - 0 = 10.
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("10"));
        QCOMPARE(inv->area("Species3"), std::string());
        // A cleared species stores four spaces as its name.
        QCOMPARE(inv->area("Species3Text"), std::string("    "));
        QCOMPARE(inv->area("SpeciesPercent3"), std::string("0"));
        QCOMPARE(inv->area("Species3DBH"), std::string("0"));
        QCOMPARE(siteEdits, 1);

        // Picking a species stores its code and its name.
        const int i = sp3->findText("lodgepole pine");
        // Index 0 is the empty item that clears the box, so a real species sits above it.
        QVERIFY(i > 0);
        sp3->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only on user picks, so the test
        // emits it to stand for the user's choice.
        emit sp3->activated(i);
        QCOMPARE(inv->area("Species3"), std::string("108"));
        QCOMPARE(inv->area("Species3Text"), std::string("lodgepole pine"));
    }

    void speciesListsOfferSpeciesInUseByName() {
        auto lookup = inv->lookup();
        // Marking the species unused in the lookup, then resetting the choices, should drop it
        // from the lists.
        lookup.exec("UPDATE Species SET Use = 0 WHERE SpeciesText = 'western larch'");
        panel->setSpeciesChoices(store::SpeciesInUse(lookup));
        auto* sp1 = control<QComboBox>("cboSpPercent1");
        QCOMPARE(sp1->itemText(0), QString()); // the way to clear it
        // Starts at 2 so that each pair from index 1 on is compared, leaving out the empty item at
        // index 0.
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
        // The date is stored in year-month-day form as soon as the typed text is a valid date.
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));
        focus(control("txtInventoryBy"));
        // Leaving the box rewrites it with zero-padded month and day.
        QCOMPARE(date->text(), QString("03/05/1999"));

        focus(date);
        date->selectAll();
        TypeKeys(date, "2/30/1999");
        focus(control("txtInventoryBy"));
        QCOMPARE(lastStatus(), QString("2:Not a valid date"));
        // February 30 is refused on leaving: the box goes back to the last kept date and the row
        // is unchanged.
        QCOMPARE(date->text(), QString("03/05/1999")); // what is shown is what is kept
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));

        // A date passed through on the way to one that is not a date is not kept either:
        // the date the box had when it was entered comes back.
        focus(date);
        date->selectAll();
        TypeKeys(date, "4/1/20x");
        // After "4/1/20" the text is already a valid date, so it is stored before the x arrives.
        QCOMPARE(inv->area("InventoryDate"), std::string("2020-04-01"));
        focus(control("txtInventoryBy"));
        // On leaving, both the box and the row return to the date the box held when it was
        // entered.
        QCOMPARE(date->text(), QString("03/05/1999"));
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));

        // Leaving the row of a plot rewrites the box as well (the box may still have the focus).
        date->setText("13/45/2000");
        // Called directly, without a focus change, as when the plot row is left while the box
        // still has focus.
        panel->rewriteDate();
        QCOMPARE(date->text(), QString("03/05/1999"));
        QCOMPARE(lastStatus(), QString("2:Not a valid date"));
    }

    void calendarOpensBelowTheDateAndPicks() {
        auto* button = control<QPushButton>("cmdCalendar");
        QCOMPARE(button->toolTip(), QString("Select a date from the calendar"));
        // The same button opens and closes the calendar, and its text tells which it will do next.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Close Calendar"));
        auto* frame = panel->findChild<QGroupBox*>("fraCalendar");
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->title(), QString("Select Inventory Date"));
        auto* date = control("txtDate");
        // The frame's top edge is the bottom edge of the date box, both in panel coordinates.
        QCOMPARE(frame->y(), date->mapTo(panel.get(), QPoint(0, date->height())).y());
        auto* cal = frame->findChild<QCalendarWidget*>();
        // The calendar opens on the stored date.
        QCOMPARE(cal->selectedDate(), QDate(2026, 8, 14));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->text(), QString("Calendar..."));
        QVERIFY(!frame->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        // A pick closes the frame, restores the button text and stores and shows the picked date.
        emit cal->clicked(QDate(2026, 9, 2));
        QVERIFY(!frame->isVisible());
        QCOMPARE(button->text(), QString("Calendar..."));
        QCOMPARE(date->text(), QString("09/02/2026"));
        QCOMPARE(inv->area("InventoryDate"), std::string("2026-09-02"));
    }

    void ageClassStoresCodeAndName() {
        auto* age = control<QComboBox>("cboAgeClass");
        QCOMPARE(age->count(), 4);
        // The fourth item stores code 4 with its text, and one notice is raised.
        age->setCurrentIndex(3);
        emit age->activated(3);
        QCOMPARE(inv->area("AgeClass"), std::string("4"));
        QCOMPARE(inv->area("AgeClassText"), std::string("Slash more than 3 years old"));
        QCOMPARE(siteEdits, 1);
    }

    void acresBoxesShareTheField() {
        auto* a = control("txtAcres");
        focus(a);
        a->selectAll();
        TypeKeys(a, "99999");
        QCOMPARE(inv->area("Acres"), std::string("99999"));
        // The second acres box shows the same stored field but is hidden in this layout.
        QCOMPARE(control("txtAcres2")->text(), QString("99999"));
        QVERIFY(!control("txtAcres2")->isVisible());
    }

    void layoutHidesPlanarFramesForPhotoSeries() {
        // The photo series layout hides the transect and break frames and the age class, but keeps
        // the foliage box.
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
        // A percent with no species is a state that typing would refuse; here it comes from the
        // stored row.
        inv->db().exec("UPDATE InventoryArea SET Species2 = NULL, Species2Text = '    ', SpeciesPercent2 = 40, "
                       "LocationName = 'Elk Flats'");
        panel->reload();
        QCOMPARE(siteEdits, 0);
        QCOMPARE(undo->count(), 0);
        QCOMPARE(control("txtAreaLocation")->text(), QString("Elk Flats"));
        QCOMPARE(control("txtPercent2")->text(), QString("40"));
        // Joined so one search covers every status requested during the reload.
        QVERIFY(!status.join('|').contains("species first"));
        auto* name = control("txtAreaLocation");
        focus(name);
        // The first key typed after the reload is what raises the first notice and the first undo
        // step.
        TypeKeys(name, "y");
        QCOMPARE(siteEdits, 1);
        QCOMPARE(undo->count(), 1);
        QCOMPARE(inv->area("LocationName"), std::string("Elk Flatsy"));
    }

    void enterMovesToTheNextBox() {
        auto* name = control("txtAreaLocation");
        focus(name);
        // Return and keypad Enter both move focus on to the next box in order.
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_VERIFY(control("txtOrg")->hasFocus());
        QTest::keyClick(control("txtOrg"), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(control("txtDate")->hasFocus());
    }

    void fitsTheEntryTabWidth() {
        // When the variable is set a picture of the panel is saved; the check below runs either
        // way.
        const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
        if (!folder.isEmpty()) panel->grab().save(folder + "/site-parameters.png");
        // The entry tab's window is about 1100 pixels wide.
        QVERIFY2(panel->minimumSizeHint().width() <= 1100,
                 qPrintable(QString::number(panel->minimumSizeHint().width())));
    }

    // The notes are no input of the calculation: opening them from the button and storing
    // a text keeps current results current, by the session's one rule; a break does not.
    void notesButtonOpensNotesAndKeepsTheResults() {
        app::RunPlan calculateOnly;
        // A run that calculates without saving leaves fresh results to test against.
        calculateOnly.save = false;
        QCOMPARE(app::RunInventory(inv->session, calculateOnly).stage, app::RunStage::Done);
        QVERIFY(!inv->session.resultsStale());
        int opened = 0;
        // The opener stands for the notes dialog and stores a text through the session.
        panel->setNotesOpener([&] {
            ++opened;
            inv->session.setNotes("Windthrow in plot 7.");
        });
        QTest::mouseClick(control<QPushButton>("cmdNotes"), Qt::LeftButton);
        QCOMPARE(opened, 1);
        QVERIFY(!inv->session.resultsStale());
        // Changing a class break is an input of the calculation, so it does mark the results
        // stale.
        inv->session.setSiteField(store::SiteField::ClassBreak2, store::Value{10.0});
        QVERIFY(inv->session.resultsStale());
    }

    // ---------------------------------------------------------------- undo

    // The keys typed into one box are one step, named after the box; a step taken back
    // leaves the stored row exactly as it was, and made again exactly as it was made.
    void typedKeysAreOneStepTakenBackExactly() {
        // The whole row as one string, so undo and redo can be compared exactly.
        const std::string original = inv->siteRow();
        auto* name = control("txtAreaLocation");
        focus(name);
        name->end(false);
        // Three keys in one box give a single step named after the box.
        TypeKeys(name, " II");
        QCOMPARE(undo->count(), 1);
        QCOMPARE(undo->undoText(), QString("Edit Site Name"));
        auto* len = control("txtTranLen2");
        focus(len);
        len->selectAll();
        // The length box takes decimals, and its step is named after the length class.
        TypeKeys(len, "7.5");
        QCOMPARE(inv->area("TrnsLen25_1"), std::string("7.5"));
        QCOMPARE(undo->count(), 2);
        QCOMPARE(undo->undoText(), QString("Edit Transect Length .25\" - .9\""));
        const std::string edited = inv->siteRow();

        undo->undo();
        // Undoing the length step brings back the example row's stored length, 6.
        QCOMPARE(len->text(), QString("6"));
        undo->undo();
        QCOMPARE(inv->siteRow(), original);
        QCOMPARE(name->text(), QString("Bear Creek Unit 4"));
        undo->redo();
        undo->redo();
        // Two redos restore the row exactly as it was after both edits.
        QCOMPARE(inv->siteRow(), edited);
        QCOMPARE(name->text(), QString("Bear Creek Unit 4 II"));
        QCOMPARE(len->text(), QString("7.5"));

        // Coming back to a box begins a step of its own.
        focus(control("txtOrg"));
        // Focus leaves and comes back, so the Backspace below starts a third step instead of
        // joining the name's first.
        focus(name);
        name->end(false);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(undo->count(), 3);
        undo->undo();
        // Undoing only the new step restores the row as it was after the first two.
        QCOMPARE(inv->siteRow(), edited);
    }

    // Typing a date that passes through dates on its way to one that is not leaves no step:
    // the date the box had comes back, and the edits taken back cancel out.
    void aDateGivenUpLeavesNoStep() {
        const std::string original = inv->siteRow();
        auto* date = control("txtDate");
        focus(date);
        date->selectAll();
        TypeKeys(date, "4/1/20x");
        // The partial text was a date for a while and was stored.
        QCOMPARE(inv->area("InventoryDate"), std::string("2020-04-01"));
        focus(control("txtInventoryBy"));
        // After leaving, the stored date and the undo stack both return to where they were, as if
        // nothing had been typed.
        QCOMPARE(inv->siteRow(), original);
        QCOMPARE(undo->count(), 0);

        // A calendar pick is a step of its own.
        focus(date);
        date->selectAll();
        // Typing the date is one step and the calendar pick another, which makes two.
        TypeKeys(date, "3/5/1999");
        QTest::mouseClick(control<QPushButton>("cmdCalendar"), Qt::LeftButton);
        emit panel->findChild<QCalendarWidget*>()->clicked(QDate(2026, 9, 2));
        QCOMPARE(undo->count(), 2);
        QCOMPARE(undo->undoText(), QString("Edit Date Taken"));
        undo->undo();
        // Undo takes back only the calendar pick, leaving the typed date in the row and the box.
        QCOMPARE(inv->area("InventoryDate"), std::string("1999-03-05"));
        QCOMPARE(date->text(), QString("03/05/1999"));
    }

    void speciesPickIsOneStepTakenBackExactly() {
        const std::string original = inv->siteRow();
        auto* sp3 = control<QComboBox>("cboSpPercent3");
        focus(sp3);
        // Clearing the species and resetting its percent and diameter is one step named after the
        // box.
        QTest::keyClick(sp3, Qt::Key_Delete);
        QCOMPARE(undo->count(), 1);
        QCOMPARE(undo->undoText(), QString("Clear Species 3"));
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("10"));
        undo->undo();
        QCOMPARE(inv->siteRow(), original);
        QCOMPARE(sp3->currentText(), QString("western larch"));
        QCOMPARE(control("txtPercent3")->text(), QString("5"));
        // Undo restores the percent 5, and the share goes back to 100 - 60 - 30 - 5 = 5.
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("5"));

        const int i = sp3->findText("lodgepole pine");
        sp3->setCurrentIndex(i);
        emit sp3->activated(i);
        // A pick from the list is named differently from a clear.
        QCOMPARE(undo->undoText(), QString("Choose Species 3"));
        QCOMPARE(inv->area("Species3"), std::string("108"));
        undo->undo();
        QCOMPARE(inv->siteRow(), original);
        QCOMPARE(sp3->currentText(), QString("western larch"));
        // Redo puts back both the name in the row and the text in the box.
        undo->redo();
        QCOMPARE(inv->area("Species3Text"), std::string("lodgepole pine"));
        QCOMPARE(sp3->currentText(), QString("lodgepole pine"));

        // Picking what is there already is no step.
        QCOMPARE(undo->count(), 1);
        // Activating the species that is already chosen stores nothing and pushes no step.
        emit sp3->activated(i);
        QCOMPARE(undo->count(), 1);
    }

    void ageClassPickIsOneStepTakenBackExactly() {
        const std::string original = inv->siteRow();
        auto* age = control<QComboBox>("cboAgeClass");
        age->setCurrentIndex(2);
        // The pick is one step, and undoing it restores the row and the shown text.
        emit age->activated(2);
        QCOMPARE(undo->count(), 1);
        QCOMPARE(undo->undoText(), QString("Choose Age Class"));
        undo->undo();
        QCOMPARE(inv->siteRow(), original);
        QCOMPARE(age->currentText(), QString("Slash less than 1 year old"));
    }

    // Another coefficient set is one step; the results go stale, and taking the step back
    // restores the row exactly.
    void coefficientSetPickIsOneStepAndMakesTheResultsStale() {
        app::RunPlan calculateOnly;
        calculateOnly.save = false;
        QCOMPARE(app::RunInventory(inv->session, calculateOnly).stage, app::RunStage::Done);
        QVERIFY(!inv->session.resultsStale());
        const std::string original = inv->siteRow();
        auto* sets = control<QComboBox>("cboCoefficients");
        // With exactly two sets, 1 - brown is the index of the other one: if brown is 1 the loop
        // picks 1 then 0.
        QCOMPARE(sets->count(), 2);
        QCOMPARE(sets->currentText(), QString(store::kMeasuredSecantsSet));
        const int brown = sets->findText(store::kBrownGeneralSet);
        QVERIFY(brown >= 0);
        for (int pick : {brown, 1 - brown}) {
            sets->setCurrentIndex(pick);
            emit sets->activated(pick);
        }
        // Each activation that changes the set pushes its own step.
        QCOMPARE(undo->count(), 2); // two picks, two steps
        QCOMPARE(undo->undoText(), QString("Choose Coefficients"));
        undo->undo();
        QCOMPARE(inv->area("CoefficientSet"), std::string(store::kBrownGeneralSet));
        // Undoing back to the brown set still leaves the results stale, since a calculation input
        // changed.
        QVERIFY(inv->session.resultsStale());
        undo->undo();
        QCOMPARE(inv->siteRow(), original);
        // The second undo restores the row exactly and the box follows it.
        QCOMPARE(sets->currentText(), QString(store::kMeasuredSecantsSet));
    }

    // The boxes show every change of the row made through the session, whoever made it.
    void boxesFollowTheSession() {
        inv->session.setSiteField(SiteField::SiteName, std::string("Elk Flats"));
        inv->session.setSiteField(SiteField::Acres, std::int64_t{75});
        inv->session.setSiteField(SiteField::DateTaken, std::string("2025-06-30"));
        inv->session.setSiteField(SiteField::FoliageRetained, std::int64_t{20});
        // Clearing species 1 through the session resets its percent as well.
        inv->session.chooseSpecies(1, std::nullopt);
        QCOMPARE(control("txtAreaLocation")->text(), QString("Elk Flats"));
        QCOMPARE(control("txtAcres")->text(), QString("75"));
        QCOMPARE(control("txtAcres2")->text(), QString("75"));
        QCOMPARE(control("txtDate")->text(), QString("06/30/2025"));
        QCOMPARE(control<QComboBox>("cboNeedles")->currentText(), QString("20"));
        QCOMPARE(control<QComboBox>("cboSpPercent1")->currentText(), QString());
        QCOMPARE(control("txtPercent1")->text(), QString("0"));
        // With the first percent cleared the share is 100 - 0 - 30 - 5 = 65.
        QCOMPARE(control<QLabel>("lblPercentMixed")->text(), QString("65"));

        // Closed: the boxes are empty and take nothing.
        inv->session.closeInventory();
        QCOMPARE(control("txtAreaLocation")->text(), QString());
        // A closed inventory leaves the combo boxes with no item chosen.
        QCOMPARE(control<QComboBox>("cboAgeClass")->currentIndex(), -1);
        auto* name = control("txtAreaLocation");
        focus(name);
        TypeKeys(name, "x");
        // Typing into a closed panel pushes no step.
        QCOMPARE(undo->count(), 0);
    }

    void siteModelKeepsTheModelContract() {
        // The model gets its own edits and undo stack, apart from the panel's.
        app::ui::InventoryEdits edits(inv->session);
        app::ui::SiteRowModel model(edits);
        // The tester checks the model's structure and signals after every change and fails the
        // test through QtTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QUndoStack& steps = edits.stack();
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The model is reloaded on each session notice, like the panel.
        connect(notifier.get(), &app::ui::SessionNotifier::siteChanged, &model, &app::ui::SiteRowModel::reload);

        const QModelIndex acres = model.indexOf(SiteField::Acres);
        const QVariant species2 = model.data(model.indexOf(SiteField::Species2Code));
        QCOMPARE(model.data(acres).toLongLong(), 120);
        QCOMPARE(model.headerData(acres.column(), Qt::Horizontal).toString(), QString("Acres"));
        QVERIFY(model.setData(acres, QVariant::fromValue<qlonglong>(80)));
        QCOMPARE(inv->area("Acres"), std::string("80"));
        QCOMPARE(changed.size(), 1);
        // dataChanged covers exactly the one changed cell.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), acres);
        QCOMPARE(changed.at(0).at(1).toModelIndex(), acres);
        // A double equal to the stored 80 still reports success, but nothing is stored and no step
        // is pushed.
        QVERIFY(model.setData(acres, 80.0)); // the same value: nothing stored, no step
        QCOMPARE(steps.count(), 1);

        // A name is set with its code only; a species with its name.
        QVERIFY(!(model.flags(model.indexOf(SiteField::Species2Name)) & Qt::ItemIsEditable));
        // The name cannot be set on its own, and a bare code is refused; only a code paired with
        // its name is accepted.
        QVERIFY(!model.setData(model.indexOf(SiteField::Species2Name), QString("aspen")));
        QVERIFY(!model.setData(model.indexOf(SiteField::Species2Code), QVariant::fromValue<qlonglong>(746)));
        QVERIFY(model.setData(model.indexOf(SiteField::Species2Code),
                              QVariant::fromValue(store::SpeciesChoice{746, "quaking aspen"})));
        QCOMPARE(model.data(model.indexOf(SiteField::Species2Name)).toString(), QString("quaking aspen"));
        // The first undo takes back the species, the second the acres.
        steps.undo();
        steps.undo();
        QCOMPARE(model.data(acres).toLongLong(), 120);
        QCOMPARE(model.data(model.indexOf(SiteField::Species2Code)), species2);

        inv->session.closeInventory();
        // Reloaded explicitly here; afterwards the cells are invalid, read-only and refuse writes.
        model.reload();
        QVERIFY(!model.data(acres).isValid());
        QVERIFY(!(model.flags(acres) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(acres, QVariant::fromValue<qlonglong>(5)));
    }
};

// QTEST_MAIN creates the application object the widgets need; the moc include is required because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(SiteParametersPanelTest)
#include "SiteParametersPanelTest.moc"
