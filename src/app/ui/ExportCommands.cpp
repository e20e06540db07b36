/*
 * Runs File > Export. It first requires a bound inventory and results that have been brought up to
 * date. It then proposes a folder beside the current file and asks through the chooser. After that
 * it reads the export inputs from the session database, makes the files and writes them into the
 * cleaned folder. An exception in any of those three steps becomes a single warning, and the
 * command stops there. On success the status bar reports the file count and the folder, and the
 * notes in the unsplit list are shown together in one message.
 */
#include "ExportCommands.h"

#include "BusyCursor.h"
#include "CalcCommands.h"
#include "MainWindow.h"
#include "ProgramState.h"
#include "UserDialogs.h"
#include "exchange/ui/ExportWindow.h"

#include <QDir>

namespace sorrelby::app::ui {

namespace {

// The default chooser opens a modal export window. Any outcome other than Accepted counts as
// cancelled.
std::optional<ExportCommands::Choice> AskWithWindow(QWidget* parent, const QString& proposed,
                                                    store::InventoryKind kind) {
    exchange::ui::ExportWindow window(proposed, kind, parent);
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return ExportCommands::Choice{window.folder(), window.request()};
}

} // namespace

ExportCommands::ExportCommands(ProgramState& state, Asker& asker, MainWindow& window, Chooser chooser)
    : QObject(&window), state_(state), asker_(asker), window_(window),
      chooser_(chooser ? std::move(chooser) : Chooser(AskWithWindow)) {}

void ExportCommands::exportInventory() {
    if (!state_.work.isBound() || !window_.calcCommands().bringResultsUpToDate()) return;
    const std::filesystem::path file = state_.values.CurrentFile;
    // For example, data/Plot3.spi gives the proposed folder data/Plot3 export.
    const std::filesystem::path proposed = file.parent_path() / (file.stem().string() + " export");
    const auto choice = chooser_(&window_, QString::fromStdString(proposed.string()), state_.values.InventoryKind);
    // Cancelling and choosing an empty folder both end the command without a message.
    if (!choice || choice->folder.isEmpty()) return;
    const std::filesystem::path folder = QDir::cleanPath(choice->folder).toStdString();
    exchange::ExportFiles made;
    try {
        // The busy cursor covers only reading, making and writing. It is gone before any warning
        // appears, because it is destroyed as the try block unwinds.
        BusyCursor busy;
        const exchange::ExportInputs in =
            exchange::ReadExportInputs(state_.session.db(), state_.values.InventoryKind, file.string());
        made = exchange::MakeExportFiles(in, choice->request, state_.values.LookupFile(), SORRELBY_VERSION);
        exchange::WriteExportFiles(made, folder);
    } catch (const std::exception& e) {
        asker_.tell(&window_, tr("Nothing was exported.\n\n%1").arg(QString::fromStdString(e.what())),
                    QMessageBox::Warning, tr("Export"));
        return;
    }
    window_.ShowStatus(StatusMode::Information,
                       tr("Exported %1 %2 to %3")
                           .arg(made.files.size())
                           .arg(made.files.size() == 1 ? tr("file") : tr("files"))
                           .arg(QDir::toNativeSeparators(QString::fromStdString(folder.string()))));
    if (!made.unsplit.empty()) {
        QStringList notes;
        for (const auto& note : made.unsplit) notes << QString::fromStdString(note);
        asker_.tell(&window_, notes.join(QStringLiteral("\n")), QMessageBox::Information, tr("Export"));
    }
}

} // namespace sorrelby::app::ui
