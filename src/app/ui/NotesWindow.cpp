#include "NotesWindow.h"

#include "store/SiteParameters.h"
#include "store/WorkingCopy.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorrelby::app::ui {

NotesWindow::NotesWindow(store::WorkingCopy& work, QWidget* parent) : QDialog(parent), work_(work) {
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

    if (work_.isBound()) {
        try {
            const auto v = store::ReadAreaField(work_.db(), "Notes");
            if (const auto* s = std::get_if<std::string>(&v)) text_->setPlainText(QString::fromStdString(*s));
        } catch (const std::exception& e) {
            problem_->setText(QString::fromStdString(e.what()));
            problem_->show();
        }
    }
}

bool NotesWindow::storeText() {
    if (!work_.isBound()) return true;
    try {
        const QString text = text_->toPlainText();
        store::WriteAreaField(work_.db(), "Notes",
                              text.isEmpty() ? store::Value{} : store::Value{text.toStdString()});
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
