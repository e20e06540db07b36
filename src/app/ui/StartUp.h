#pragma once
#include "app/CommandLine.h"

#include <QObject>
#include <memory>
#include <optional>

namespace sorrelby::app::ui {

struct ProgramState;
class EntranceWindow;
class MainWindow;

// From the end of the splash window to an open inventory in the main window: the edits a
// program that ended without saving left behind, when the user recovers them; else the
// inventory named on the command line, or the entrance window.
class StartUp : public QObject {
    Q_OBJECT
public:
    StartUp(ProgramState& state, MainWindow& window, CommandLineWords commandLine);
    ~StartUp() override;

    // The splash ended by time or key: open or create the command line's inventory, or
    // show the entrance window when the command line names none.
    void StartProgram();
    // The splash was clicked: the entrance window, which itself takes the command line's
    // inventory when one is named.
    void showEntrance();
    // A command line handed over by a later start: its file opens in this window (after
    // asking whether to save the inventory open); without a file the window comes forward.
    void takeCommandLine(const CommandLineWords& words);
    EntranceWindow* entrance() const { return entrance_.get(); }

signals:
    // The program ends (the user cancelled the new file of the command line, or left the
    // entrance window with "Exit").
    void programEnding();

private:
    enum class Outcome { Opened, Cancelled, Declined, Failed };
    Outcome openCommandLineInventory();
    // Tells why the command line's path is no inventory to open or start under its name: a
    // folder or another kind of non-regular file, or (when its kind is not known) a file
    // whose name does not say its kind. True when it told.
    bool tellIfNoInventoryFile(bool kindKnown);
    // Offers the edits left unsaved by a program that ended without saving, before anything
    // can replace the working copy that holds them; true when they were recovered.
    bool offerUnsavedWork();
    bool askAboutUnsavedWork();
    void offerEntrance();
    void showMainWindow();
    ProgramState& state_;
    MainWindow& window_;
    CommandLineWords commandLine_;
    std::unique_ptr<EntranceWindow> entrance_;
    // Until the edits a crashed program left are recovered or discarded, a file handed over
    // by a second start waits: opening it would replace the working copy that holds them.
    bool unsavedWorkSettled_ = false;
    std::optional<CommandLineWords> handedOver_;
    void takeHandedOver();
};

} // namespace sorrelby::app::ui
