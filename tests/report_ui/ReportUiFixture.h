#pragma once
#include "report/ui/ReportDialogs.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

namespace sorrelby::test {

// Answers the report dialogs as a test tells it, and counts what was asked.
class FakeReportDialogs : public report::ui::ReportDialogs {
public:
    // Print dialog: accept by printing to this PDF file, or cancel when empty.
    QString pdfFile;
    // The page range chosen in it: from 0 for every page.
    int fromPage = 0, toPage = 0;
    // The file the dialog proposed for a print to a file, as it opened.
    QString proposedFile;
    int printDialogs = 0;
    int setupDialogs = 0;
    // Save dialog: the file "typed", or nothing for Cancel.
    std::optional<QString> saveAnswer;
    QString saveTitle, saveFolder, saveFilter, saveProposed;
    // Replace question: the answer, and the texts asked.
    bool yes = false;
    QStringList questions;
    QStringList notices;

    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    bool printerSetup(QWidget* parent, QPrinter& printer) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                                    const QString& fileName) override;
    bool askYesNo(QWidget* parent, const QString& text) override;
    void tell(QWidget* parent, const QString& text) override;
};

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
QString PdfText(const QString& pdfFile);
// Number of pages of a PDF file, counted from the page ends pdftotext writes.
int PdfPageCount(const QString& pdfFile);

// One word of a PDF as pdftotext -bbox places it: its sheet (from 0) and its box in inches
// from the sheet's top left corner.
struct PdfWord {
    int sheet = 0;
    QString text;
    QRectF inches;
};
QList<PdfWord> PdfWords(const QString& pdfFile);
// Grey levels (0 black, 255 white) of one sheet rendered by pdftoppm at `dpi`; a null image
// when it cannot be rendered.
QImage PdfSheetImage(const QString& pdfFile, int sheet, int dpi);

// Saves a picture of the widget as NAME.png in the folder named by SORRELBY_SCREENSHOTS,
// when that is set: for looking at the windows, not for checking them.
void SaveScreenshot(QWidget* widget, const QString& name);
// Keeps a copy of a printed file as NAME.pdf in the same folder, when that is set.
void KeepPrintout(const QString& pdfFile, const QString& name);

} // namespace sorrelby::test
