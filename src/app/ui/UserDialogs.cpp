/*
 * Turns the program's pipe-separated filters into Qt's form and implements FileDialogs and Asker
 * with modal Qt dialogs. Open and save share one helper that differs only in accept mode and file
 * mode. Each asker method builds a QMessageBox on the stack, runs it with exec and maps the button
 * clicked to its result.
 */
#include "UserDialogs.h"

#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>

namespace sorrelby::app::ui {

QString QtFilter(const QString& pipeFilter) {
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList entries;
    static const QRegularExpression namesPattern(QStringLiteral("\\([^()]*\\)\\s*$"));
    // Parts come in description and pattern pairs, and a trailing description without a pattern is
    // dropped: "A|*.spi|B" gives "A (*.spi)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // A description that already ends in parentheses, such as "Inventories (*.spi)", is kept
        // as it is so the pattern is not shown twice.
        if (namesPattern.match(description).hasMatch()) entries << description;
        else entries << description + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

namespace {

// Qt's own dialog, so the behaviour (filters without regard to letter case, the proposed
// name, the suffix) is the same on every desktop.
std::optional<QString> run(QWidget* parent, const FileDialogs::Request& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, r.title, r.folder, QtFilter(r.filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // The replace question is the program's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Open accepts only an existing file; save accepts any name, including a new one.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!r.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
    // Cancel, or acceptance with no file selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogs::openFile(QWidget* parent, const Request& request) {
    return run(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtFileDialogs::saveFile(QWidget* parent, const Request& request) {
    return run(parent, request, QFileDialog::AcceptSave);
}

bool QtAsker::askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title,
                       QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultButton);
    return box.exec() == QMessageBox::Yes;
}

bool QtAsker::askKeepOrGiveUp(QWidget* parent, const QString& text, const QString& keep, const QString& giveUp) {
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::NoButton, parent);
    QPushButton* kept = box.addButton(keep, QMessageBox::AcceptRole);
    QPushButton* given = box.addButton(giveUp, QMessageBox::DestructiveRole);
    box.setDefaultButton(kept);
    // With keep as the escape button, Escape and the close box both report it as clicked, so only
    // a click on giveUp returns false.
    box.setEscapeButton(kept);
    box.exec();
    return box.clickedButton() != given;
}

void QtAsker::tell(QWidget* parent, const QString& text, QMessageBox::Icon icon, const QString& title) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace sorrelby::app::ui
