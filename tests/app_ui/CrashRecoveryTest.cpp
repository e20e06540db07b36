// A window program killed after its edits: the next start offers them back before anything
// else, Recover shows them unsaved in the main window and Save puts them in their file,
// Discard removes them; a program still running keeps its work to itself.
#include "TableDump.h"
#include "UiTestSupport.h"
#include "app/ui/EntranceWindow.h"
#include "app/ui/StartUp.h"

#include <QAction>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace sorrelby;
using app::ui::StartUp;
namespace fs = std::filesystem;

class CrashRecoveryTest : public QObject {
    Q_OBJECT
    std::unique_ptr<test::WindowFixture> f;
    std::unique_ptr<QProcess> editor;
    fs::path file;
    fs::path note;

    QString path(const fs::path& p) { return QString::fromStdString(p.string()); }
    std::unique_ptr<StartUp> startUp(std::vector<std::string> words) {
        return std::make_unique<StartUp>(f->state, *f->window, app::ParseCommandLine(words));
    }
    std::string fileTables() {
        auto db = store::Database::open(file, store::OpenMode::ReadOnly);
        return test::DumpInventoryTables(db);
    }

    // Another window program over the same program folder opens the inventory and edits it;
    // `edited` is its working copy as it stored the edits.
    void startEditor(std::string& edited) {
        const fs::path dump = f->home / "edited.txt";
        editor = std::make_unique<QProcess>();
        editor->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        editor->start(QStringLiteral(CRASH_RECOVERY_EDITOR), {path(f->home.path()), path(file), path(dump)});
        QVERIFY2(editor->waitForStarted(), qPrintable(editor->errorString()));
        while (!editor->canReadLine()) QVERIFY2(editor->waitForReadyRead(120000), "the editor never finished");
        QCOMPARE(editor->readLine().trimmed(), QByteArray("edited"));
        edited = test::ReadFile(dump);
        QVERIFY(edited != fileTables());
    }
    void killEditor() {
        editor->kill(); // SIGKILL: nothing of its own ending runs
        QVERIFY(editor->waitForFinished());
        QCOMPARE(editor->exitStatus(), QProcess::CrashExit);
    }

private slots:
    void init() {
        f = std::make_unique<test::WindowFixture>();
        file = f->copyExample("PIExample.spi", "Bear Creek.spi");
        note = f->state.values.files.unsavedWorkNote();
    }
    void cleanup() {
        if (editor && editor->state() != QProcess::NotRunning) killEditor();
        editor.reset();
        QCOMPARE(f->files.unexpected, 0);
        QCOMPARE(f->asker.unexpected, 0);
        f.reset();
    }

    void theEditsOfAKilledProgramAreRecoveredUnsavedAndSavedToTheirFile() {
        const std::string original = fileTables();
        std::string edited;
        startEditor(edited);
        QVERIFY(fs::exists(note));

        // While it runs, its work is its own: a second program is refused the working copy.
        QVERIFY(!f->state.session.unsavedWork().claim());
        killEditor();
        QCOMPARE(fileTables(), original);

        QVERIFY(f->state.session.unsavedWork().claim());
        const fs::path other = f->copyExample("PIExample.spi", "other.spi");
        auto s = startUp({"SPI", other.string()});
        f->asker.answers = {true};
        s->StartProgram();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        const auto& question = f->asker.boxes[0];
        QVERIFY2(
            QRegularExpression(QStringLiteral("^Sorrelby closed without saving Bear Creek\\.spi \\(3 plots and the "
                                              "site parameters changed at \\d\\d:\\d\\d\\)\\. Recover those "
                                              "changes\\?$"))
                .match(question.text)
                .hasMatch(),
            qPrintable(question.text));
        QCOMPARE(question.answers, QStringList({"Recover", "Discard"}));

        // The recovered edits, not the command line's file, unsaved and marked so.
        QVERIFY(f->window->isVisible());
        QCOMPARE(f->state.values.CurrentFile, file);
        QVERIFY(f->window->isWindowModified());
        QVERIFY(f->window->windowTitle().contains(QStringLiteral("Bear Creek.spi")));
        QVERIFY(f->window->statusLine()->text().contains(QStringLiteral("Recovered the unsaved changes")));
        QVERIFY(f->window->statusLine()->text().contains(path(other) + QStringLiteral(" was not opened.")));
        {
            auto db = f->workDb();
            QCOMPARE(test::DumpInventoryTables(db), edited);
        }
        QCOMPARE(fileTables(), original);
        QVERIFY(fs::exists(note));

        f->window->action(QStringLiteral("mnuSave"))->trigger();
        QCOMPARE(fileTables(), edited);
        QVERIFY(!f->window->isWindowModified());
        QVERIFY(!fs::exists(note));
    }

    void discardedEditsAreGoneAndTheProgramStartsAsUsual() {
        const std::string original = test::ReadFile(file);
        std::string edited;
        startEditor(edited);
        killEditor();

        QVERIFY(f->state.session.unsavedWork().claim());
        auto s = startUp({});
        f->asker.answers = {false};
        s->StartProgram();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
        QVERIFY(!fs::exists(note));
        QVERIFY(!fs::exists(f->state.values.files.workFile()));
        QCOMPARE(test::ReadFile(file), original);
        QVERIFY(s->entrance() && s->entrance()->isVisible());
        QVERIFY(!f->window->isVisible());

        // Nothing is offered again.
        auto again = startUp({});
        again->StartProgram();
        QCOMPARE(f->asker.boxes.size(), size_t(1));
    }

    // A file handed over by a second start before the question was answered waits for it:
    // opening it first would have replaced the working copy holding the edits.
    void aFileHandedOverMeanwhileWaitsForTheAnswer() {
        std::string edited;
        startEditor(edited);
        killEditor();
        QVERIFY(f->state.session.unsavedWork().claim());
        const fs::path other = f->copyExample("PIExample.spi", "other.spi");
        auto s = startUp({});
        s->takeCommandLine(app::ParseCommandLine(std::vector<std::string>{"SPI", other.string()}));
        QVERIFY(!f->state.work.isBound());
        QVERIFY(fs::exists(note));
        f->asker.answers = {true, true}; // Recover; then save them before the other file opens
        s->StartProgram();
        QTRY_COMPARE(f->state.values.CurrentFile, other);
        QCOMPARE(fileTables(), edited);
    }

    void aRunningProgramsWorkIsNeitherOfferedNorRemoved() {
        std::string edited;
        startEditor(edited);
        QVERIFY(!f->state.session.unsavedWork().claim());
        auto s = startUp({});
        s->StartProgram();
        QVERIFY(f->asker.boxes.empty());
        QVERIFY(s->entrance()->isVisible());
        QVERIFY(fs::exists(note));
        auto db = store::Database::open(f->state.values.files.workFile(), store::OpenMode::ReadOnly);
        QCOMPARE(test::DumpInventoryTables(db), edited);
    }
};

QTEST_MAIN(CrashRecoveryTest)
#include "CrashRecoveryTest.moc"
