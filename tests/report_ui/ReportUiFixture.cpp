#include "ReportUiFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QWidget>

namespace sorrelby::test {

bool FakeReportDialogs::choosePrinter(QWidget*, QPrinter& printer) {
    ++printDialogs;
    if (pdfFile.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    return true;
}

bool FakeReportDialogs::printerSetup(QWidget*, QPrinter&) {
    ++setupDialogs;
    return true;
}

std::optional<QString> FakeReportDialogs::saveFile(QWidget*, const QString& title, const QString& folder,
                                                   const QString& filter) {
    saveTitle = title;
    saveFolder = folder;
    saveFilter = filter;
    return saveAnswer;
}

bool FakeReportDialogs::askYesNo(QWidget*, const QString& text) {
    questions << text;
    return yes;
}

void FakeReportDialogs::tell(QWidget*, const QString& text) { notices << text; }

QString PdfText(const QString& pdfFile) {
    QProcess p;
    p.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPageCount(const QString& pdfFile) {
    // pdftotext ends every page with a form feed.
    return PdfText(pdfFile).count(QLatin1Char('\f'));
}

void SaveScreenshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Charts lay themselves out on posted events: let those run first.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void KeepPrintout(const QString& pdfFile, const QString& name) {
    const QString folder = qEnvironmentVariable("SORRELBY_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name + QStringLiteral(".pdf"));
    QFile::remove(target);
    QFile::copy(pdfFile, target);
}

} // namespace sorrelby::test
