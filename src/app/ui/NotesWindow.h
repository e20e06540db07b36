#pragma once
#include <QDialog>

#include <string>

class QLabel;
class QPlainTextEdit;

namespace sorrelby::app {
class InventorySession;
}

namespace sorrelby::app::ui {

class InventoryEdits;

// "Notes": free remarks about the inventory. The text is stored when the window closes
// (Close, Escape or the close box), as an edit Undo can take back; a text that cannot be
// stored keeps the window open with the engine's message.
class NotesWindow : public QDialog {
    Q_OBJECT
public:
    NotesWindow(InventoryEdits& edits, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text_; }
    void done(int result) override;

private:
    bool storeText();
    InventoryEdits& edits_;
    InventorySession& session_;
    std::string shown_; // the notes as the window opened on them
    QPlainTextEdit* text_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace sorrelby::app::ui
