#pragma once
#include "store/WorkingCopy.h"

#include <QString>

#include <filesystem>

class QWidget;

namespace sorrelby::report::ui {

class ReportDialogs;

// Yes when no file `target` exists; otherwise the user's answer to
// "<path> exists. Do you wish to replace it?".
bool ConfirmReplace(ReportDialogs& dialogs, QWidget* parent, const QString& target);

// Copies the report file over `target` after ConfirmReplace. The copy replaces the old
// file in one step, so a failed save leaves it as it was; the failure is told to the user.
// True when the report was saved.
bool SaveReportAs(ReportDialogs& dialogs, QWidget* parent, const std::filesystem::path& reportFile,
                  const QString& target);

// The viewer's "Save Report ...": the save dialog opening in `reportsFolder` (made when
// missing) with `proposedName` filled in, then SaveReportAs; a name given without an
// extension gets ".rtf". True when the report was saved.
bool SaveReport(ReportDialogs& dialogs, QWidget* parent, const std::filesystem::path& reportsFolder,
                const std::filesystem::path& reportFile, const QString& proposedName = {});

// The name "Save Report ..." proposes: the inventory's name and the report kind, from the
// report's title ("Bear Creek Planar Intercept Loading.rtf"); "Report.rtf" when neither is
// known.
QString ProposedReportName(const std::filesystem::path& inventoryFile, const QString& reportTitle);

std::filesystem::path ReportsFolder(const store::ProgramFiles& files);

} // namespace sorrelby::report::ui
