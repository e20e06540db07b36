/*
 * Sets up the shared printer and the names a printout carries. The constructor gives the printer
 * the user's paper and the program as creator, and setDocument must run before a print to a file
 * for proposedPdfFile to hold a name.
 */
#include "PrintContext.h"

#include "app/ui/ProgramInfo.h"

#include "ReportSaving.h"

#include <QPageSize>

namespace sorrelby::report::ui {

void SetUpPrinter(QPrinter& printer, PaperSize paper) {
    printer.setPageSize(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4));
    printer.setCreator(app::ui::ProgramName() + QLatin1Char(' ') + app::ui::VersionText());
}

QString PrintoutTitle(const QString& title, const QString& siteName) {
    const QString site = siteName.trimmed();
    // A title "Report" with site "  North " gives "Report - North"; a blank site leaves the title
    // alone.
    return site.isEmpty() ? title : title + QStringLiteral(" - ") + site;
}

PrintContext::PrintContext(ReportDialogs& dialogs, StatusFunction status)
    : dialogs_(&dialogs), status_(std::move(status)) {
    SetUpPrinter(printer_, UserPaper());
}

void PrintContext::setDocument(const QString& title, const QString& siteName,
                               const std::filesystem::path& inventoryFile) {
    printer_.setDocName(PrintoutTitle(title, siteName));
    // Named as Save Report names the report, with the PDF's extension.
    QString name = ProposedReportName(inventoryFile, title);
    // The part after the last dot becomes ".pdf", so "Site.rtf" turns into "Site.pdf"; a name with
    // no dot stays whole and gains ".pdf", since left(-1) returns the whole string.
    name = name.left(name.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".pdf");
    // A bare file name has no parent, so the current folder is used.
    const std::filesystem::path folder = inventoryFile.has_parent_path() ? inventoryFile.parent_path() : ".";
    proposedPdf_ = QString::fromStdString((folder / name.toStdString()).string());
}

void PrintContext::showStatus(const QString& text) const {
    if (status_) status_(text);
}

} // namespace sorrelby::report::ui
