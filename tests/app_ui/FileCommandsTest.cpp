// New, Open, Save and Save As from the main window's menus, with their dialogs answered.
#include "app/ui/FileCommands.h"
#include "UiTestSupport.h"
#include "app/ui/EntryTab.h"
#include "app/ui/GridTableModel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace sorrelby;
using store::InventoryKind;
namespace fs = std::filesystem;

// Runs the main window's file commands by triggering its actions by name. The fixture's fake file
// dialog and message box give the answers that each test prepares, and they record every request
// they see. Disk contents are read with a separate store::Database on the file itself, while edits
// go into the window's working copy. This tells apart what a command wrote to disk from what only
// changed in memory. cleanup fails the slot if either fake was asked something the test did not
// prepare.
class FileCommandsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    app::ui::MainWindow& w() { return *f->window; }
    // Looks up a main window action by its key string. The keys are mixed names such as "mnuSave"
    // and "New Photo", so they are passed as they stand.
    QAction* act(const char* key) { return w().action(QString::fromUtf8(key)); }
    // Reads plot 1's slope straight from the file on disk. It expects a row, and std::get throws
    // bad_variant_access if the value is not an integer.
    static std::int64_t slopeOfPlot1(const fs::path& file) {
        auto db = store::Database::open(file);
        return std::get<std::int64_t>(*db.scalar("SELECT TrnsSlope FROM Plot WHERE PlotNumber = 1"));
    }
    // Writes to the working copy only, so the file on disk shows the value only after a command
    // saves it.
    void editSlopeOfPlot1(int value) {
        f->state.work.db().prepare("UPDATE Plot SET TrnsSlope = ? WHERE PlotNumber = 1").bind(1, value).run();
    }
    QString path(const fs::path& p) { return QString::fromStdString(p.string()); }

private slots:
    void init() { f = std::make_unique<test::WindowFixture>(); }
    // Checked before the reset, so a dialog or box the test did not answer fails this slot.
    void cleanup() {
        QCOMPARE(f->files.unexpected, 0);
        QCOMPARE(f->asker.unexpected, 0);
        f.reset();
    }

    void openBindsTheFileWithTitleKindAndGrids() {
        const fs::path file = f->copyExample("PIExample.spi", "Bear Creek.spi");
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        // The last recorded dialog call is the open, so save must be false.
        const auto& call = f->files.calls.back();
        QVERIFY(!call.save);
        QCOMPARE(call.request.title, QStringLiteral("Open Existing File"));
        QCOMPARE(call.request.folder, path(f->dataFolder));
        QCOMPARE(call.request.fileName, QString());
        // The filter holds pairs of label and pattern, separated by '|'.
        QCOMPARE(call.request.filter,
                 QStringLiteral("Planar Intercept Files(*.spi)|*.spi|Access Databases (*.mdb)|*.Mdb"));
        // The title is the full path, then the "[*]" placeholder that Qt replaces with the
        // modified mark, then the program name.
        QCOMPARE(w().windowTitle(), path(file) + QStringLiteral("[*] (Sorrelby)"));
        QCOMPARE(w().fileTypeBox()->text(), QStringLiteral("Planar Intercept Inventory"));
        QCOMPARE(w().entryTab()->plotModel()->rowCount(), 12);
        QVERIFY(w().entryTab()->materialModel()->rowCount() == 4); // the lines of the first plot
        QVERIFY(act("mnuSave")->isEnabled());
        // The photo series filter for the other kind; a file opens with the command's kind.
        f->openThroughMenu(InventoryKind::PhotoSeries, file);
        QCOMPARE(f->files.calls.back().request.filter,
                 QStringLiteral("Photo Series Files(*.sps)|*.sps|Access Databases (*.mdb)|*.Mdb"));
        // The kind comes from the command used, so the planar .spi file opens here as a photo
        // series inventory.
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PhotoSeries);
        QVERIFY(w().fileTypeBox()->text().startsWith(QStringLiteral("Photo Series Inventory")));
    }

    void newWithCancelKeepsNameAndKindButHasSaved() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        editSlopeOfPlot1(61);
        // A nullopt answer stands for a cancelled file dialog.
        f->files.answers.push_back(std::nullopt);
        act("New Photo")->trigger();
        QCOMPARE(f->files.calls.back().request.title, QStringLiteral("Create New File, Save as ..."));
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PlanarIntercept);
        QCOMPARE(f->state.values.CurrentFile, file);
        // 61 on disk shows that New saved the pending edit before its dialog was cancelled. The
        // name, the kind and the bound working copy stay as they were.
        QCOMPARE(slopeOfPlot1(file), 61);
        QVERIFY(f->state.work.isBound());
        QCOMPARE(w().entryTab()->plotModel()->rowCount(), 12);
    }

    void newOntoAnExistingNameAnsweringNoChangesNothingButTheSave() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        const fs::path other = f->copyExample("PIExample.spi", "Intercept1.spi");
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        editSlopeOfPlot1(62);
        f->files.answers.push_back(path(other));
        // The replace question is answered No.
        f->asker.answers = {false};
        act("mnuNewIntercept")->trigger();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QCOMPARE(f->asker.boxes[0].text, path(other) + QStringLiteral(" exists. Do you wish to replace it?"));
        QCOMPARE(f->asker.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(f->state.values.CurrentFile, file);
        // The current file got the save (62), while the file named in the dialog keeps the
        // example's own slope of 30.
        QCOMPARE(slopeOfPlot1(file), 62);
        QCOMPARE(slopeOfPlot1(other), 30);
        QCOMPARE(w().entryTab()->plotModel()->rowCount(), 12);
    }

    void newInventoryExistsOnlyInTheWorkingCopyUntilSaved() {
        // The organization setting is copied into the new inventory's InventoryArea row.
        f->settings.setValue(app::settings::Org, "Sawtooth RD");
        f->files.answers.push_back(path(f->dataFolder / "Unit 9.spi"));
        act("New Intercept")->trigger();
        QVERIFY(!fs::exists(f->dataFolder / "Unit 9.spi"));
        QCOMPARE(w().entryTab()->plotModel()->rowCount(), 0);
        QVERIFY(act("Calc")->isEnabled());
        auto db = f->workDb();
        auto st = db.prepare("SELECT LrgeBrk1, LrgeBrk2, LrgeBrk3, Organization FROM InventoryArea");
        QVERIFY(st.step());
        // The three breaks are packed as LrgeBrk1*10000 + LrgeBrk2*100 + LrgeBrk3, so 60920 means
        // 6, 9 and 20.
        QCOMPARE(st.getInt(0) * 10000 + st.getInt(1) * 100 + st.getInt(2), 60920);
        QCOMPARE(QString::fromStdString(st.getText(3)), QStringLiteral("Sawtooth RD"));
        act("Save")->trigger(); // validation finds no plots but the save goes on
        QVERIFY(f->asker.texts().join('|').contains(QStringLiteral("-  No Plots Entered")));
        QVERIFY(fs::exists(f->dataFolder / "Unit 9.spi"));

        // A new photo series inventory asks for its books before its layout: OK at once
        // gives multiple books.
        f->files.answers.push_back(path(f->dataFolder / "Photo1.sps"));
        act("New Photo")->trigger();
        QCOMPARE(f->state.values.InventoryKind, InventoryKind::PhotoSeries);
        // No photo series answer was queued, so the one question about the books is answered by
        // default.
        QCOMPARE(f->photoSeriesAsked, 1);
        QCOMPARE(w().fileTypeBox()->text(), QStringLiteral("Photo Series Inventory - Multiple Book"));
    }

    void newSingleBookInventoryTakesTheBooksBreaksIntoItsLayout() {
        // Answers the books question with a single book, its label, and breaks 9, 20 and 0.
        f->photoSeriesAnswers.push_back({store::PhotoSeriesType::SingleBook, "PPLP-2", {9, 20, 0}});
        f->files.answers.push_back(path(f->dataFolder / "Photo1.sps"));
        act("New Photo")->trigger();
        QCOMPARE(w().fileTypeBox()->text(), QStringLiteral("Photo Series Inventory - Single Book"));
        QCOMPARE(f->state.values.LargeClassCount, 3);
        auto st =
            f->workDb().prepare("SELECT InventoryType, BookLabel, LrgeBrk1, LrgeBrk2, LrgeBrk3 FROM InventoryArea");
        QVERIFY(st.step());
        QCOMPARE(QString::fromStdString(st.getText(0) + "|" + st.getText(1)), QStringLiteral("SB|PPLP-2"));
        // Using the same packing as above, 9*10000 + 20*100 + 0 = 92000.
        QCOMPARE(st.getInt(2) * 10000 + st.getInt(3) * 100 + st.getInt(4), 92000);
        // Nothing is on disk until the first save.
        QVERIFY(!fs::exists(f->dataFolder / "Photo1.sps"));
    }

    void theProposedNameSkipsFilesThatExist() {
        f->copyExample("PIExample.spi", "Intercept1.spi");
        f->copyExample("PIExample.spi", "Intercept2.spi");
        f->files.answers.push_back(std::nullopt);
        act("New Intercept")->trigger();
        const auto& r = f->files.calls.back().request;
        // Intercept1 and Intercept2 already exist, so the next free number, 3, is proposed in the
        // data folder.
        QCOMPARE(r.fileName, path(f->dataFolder / "Intercept3.spi"));
        QCOMPARE(r.folder, path(f->dataFolder));
        QCOMPARE(r.defaultSuffix, QStringLiteral("spi"));
    }

    void saveAsOntoAnExistingFileReplacesItAndLeavesTheOldFile() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        // The target is a copy of the photo series example named with the .spi extension, so only
        // its slope is compared afterwards.
        const fs::path target = f->copyExample("PSExample.sps", "b.spi");
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        editSlopeOfPlot1(63);
        f->files.answers.push_back(path(target));
        f->asker.answers = {true};
        act("mnuSaveAs")->trigger();
        QCOMPARE(f->files.calls.back().request.title, QStringLiteral("Save File as ..."));
        // Save As proposes the current file's own path as the name.
        QCOMPARE(f->files.calls.back().request.fileName, path(file));
        QCOMPARE(f->asker.boxes.back().text, path(target) + QStringLiteral(" exists. Do you wish to replace it?"));
        QCOMPARE(f->state.values.CurrentFile, target);
        QCOMPARE(slopeOfPlot1(target), 63);
        QCOMPARE(slopeOfPlot1(file), 30);
        QCOMPARE(w().windowTitle(), path(target) + QStringLiteral("[*] (Sorrelby)"));
        // The bound inventory is now the new file: an edit and a save reach it, not the old one.
        editSlopeOfPlot1(64);
        act("Save")->trigger();
        QCOMPARE(slopeOfPlot1(target), 64);
        QCOMPARE(slopeOfPlot1(file), 30);
    }

    void saveAsAnsweringNoWritesNothing() {
        const fs::path file = f->copyExample("PIExample.spi", "a.spi");
        const fs::path target = f->copyExample("PSExample.sps", "b.spi");
        // Takes the whole byte content of the target, so any write to it would show.
        const std::string before = test::ReadFile(target);
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        f->files.answers.push_back(path(target));
        f->asker.answers = {false};
        act("mnuSaveAs")->trigger();
        QCOMPARE(f->state.values.CurrentFile, file);
        QVERIFY(test::ReadFile(target) == before);
    }

    void aReadOnlyFileIsKeptAndSaveAsIsOffered() {
        const fs::path file = f->copyExample("PIExample.spi", "locked.spi");
        const fs::path other = f->dataFolder / "unlocked.spi";
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        // The file is made read-only after it is opened, so the open succeeds and only Save meets
        // the read-only file.
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        editSlopeOfPlot1(63);
        // Yes to the read-only question leads to the Save As dialog, which is answered with other.
        f->asker.answers = {true};
        f->files.answers.push_back(path(other));
        act("Save")->trigger();
        QVERIFY(f->asker.boxes.back().text.startsWith(QStringLiteral("The file ") + path(file) +
                                                      QStringLiteral(" is read-only; save it under another name")));
        QCOMPARE(f->files.calls.back().request.title, QStringLiteral("Save File as ..."));
        QCOMPARE(f->state.values.CurrentFile, other);
        QCOMPARE(slopeOfPlot1(other), 63);
        QCOMPARE(slopeOfPlot1(file), 30);
        // Only the permission bits are compared, and the file is still read-only after the save
        // went elsewhere.
        QCOMPARE(fs::status(file).permissions() & fs::perms::all,
                 fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }

    void aRefusedFileLeavesNoInventoryAndIsNeverWritten() {
        const fs::path junk = f->dataFolder / "notes.spi";
        test::WriteFile(junk, "field notes, not an inventory");
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->copyExample("PIExample.spi", "a.spi"));
        // The junk file is opened over a bound inventory. The one message box is the refusal, and
        // the previous inventory is not kept either.
        f->openThroughMenu(InventoryKind::PlanarIntercept, junk);
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QVERIFY(!f->state.work.isBound());
        QVERIFY(!act("mnuSave")->isEnabled());
        QVERIFY(!act("mnuSaveAs")->isEnabled());
        QVERIFY(!act("Calc")->isEnabled());
        QCOMPARE(w().entryTab()->plotModel()->rowCount(), 0);
        QCOMPARE(w().windowTitle(), QStringLiteral("Sorrelby"));
        // Both the action and a direct save() run with nothing bound, and the junk bytes must stay
        // as they were.
        act("Save")->trigger();
        w().fileCommands().save();
        QCOMPARE(test::ReadFile(junk), std::string("field notes, not an inventory"));
        // Another file can be opened after it.
        f->openThroughMenu(InventoryKind::PlanarIntercept, f->dataFolder / "PIExample.spi");
        QVERIFY(f->state.work.isBound());
        QVERIFY(act("mnuSave")->isEnabled());
    }

    void anOlderFileIsUpgradedAndSaysSo() {
        const fs::path file = f->copyExample("PIExample.spi", "old.spi");
        {
            // The block ends this handle before the window opens the file.
            auto db = store::Database::open(file);
            db.exec("UPDATE DBinformation SET TableStructureVersion = '2.2'");
        }
        f->openThroughMenu(InventoryKind::PlanarIntercept, file);
        QCOMPARE(w().statusLine()->text(), QStringLiteral("File structure updated"));
    }
};

// QTEST_MAIN runs the slots, and the moc include serves the Q_OBJECT class in this .cpp.
QTEST_MAIN(FileCommandsTest)
#include "FileCommandsTest.moc"
