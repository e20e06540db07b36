/*
 * Decides what appears first when the program starts or is handed a command line. First it offers
 * to recover unsaved work; then it opens or creates the inventory that the command line words
 * name, or falls back to the entrance window. The Outcome of openCommandLineInventory chooses
 * between the main window, the entrance and ending the program. A command line handed over while
 * the unsaved-work question is still pending is kept in handedOver_ and replayed once
 * offerUnsavedWork has settled. The entrance window is created once, on first need, and hidden
 * whenever the main window is shown.
 */
#include "StartUp.h"

#include "EntranceWindow.h"
#include "FileCommands.h"
#include "MainWindow.h"
#include "PhotoCommands.h"
#include "ProgramState.h"
#include "store/FileCopy.h"

#include <QLabel>
#include <QPushButton>
#include <ctime>

namespace fs = std::filesystem;

namespace sorrelby::app::ui {

StartUp::StartUp(ProgramState& state, MainWindow& window, CommandLineWords commandLine)
    : state_(state), window_(window), commandLine_(std::move(commandLine)) {}

StartUp::~StartUp() = default;

// Returns true only when a warning was shown. An empty path, a missing path, a path whose status
// cannot be read, or a regular file of known kind all give false; a regular file of unknown kind,
// or something that is not a regular file, is reported.
bool StartUp::tellIfNoInventoryFile(bool kindKnown) {
    if (commandLine_.path.empty()) return false;
    const fs::path path = commandLine_.path;
    std::error_code ec;
    const fs::file_type type = fs::status(path, ec).type();
    QString why;
    if (type == fs::file_type::regular) {
        if (kindKnown) return false;
        why = tr("Sorrelby cannot tell the kind of %1 from its name (.spi or .sps): open it from here as a "
                 "planar intercept or photo series inventory.")
                  .arg(QString::fromStdString(path.string()));
    } else if (type != fs::file_type::not_found && type != fs::file_type::none) {
        try {
            store::requireRegularFile(path);
        } catch (const std::exception& e) {
            why = QString::fromStdString(e.what());
        }
    }
    if (why.isEmpty()) return false;
    window_.dialogs().asker.tell(&window_, why, QMessageBox::Warning);
    return true;
}

// An existing path, or one whose status cannot be read, is opened as the current file. Otherwise
// the user picks a new file, starting from the name "MasterInv.Mdb": a cancelled pick gives
// Cancelled, a refused replacement gives Declined, and a failed creation gives Failed.
StartUp::Outcome StartUp::openCommandLineInventory() {
    FileCommands& files = window_.fileCommands();
    if (tellIfNoInventoryFile(true)) return Outcome::Failed;
    std::error_code ec;
    // A path that cannot be looked at (a link loop, a folder that may not be searched) is
    // opened, so that the refusal names its cause.
    const fs::file_type type =
        commandLine_.path.empty() ? fs::file_type::not_found : fs::status(commandLine_.path, ec).type();
    if (type != fs::file_type::not_found) {
        state_.values.CurrentFile = fs::absolute(commandLine_.path);
        return files.OpenInventory() ? Outcome::Opened : Outcome::Failed;
    }
    state_.values.CurrentFile = "MasterInv.Mdb";
    if (!files.PickNewFile()) return Outcome::Cancelled;
    if (!files.AskReplace(state_.values.CurrentFile)) return Outcome::Declined;
    return files.CreateInventory() ? Outcome::Opened : Outcome::Failed;
}

bool StartUp::offerUnsavedWork() {
    const bool recovered = askAboutUnsavedWork();
    // From now on takeCommandLine acts at once instead of keeping what it is handed.
    unsavedWorkSettled_ = true;
    // A file handed over meanwhile comes after whatever the start shows first.
    if (handedOver_) QMetaObject::invokeMethod(this, &StartUp::takeHandedOver, Qt::QueuedConnection);
    return recovered;
}

bool StartUp::askAboutUnsavedWork() {
    Asker& asker = window_.dialogs().asker;
    std::optional<store::UnsavedWorkNote> note;
    try {
        note = state_.session.unsavedWork().left();
    } catch (const std::exception& e) {
        // Left as it is: opening or starting an inventory replaces both.
        asker.tell(&window_, QString::fromStdString(e.what()), QMessageBox::Warning);
        return false;
    }
    // No note means there is nothing to offer.
    if (!note) return false;
    const QString question = QString::fromStdString(UnsavedWorkQuestion(*note, std::time(nullptr)));
    if (!asker.askKeepOrGiveUp(&window_, question, tr("Recover"), tr("Discard"))) {
        // Discard gives the unsaved work up for good.
        state_.session.discardUnsaved();
        return false;
    }
    if (!window_.fileCommands().RecoverInventory(*note)) {
        // Told why; nothing is left that could be recovered another time.
        state_.session.unsavedWork().clear();
        return false;
    }
    showMainWindow();
    // When the command line named another file, the status line adds that this file was not
    // opened.
    if (!commandLine_.path.empty() && fs::path(commandLine_.path) != note->inventory)
        window_.ShowStatus(StatusMode::Information,
                           window_.statusLine()->text() + QLatin1Char(' ') +
                               tr("%1 was not opened.").arg(QString::fromStdString(commandLine_.path)));
    return true;
}

void StartUp::StartProgram() {
    // A recovered inventory takes the place of the command line.
    if (offerUnsavedWork()) return;
    const auto kind = store::kindFromTypeWord(commandLine_.typeWord);
    if (!kind) {
        tellIfNoInventoryFile(false);
        offerEntrance();
        return;
    }
    state_.values.InventoryKind = *kind;
    switch (openCommandLineInventory()) {
    case Outcome::Opened: showMainWindow(); break;
    // Cancelling the new-file pick at program start ends the program, whereas showEntrance offers
    // the entrance instead.
    case Outcome::Cancelled: emit programEnding(); break;
    // The file could not be used: the user starts or opens another from the entrance.
    case Outcome::Declined:
    case Outcome::Failed: offerEntrance(); break;
    }
}

void StartUp::showEntrance() {
    if (offerUnsavedWork()) return;
    if (const auto kind = store::kindFromTypeWord(commandLine_.typeWord)) {
        state_.values.InventoryKind = *kind;
        const Outcome outcome = openCommandLineInventory();
        if (outcome == Outcome::Opened) {
            showMainWindow();
            return;
        }
        offerEntrance();
        // After a cancel, Continue is no longer the default button, so Enter does not simply
        // repeat the step that was just cancelled.
        if (outcome == Outcome::Cancelled) entrance_->continueButton()->setDefault(false);
        return;
    }
    tellIfNoInventoryFile(false);
    offerEntrance();
}

void StartUp::takeHandedOver() {
    if (!handedOver_) return;
    // The words are copied and the member is reset first, because takeCommandLine may store a new
    // handed-over line.
    const CommandLineWords words = *handedOver_;
    handedOver_.reset();
    takeCommandLine(words);
}

void StartUp::takeCommandLine(const CommandLineWords& words) {
    // While the recovery question is pending, a command line is kept for later instead of opening
    // a file over it.
    if (!unsavedWorkSettled_ && state_.session.unsavedWork().claimed()) {
        handedOver_ = words;
        return;
    }
    const auto kind = store::kindFromTypeWord(words.typeWord);
    if (!kind || words.path.empty()) {
        // Without both a kind and a path, the main window comes forward if it is visible or no
        // entrance exists yet; otherwise the entrance does.
        if (window_.isVisible() || !entrance_) showMainWindow();
        else offerEntrance();
        return;
    }
    window_.show();
    window_.raise();
    window_.activateWindow();
    const fs::path file(words.path);
    bool save = false;
    // The user is asked about saving only when an inventory is bound and has changes.
    if (state_.work.isBound() && window_.isWindowModified())
        save = window_.dialogs().asker.askYesNo(
            &window_,
            tr("Save Changes to %1 before opening %2?")
                .arg(QString::fromStdString(state_.values.CurrentFile.filename().string()),
                     QString::fromStdString(file.filename().string())),
            QMessageBox::Question);
    if (window_.fileCommands().openFile(*kind, file, save)) showMainWindow();
    else if (!state_.work.isBound()) offerEntrance();
}

void StartUp::offerEntrance() {
    // The signal connections are made once, with the window, so that showing it again does not
    // repeat them.
    if (!entrance_) {
        entrance_ = std::make_unique<EntranceWindow>(state_, window_.fileCommands());
        connect(entrance_.get(), &EntranceWindow::inventoryReady, this, &StartUp::showMainWindow);
        entrance_->setPhotoBrowser([this](QWidget* over) { window_.photoCommands().browse(over); });
        // Exit hides the entrance, closes the main window and ends the program.
        connect(entrance_.get(), &EntranceWindow::exitRequested, this, [this] {
            entrance_->hide();
            window_.close();
            emit programEnding();
        });
    }
    entrance_->show();
    entrance_->raise();
    entrance_->activateWindow();
}

void StartUp::showMainWindow() {
    if (entrance_) entrance_->hide();
    window_.show();
    window_.raise();
    window_.activateWindow();
}

} // namespace sorrelby::app::ui
