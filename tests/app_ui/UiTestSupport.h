#pragma once
// Fixtures of the window tests: a program folder of their own, settings in a temporary
// file, and dialogs answered from a script instead of by a user.
#include "TestFolder.h"
#include "app/Settings.h"
#include "app/ui/MainWindow.h"
#include "app/ui/ProgramState.h"
#include "app/ui/UserDialogs.h"

#include <deque>
#include <memory>
#include <optional>

namespace sorrelby::test {

// File dialogs that give the queued answers (nothing = Cancel) and remember each request.
class ScriptedFileDialogs : public app::ui::FileDialogs {
public:
    struct Call {
        bool save;
        Request request;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Call> calls;
    int unexpected = 0; // dialogs shown with no answer queued

    std::optional<QString> openFile(QWidget*, const Request& request) override { return answer(false, request); }
    std::optional<QString> saveFile(QWidget*, const Request& request) override { return answer(true, request); }

private:
    std::optional<QString> answer(bool save, const Request& request);
};

// Message boxes answered from a queue of Yes (true) / No (false); every text is kept.
class ScriptedAsker : public app::ui::Asker {
public:
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon;
        bool question;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // of a question
        QStringList answers = {}; // of a question with answers of its own, the kept one first
    };
    std::deque<bool> answers;
    std::vector<Box> boxes;
    int unexpected = 0; // questions asked with no answer queued

    bool askYesNo(QWidget*, const QString& text, QMessageBox::Icon icon, const QString& title,
                  QMessageBox::StandardButton defaultButton) override;
    // Answered from the same queue: true keeps.
    bool askKeepOrGiveUp(QWidget*, const QString& text, const QString& keep, const QString& giveUp) override;
    void tell(QWidget*, const QString& text, QMessageBox::Icon icon, const QString& title) override;
    QStringList texts() const;
};

// A program folder prepared as at start-up (Data with the examples, the help page), with
// settings of its own, and the main window over it, not yet shown.
struct WindowFixture {
    WindowFixture();
    ~WindowFixture();

    // Copies an example into the data folder under `name` and returns its path.
    std::filesystem::path copyExample(const std::string& example, const std::string& name);
    // Opens a file through the File menu command of its kind, the dialog answering `file`.
    void openThroughMenu(store::InventoryKind kind, const std::filesystem::path& file);
    // A connection of its own to the working copy, to read what the window stored.
    store::Database workDb();

    TestProgramFolder home;
    std::filesystem::path dataFolder;
    app::IniSettings settings;
    app::ui::ProgramState state;
    ScriptedFileDialogs files;
    ScriptedAsker asker;
    std::unique_ptr<app::ui::MainWindow> window;
    // What frmCreatePS answers for each new photo series inventory (none queued: OK at once).
    std::deque<store::PhotoSeriesBasis> photoSeriesAnswers;
    int photoSeriesAsked = 0;
};

} // namespace sorrelby::test
