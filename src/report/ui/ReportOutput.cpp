/*
 * Joins the print context, the report viewer and graph printing for the main window. A single
 * PrintContext, built over this object's own dialogs, serves the viewer, printer setup and graph
 * printing. The last graph result is kept for lastGraphs.
 */
#include "ReportOutput.h"

#include <QApplication>
#include <QDir>

namespace sorrelby::report::ui {

// Order matters: dialogs_ must exist before context_ takes a reference to it, and context_ before
// viewer_ is given *context_. Both hold because the members are declared in that order.
ReportOutput::ReportOutput(store::ProgramFiles files, app::ui::UserDialogs dialogs, QWidget* window,
                           PrintContext::StatusFunction status)
    : QObject(window), window_(window), dialogs_(dialogs),
      context_(std::make_unique<PrintContext>(dialogs_, std::move(status))),
      viewer_(std::make_unique<ReportViewer>(*context_, std::move(files), window)) {
    setObjectName("reportOutput");
}

ReportOutput::~ReportOutput() = default;

void ReportOutput::showReport(const QString& proposedName) {
    viewer_->showReport(proposedName);
}

void ReportOutput::printerSetup() {
    PrinterSetup(*context_, window_);
}

GraphPrintResult ReportOutput::printGraphs(GraphSet set, const ResultCharts& charts, const GraphPageHeader& header) {
    context_->showStatus(QStringLiteral("Printing graph"));
    // Repaints the status line without handling user input, so nothing can be clicked as printing
    // starts.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lastGraphs_ = PrintGraphs(*context_, set, charts, header, window_);
    const GraphPrintResult& result = lastGraphs_;
    QString complete = QStringLiteral("Printing complete");
    // Produces, for example, "Printing complete: graphs.pdf written (1 page)"; without an output
    // file only "Printing complete" is shown.
    if (!result.outputFile.isEmpty())
        complete += QStringLiteral(": %1 written (%2 %3)")
                        .arg(QDir::toNativeSeparators(result.outputFile))
                        .arg(result.sheets)
                        .arg(result.sheets == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
    context_->showStatus(complete);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return result;
}

} // namespace sorrelby::report::ui
