/*
 * Shows Qt's own dialogs for printing and saving reports. Each call blocks in exec until it is
 * answered and turns the answer into a bool or an optional file name.
 */
#include "ReportDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace sorrelby::report::ui {

bool QtReportDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // A page range, but no selection: the pages chosen print whole.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtReportDialogs::printerSetup(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtReportDialogs::saveFile(QWidget* parent, const QString& title, const QString& folder,
                                                 const QString& filter, const QString& fileName) {
    // The replace question is the caller's, so the dialog does not ask its own.
    QStringList parts = filter.split(QLatin1Char('|'));
    QStringList qtFilter;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        qtFilter << (parts[i].contains(QLatin1Char('(')) ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
    // With no proposed name, the dialog opens on the folder itself.
    const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
    QString file = QFileDialog::getSaveFileName(parent, title, start, qtFilter.join(QStringLiteral(";;")), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return std::nullopt;
    return file;
}

bool QtReportDialogs::askYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Yes | QMessageBox::No, parent);
    // Only Yes counts as yes; No or closing the box gives false.
    return box.exec() == QMessageBox::Yes;
}

void QtReportDialogs::tell(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace sorrelby::report::ui
