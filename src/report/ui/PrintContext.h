#pragma once
#include "report/PaperSize.h"

#include <QPrinter>
#include <QString>

#include <filesystem>
#include <functional>

namespace sorrelby::report::ui {

class ReportDialogs;

// Gives `printer` the paper and names the program (with its version) as the creator of
// the PDF files it writes.
void SetUpPrinter(QPrinter& printer, PaperSize paper);

// The title a printout carries (a PDF's title): the report's or graphs' title and the site.
QString PrintoutTitle(const QString& title, const QString& siteName);

// What report printing and graph printing share for the whole run: the current printer,
// the printing cancel flag, the dialogs, and where printer messages go (the main window's
// status line).
class PrintContext {
public:
    using StatusFunction = std::function<void(const QString&)>;

    // The printer starts on the paper of the user's locale.
    explicit PrintContext(ReportDialogs& dialogs, StatusFunction status = {});
    PrintContext(const PrintContext&) = delete;
    PrintContext& operator=(const PrintContext&) = delete;

    QPrinter& printer() { return printer_; }
    ReportDialogs& dialogs() { return *dialogs_; }
    void setDialogs(ReportDialogs& dialogs) { dialogs_ = &dialogs; }

    bool cancelRequested() const { return cancel_; }
    void requestCancel() { cancel_ = true; }
    void clearCancel() { cancel_ = false; }

    // What is printed next: its title (see PrintoutTitle) and the inventory it comes from,
    // whose folder and name a print to a file proposes.
    void setDocument(const QString& title, const QString& siteName, const std::filesystem::path& inventoryFile);
    // The PDF file a print to a file proposes: beside the inventory, named after it and the
    // printout; empty before setDocument.
    QString proposedPdfFile() const { return proposedPdf_; }

    // An information text for the status line; ignored when nobody listens.
    void showStatus(const QString& text) const;
    void setStatusFunction(StatusFunction status) { status_ = std::move(status); }

private:
    QPrinter printer_{QPrinter::HighResolution};
    ReportDialogs* dialogs_;
    StatusFunction status_;
    bool cancel_ = false;
    QString proposedPdf_;
};

} // namespace sorrelby::report::ui
