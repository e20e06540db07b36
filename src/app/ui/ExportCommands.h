#pragma once
#include "exchange/ExportFiles.h"
#include "store/InventoryKind.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace sorrelby::app::ui {

struct ProgramState;
class Asker;
class MainWindow;

// File > Export...: brings the results up to date as the loading reports do, asks where
// and what, and writes the files from the working copy through the one export path of the
// command line. The inventory itself is not changed by the export.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    struct Choice {
        QString folder;
        exchange::ExportRequest request;
    };
    // Asks the user (the export window unless a test gives its own); nothing when cancelled.
    using Chooser =
        std::function<std::optional<Choice>(QWidget* parent, const QString& proposedFolder, store::InventoryKind kind)>;

    ExportCommands(ProgramState& state, Asker& asker, MainWindow& window, Chooser chooser = {});

    void exportInventory();

private:
    ProgramState& state_;
    Asker& asker_;
    MainWindow& window_;
    Chooser chooser_;
};

} // namespace sorrelby::app::ui
