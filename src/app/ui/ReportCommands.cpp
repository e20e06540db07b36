/*
 * Runs the Reports menu commands. Each command returns at once when no working copy is bound. It
 * then prepares the inventory, either saving it or bringing the results up to date, and stops if
 * that update fails. write() produces the report file named by the program values, shows a status
 * line and emits reportWritten. A write error is told to the user, and no signal is emitted.
 */
#include "ReportCommands.h"

#include "BusyCursor.h"
#include "CalcCommands.h"
#include "FileCommands.h"
#include "MainWindow.h"
#include "ProgramState.h"
#include "UserDialogs.h"
#include "report/InventoryReports.h"

#include <QDir>

namespace sorrelby::app::ui {

ReportCommands::ReportCommands(ProgramState& state, Asker& asker, MainWindow& window)
    : QObject(&window), state_(state), asker_(asker), window_(window) {}

void ReportCommands::planarInputs() {
    if (!state_.work.isBound()) return;
    window_.fileCommands().save();
    write(report::ReportKind::PlanarInputs);
}

void ReportCommands::planarLoading() {
    // A false answer from bringResultsUpToDate stops the report before anything is written.
    if (!state_.work.isBound() || !window_.calcCommands().bringResultsUpToDate()) return;
    write(report::ReportKind::PlanarLoading);
}

void ReportCommands::photoLoading() {
    if (!state_.work.isBound() || !window_.calcCommands().bringResultsUpToDate()) return;
    write(report::ReportKind::PhotoLoading);
}

void ReportCommands::write(report::ReportKind kind) {
    if (!state_.work.isBound()) return;
    const auto file = state_.values.files.reportFile();
    const QString title = QString::fromLatin1(report::ReportTitle(kind));
    try {
        // The busy cursor lasts only while the report is written; it ends before any error message
        // appears.
        BusyCursor busy;
        report::WriteReport(state_.work.db(), kind, state_.values.CurrentFile.string(), file);
    } catch (const std::exception& e) {
        asker_.tell(&window_, tr("The report could not be written:\n%1").arg(QString::fromStdString(e.what())),
                    QMessageBox::Critical);
        return;
    }
    // The path is shown with native separators, both in the status line and in the signal.
    const QString path = QDir::toNativeSeparators(QString::fromStdString(file.string()));
    window_.ShowStatus(StatusMode::Information, tr("%1 written to %2").arg(title, path));
    emit reportWritten(path, title);
}

} // namespace sorrelby::app::ui
