#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace sorrelby::store {
class WorkingCopy;
}

namespace sorrelby::app::ui {

// "Notes": free remarks about the inventory, the Notes field of the working copy's
// InventoryArea row. The text is stored when the window closes (Close, Escape or the close
// box); a text that cannot be stored keeps the window open with the engine's message.
class NotesWindow : public QDialog {
    Q_OBJECT
public:
    explicit NotesWindow(store::WorkingCopy& work, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text_; }
    void done(int result) override;

private:
    bool storeText();
    store::WorkingCopy& work_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* problem_ = nullptr;
};

} // namespace sorrelby::app::ui
