#include "UiTestSupport.h"

#include "app/ProgramValues.h"

#include <QAction>
#include <QtTest>

namespace fs = std::filesystem;

namespace sorrelby::test {

std::optional<QString> ScriptedFileDialogs::answer(bool save, const Request& request) {
    // The request is recorded before the queue is checked, so even an unanswered dialog shows up
    // in `calls`.
    calls.push_back({save, request});
    if (answers.empty()) {
        ++unexpected;
        return std::nullopt;
    }
    // The text is taken out of the optional: copying the optional itself trips a false
    // "may be used uninitialized" in GCC.
    const bool cancelled = !answers.front();
    const QString a = cancelled ? QString() : *answers.front();
    // The entry is consumed whether it is a path or a Cancel, so each queued entry pairs with one
    // dialog, in order.
    answers.pop_front();
    if (cancelled) return std::nullopt;
    return a;
}

bool ScriptedAsker::askYesNo(QWidget*, const QString& text, QMessageBox::Icon icon, const QString& title,
                             QMessageBox::StandardButton defaultButton) {
    boxes.push_back({text, title, icon, true, defaultButton});
    if (answers.empty()) {
        ++unexpected;
        return false;
    }
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedAsker::askKeepOrGiveUp(QWidget* parent, const QString& text, const QString& keep, const QString& giveUp) {
    // Goes through askYesNo so this question shares the Yes/No queue and the `unexpected` counter.
    // askYesNo pushes a box before any return, so `boxes.back()` is the box just asked, which then
    // gets the two answer labels, keep first.
    const bool kept = askYesNo(parent, text, QMessageBox::Question, {}, QMessageBox::NoButton);
    boxes.back().answers = {keep, giveUp};
    return kept;
}

void ScriptedAsker::tell(QWidget*, const QString& text, QMessageBox::Icon icon, const QString& title) {
    // Information boxes take nothing from the queue and never count as unexpected.
    boxes.push_back({text, title, icon, false});
}

QStringList ScriptedAsker::texts() const {
    QStringList out;
    for (const auto& b : boxes) out << b.text;
    return out;
}

// Members start in declaration order: home first, then settings, whose ini file lives in it, then
// state, which uses both.
WindowFixture::WindowFixture() : settings(home / "Fenwright.ini"), state(home.path(), settings) {
    dataFolder = app::PrepareProgramFolder(state.values.files);
    fs::create_directories(home / "help");
    fs::copy_file(BuildProgramFolder() / "help" / "Sorrelby.html", home / "help" / "Sorrelby.html");
    window = std::make_unique<app::ui::MainWindow>(state, app::ui::UserDialogs{files, asker});
    // Every call to the chooser is counted, then answered from photoSeriesAnswers, oldest first.
    window->setPhotoSeriesChooser([this] {
        ++photoSeriesAsked;
        if (photoSeriesAnswers.empty()) return store::PhotoSeriesBasis{}; // OK at once: multiple books
        const store::PhotoSeriesBasis b = photoSeriesAnswers.front();
        photoSeriesAnswers.pop_front();
        return b;
    });
}

WindowFixture::~WindowFixture() {
    // The window may still ask on its way out; nobody is there to answer.
    if (window) {
        window->hide();
        window.reset();
    }
}

fs::path WindowFixture::copyExample(const std::string& example, const std::string& name) {
    const fs::path target = dataFolder / name;
    fs::copy_file(home / example, target, fs::copy_options::overwrite_existing);
    return target;
}

void WindowFixture::openThroughMenu(store::InventoryKind kind, const fs::path& file) {
    // The path is queued before the trigger, so the dialog the command opens finds its answer
    // waiting.
    files.answers.push_back(QString::fromStdString(file.string()));
    window
        ->action(kind == store::InventoryKind::PlanarIntercept ? QStringLiteral("Open Intercept")
                                                               : QStringLiteral("Open Photo"))
        ->trigger();
}

store::Database WindowFixture::workDb() {
    return store::Database::open(state.values.WorkFile());
}

} // namespace sorrelby::test
