#include "ReportCommands.h"

#include "BusyCursor.h"
#include "CalcCommands.h"
#include "FileCommands.h"
#include "MainWindow.h"
#include "ProgramState.h"
#include "UserDialogs.h"
#include "report/PhotoLoadingReport.h"
#include "report/PlanarInputReport.h"
#include "report/PlanarLoadingReport.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"

#include <QDir>

namespace sorrelby::app::ui {

ReportCommands::ReportCommands(ProgramState& state, Asker& asker, MainWindow& window)
    : QObject(&window), state_(state), asker_(asker), window_(window) {}

void ReportCommands::planarInputs() {
    if (!state_.work.isBound()) return;
    window_.fileCommands().save();
    write(Report::PlanarInputs);
}

void ReportCommands::planarLoading() {
    if (!state_.work.isBound() || !window_.calcCommands().bringResultsUpToDate()) return;
    write(Report::PlanarLoading);
}

void ReportCommands::photoLoading() {
    if (!state_.work.isBound() || !window_.calcCommands().bringResultsUpToDate()) return;
    write(Report::PhotoLoading);
}

void ReportCommands::write(Report report) {
    if (!state_.work.isBound()) return;
    const auto file = state_.values.files.reportFile();
    QString title;
    try {
        BusyCursor busy;
        store::Database& db = state_.work.db();
        report::ReportSiteValues site = report::ReadReportSiteValues(db);
        site.sourceFile = state_.values.CurrentFile.string();
        site.producedAt = report::ProducedAtNow();
        switch (report) {
        case Report::PlanarInputs:
            report::WritePlanarInputReport(db, site, report::ReadPlotGridRows(db), file);
            title = QString::fromLatin1(report::kPlanarInputTitle);
            break;
        case Report::PlanarLoading:
            report::WritePlanarLoadingReport(db, site, file);
            title = QString::fromLatin1(report::kPlanarLoadingTitle);
            break;
        case Report::PhotoLoading:
            report::WritePhotoLoadingReport(db, site, file);
            title = QString::fromLatin1(report::kPhotoLoadingTitle);
            break;
        }
    } catch (const std::exception& e) {
        asker_.tell(&window_, tr("The report could not be written:\n%1").arg(QString::fromStdString(e.what())),
                    QMessageBox::Critical);
        return;
    }
    const QString path = QDir::toNativeSeparators(QString::fromStdString(file.string()));
    window_.ShowStatus(StatusMode::Information, tr("%1 written to %2").arg(title, path));
    emit reportWritten(path, title);
}

} // namespace sorrelby::app::ui
