#pragma once
#include "GraphPrinting.h"
#include "PrintContext.h"
#include "ReportViewWindow.h"
#include "UserReportDialogs.h"
#include "store/WorkingCopy.h"

#include <QObject>

#include <functional>
#include <memory>

namespace sorrelby::report::ui {

// What the main window needs of report output: the viewer the Reports menu shows its
// reports in, and the printer that the viewer, graph printing and "Printer Setup ..." share.
class ReportOutput : public QObject {
    Q_OBJECT
public:
    // `status` shows information texts on the main window's status line.
    ReportOutput(store::ProgramFiles files, app::ui::UserDialogs dialogs, QWidget* window,
                 PrintContext::StatusFunction status);
    ~ReportOutput() override;

    // Shows the temporary report file in the viewer (made on first use, reused after);
    // "Save Report ..." proposes `proposedName`.
    void showReport(const QString& proposedName = {});
    // File menu "Printer Setup ...".
    void printerSetup();
    // Reports menu "Print Loading Graphs" / "Print Statistical Graphs", once the results are
    // up to date: "Printing graph" on the status line, the printout, then "Printing
    // complete" whatever happened (naming the PDF file when one was written).
    GraphPrintResult printGraphs(GraphSet set, const ResultCharts& charts, const GraphPageHeader& header);

    const GraphPrintResult& lastGraphs() const { return lastGraphs_; }

    PrintContext& printContext() { return *context_; }
    ReportViewer& viewer() { return *viewer_; }

private:
    QWidget* window_;
    UserReportDialogs dialogs_;
    std::unique_ptr<PrintContext> context_;
    std::unique_ptr<ReportViewer> viewer_;
    GraphPrintResult lastGraphs_;
};

} // namespace sorrelby::report::ui
