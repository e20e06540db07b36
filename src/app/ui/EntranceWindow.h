#pragma once
#include <QDialog>
#include <functional>

class QPushButton;
class QRadioButton;
class QTabWidget;

namespace sorrelby::app::ui {

struct ProgramState;
class FileCommands;

// "What would you like to do?": start or open a planar intercept or photo series
// inventory. "Continue" does what is chosen; when an inventory is open the window reports
// it and closes. "Exit" ends the program.
class EntranceWindow : public QDialog {
    Q_OBJECT
public:
    enum Choice { NewInventory, OpenExisting, OpenLastFile, BrowsePhotoSeries };

    EntranceWindow(ProgramState& state, FileCommands& files, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* choice(int tab, Choice c) const;
    QPushButton* continueButton() const { return continue_; }
    QPushButton* exitButton() const { return exit_; }
    // Offers "Browse Photo Series" on the photo series tab; `browse` opens the browser
    // modally over the entrance window.
    void setPhotoBrowser(std::function<void(QWidget*)> browse);
    // Runs the chosen command, as a click on "Continue" does.
    void runContinue();

signals:
    // An inventory was opened or created: the main window takes over.
    void inventoryReady();
    // "Exit": the program ends.
    void exitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override; // Escape and the close box act as "Exit"

private:
    void tabChanged(int tab);
    // Checks the shown choice `step` places before or after the checked one (Up/Down from
    // wherever the focus is), and puts the focus on it.
    void moveChoice(int step);
    QRadioButton* checkedChoice() const;
    ProgramState& state_;
    FileCommands& files_;
    QTabWidget* tabs_;
    QRadioButton* choices_[2][4] = {};
    QPushButton* continue_;
    QPushButton* exit_;
    bool shownOnce_ = false;
    std::function<void(QWidget*)> browsePhotos_;
};

} // namespace sorrelby::app::ui
