#pragma once
#include <QObject>
#include <QString>

namespace sorrelby::report {
enum class ReportKind;
}

namespace sorrelby::app::ui {

struct ProgramState;
class Asker;
class MainWindow;

// The Reports menu: each report brings what it needs up to date (the input report saves,
// the loading reports calculate when the results are stale), then writes the temporary
// report file in the program folder.
class ReportCommands : public QObject {
    Q_OBJECT
public:
    ReportCommands(ProgramState& state, Asker& asker, MainWindow& window);

    void planarInputs();
    void planarLoading();
    void photoLoading();

signals:
    // A report was written to this file and is ready to be shown.
    void reportWritten(const QString& file, const QString& title);

private:
    void write(report::ReportKind kind);
    ProgramState& state_;
    Asker& asker_;
    MainWindow& window_;
};

} // namespace sorrelby::app::ui
