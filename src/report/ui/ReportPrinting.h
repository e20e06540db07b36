#pragma once
#include "store/WorkingCopy.h"

#include <QString>
#include <QStringList>

#include <filesystem>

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

struct TwipMargins {
    int left = 1, top = 1, right = 1, bottom = 1;
};

// Prints the whole document on `printer` as one print job, sheet after sheet, inside the
// margins measured from the paper's edges (twips). Gives back the number of sheets, or -1
// when the job could not be started. The document is laid out for the printer.
int PrintRichText(QTextDocument& doc, QPrinter& printer, const TwipMargins& margins);

// Where the k-th job (from 1) of a printout to a file goes: the chosen file for the first,
// then "name-2.pdf", "name-3.pdf" ... beside it, so no page overwrites another.
QString JobOutputFile(const QString& chosenFile, int job);

struct ReportPrintResult {
    int jobs = 0;             // report pages printed, one print job each
    bool cancelled = false;   // the print dialog or the progress window's Cancel
    QString error;            // why printing stopped, empty when it did not fail
    QStringList outputFiles;  // files written when printing to a file
};

// Prints the report file page by page: the dialog first, then the progress window, then
// one print job per report page (the file split at its form feeds; every page after the
// first gets the document head, the file's first line, so it is a complete document),
// each with 1-twip margins. The page being printed goes through `pageFile`. A cancel
// between pages stops before the next page.
ReportPrintResult PrintReport(PrintContext& context, const std::filesystem::path& reportFile,
                              const std::filesystem::path& pageFile, QWidget* parent);

// The file that holds one page at a time while printing: __TempCM.tmp in the program folder.
std::filesystem::path PrintPageFile(const store::ProgramFiles& files);

} // namespace sorrelby::report::ui
