#pragma once
#include "store/WorkingCopy.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;
class QWidget;

namespace sorrelby::report::ui {

class PrintContext;

// Shows the print dialog. On OK the chosen printer is the current printer of `context`;
// on Cancel the printing cancel flag is set and false comes back. A printer that cannot
// be used shows "A printer error has occured, check printer" on the status line.
bool ChoosePrinter(PrintContext& context, QWidget* parent);

// File menu "Printer Setup ...": paper and orientation of the current printer. A failure
// shows "Error - Printer Setup" on the status line.
void PrinterSetup(PrintContext& context, QWidget* parent);

// The pages of a printout of `pageCount` pages that the print dialog's page range keeps,
// as 0-based first and last (first > last when the range holds none of them); every page
// when no range was chosen.
struct PageSpan {
    int first = 0, last = -1;
    bool empty() const { return first > last; }
    bool holds(int page) const { return page >= first && page <= last; }
};
PageSpan PrintedPages(const QPrinter& printer, int pageCount);

struct TwipMargins {
    int left = 1, top = 1, right = 1, bottom = 1;
};

// Draws the whole document on the painter's printer, sheet after sheet, inside the margins
// measured from the paper's edges (twips); a new sheet first when `newSheetFirst`. Gives
// back the number of sheets, or -1 when the printer could not start a sheet.
int DrawRichText(QTextDocument& doc, QPainter& painter, QPrinter& printer, const TwipMargins& margins,
                 bool newSheetFirst);

// Prints the whole document on `printer` as one print job, sheet after sheet, inside the
// margins measured from the paper's edges (twips). Gives back the number of sheets, or -1
// when the job could not be started. The document is laid out for the printer.
int PrintRichText(QTextDocument& doc, QPrinter& printer, const TwipMargins& margins);

struct ReportPrintResult {
    int pages = 0;          // report pages printed
    int sheets = 0;         // sheets they took
    int jobs = 0;           // print jobs: one per page on a printer, one in all for a file
    bool cancelled = false; // the print dialog or the progress window's Cancel
    QString error;          // why printing stopped, empty when it did not fail
    QString outputFile;     // the PDF written when printing to a file
};

// Prints the report file page by page: the dialog first, then the progress window, then
// every report page (the file split at its form feeds; every page after the first gets the
// document head, the file's first line, so it is a complete document) with 1-twip margins.
// On a printer each page is a print job of its own; printing to a PDF file writes one file
// holding every page, named on the status line. The page being printed goes through
// `pageFile`. A cancel between pages stops before the next page. A PDF file is written
// through a temporary beside it: cancelled or failed, the file chosen stays as it was.
ReportPrintResult PrintReport(PrintContext& context, const std::filesystem::path& reportFile,
                              const std::filesystem::path& pageFile, QWidget* parent);

// The printing itself, without dialogs: every page of the report file on `printer`, as
// PrintReport prints them. `beforePage(page, pages)` runs before each page; false stops
// the printout as cancelled.
ReportPrintResult PrintReportFile(QPrinter& printer, const std::filesystem::path& reportFile,
                                  const std::filesystem::path& pageFile,
                                  const std::function<bool(int, int)>& beforePage = {});

// The file that holds one page at a time while printing: __TempCM.tmp in the program folder.
std::filesystem::path PrintPageFile(const store::ProgramFiles& files);

} // namespace sorrelby::report::ui
