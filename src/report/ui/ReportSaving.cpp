/*
 * Saves the viewer's report file as rich text. SaveReport opens the save dialog in the reports
 * folder and adds ".rtf" to a bare name; SaveReportAs then asks before replacing an existing file
 * and copies the report durably over the target, telling any failure through ReportDialogs.
 * ProposedReportName builds the name the dialog starts with.
 */
#include "ReportSaving.h"

#include "ReportDialogs.h"
#include "store/FileCopy.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace sorrelby::report::ui {

namespace fs = std::filesystem;

fs::path ReportsFolder(const store::ProgramFiles& files) {
    return files.folder / "Reports";
}

bool ConfirmReplace(ReportDialogs& dialogs, QWidget* parent, const QString& target) {
    if (!QFileInfo::exists(target)) return true;
    return dialogs.askYesNo(parent, target + QStringLiteral(" exists. Do you wish to replace it?"));
}

bool SaveReportAs(ReportDialogs& dialogs, QWidget* parent, const fs::path& reportFile, const QString& target) {
    if (!ConfirmReplace(dialogs, parent, target)) return false;
    try {
        // A missing report is raised as a FileError so that it reaches the same message as a
        // failed copy.
        if (!fs::exists(reportFile))
            throw store::FileError(ENOENT, "There is no report to save: " + reportFile.string() + " is missing.");
        store::replaceFileWithCopy(reportFile, fs::path(target.toStdString()), store::Durability::Durable);
    } catch (const std::exception& e) {
        dialogs.tell(
            parent,
            QStringLiteral("The report could not be saved as %1:\n\n%2").arg(target, QString::fromStdString(e.what())));
        return false;
    }
    return true;
}

bool SaveReport(ReportDialogs& dialogs, QWidget* parent, const fs::path& folder, const fs::path& reportFile,
                const QString& proposedName) {
    std::error_code ec;
    fs::create_directories(folder, ec); // a missing folder only changes where the dialog opens
    auto target =
        dialogs.saveFile(parent, QStringLiteral("Save File as Rich Text ..."), QString::fromStdString(folder.string()),
                         QStringLiteral("Richtext (*.rtf)|*.rtf"), proposedName);
    if (!target || target->isEmpty()) return false;
    // Only a name with no suffix gets ".rtf": "notes" becomes "notes.rtf", while "notes.txt" stays
    // as it is.
    if (QFileInfo(*target).suffix().isEmpty()) *target += QStringLiteral(".rtf");
    return SaveReportAs(dialogs, parent, reportFile, *target);
}

QString ProposedReportName(const fs::path& inventoryFile, const QString& reportTitle) {
    QString kind = reportTitle;
    // Drops a leading "Sorrelby" with its dashes and blanks: "Sorrelby - Planar Intercept Loading"
    // leaves "Planar Intercept Loading".
    kind.remove(QRegularExpression(QStringLiteral("^Sorrelby\\s*-+\\s*")));
    const QString name = QString::fromStdString(inventoryFile.stem().string());
    QString proposed = (name + QLatin1Char(' ') + kind).trimmed();
    // Characters a file name cannot hold on any desktop become blanks.
    proposed.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral(" "));
    // An empty inventory name and an empty kind trim to nothing, so the fixed name is used.
    if (proposed.isEmpty()) proposed = QStringLiteral("Report");
    return proposed + QStringLiteral(".rtf");
}

} // namespace sorrelby::report::ui
