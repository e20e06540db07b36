/*
 * Loads the open session's notes into a text box and remembers them in shown_. Every way of
 * closing goes through done, which passes a changed text to edits_.setNotes. If that throws, the
 * exception's message appears in a red label under the box.
 */
#include "NotesWindow.h"

#include "InventoryEdits.h"
#include "app/InventorySession.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

NotesWindow::NotesWindow(InventoryEdits& edits, QWidget* parent)
    : QDialog(parent), edits_(edits), session_(edits.session()) {
    setWindowTitle("Notes");
    setObjectName("frmNotes");
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("txtNotes");
    text_->setTabChangesFocus(true);
    problem_ = new QLabel(this);
    problem_->setObjectName("lblNotesProblem");
    problem_->setStyleSheet("color: red");
    problem_->setWordWrap(true);
    problem_->hide();
    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton("Close", QDialogButtonBox::AcceptRole);
    close->setObjectName("cmdClose");
    close->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    resize(480, 320);

    // With no open session the box starts empty, and storeText later treats the window as having
    // nothing to store.
    if (session_.isOpen()) {
        try {
            shown_ = session_.notes();
            text_->setPlainText(QString::fromStdString(shown_));
        } catch (const std::exception& e) {
            problem_->setText(QString::fromStdString(e.what()));
            problem_->show();
        }
    }
}

bool NotesWindow::storeText() {
    if (!session_.isOpen()) return true;
    const std::string text = text_->toPlainText().toStdString();
    // An unchanged text writes nothing, so opening and closing the window without typing records
    // no edit.
    if (text == shown_) return true;
    try {
        edits_.setNotes(text);
        // Keeping shown_ in step means a repeated done after a stored text compares against what
        // is now in the session.
        shown_ = text;
        return true;
    } catch (const std::exception& e) {
        problem_->setText(QString::fromStdString(e.what()));
        problem_->show();
        return false;
    }
}

void NotesWindow::done(int result) {
    // Escape and the close box end here as well: the typed text is kept in every case.
    if (!storeText()) return;
    QDialog::done(result);
}

} // namespace sorrelby::app::ui
