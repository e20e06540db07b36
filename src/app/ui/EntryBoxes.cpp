#include "EntryBoxes.h"

#include "app/EntryRules.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace sorrelby::app::ui {

namespace {

unsigned long long refusedKeys = 0;

// Applies the digit filter to the keys typed into one box.
class DigitKeyFilter : public QObject {
public:
    DigitKeyFilter(QLineEdit* box, long limit, int decimals, QObject* parent)
        : QObject(parent), box_(box), limit_(limit), decimals_(decimals) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !box_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only typed characters go through the filter; moving keys, Delete and shortcuts
        // (Ctrl+V, which the validator then checks) pass.
        if (text.size() != 1) return false;
        const char32_t ch = text.at(0).unicode();
        if (key->key() != Qt::Key_Backspace && (ch < 0x20 || ch == 0x7f)) return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;

        entry::BoxText box;
        box.text = box_->text().toStdString();
        box.cursor = box_->cursorPosition();
        if (box_->hasSelectedText()) {
            box.selectionStart = box_->selectionStart();
            box.selectionLength = static_cast<int>(box_->selectedText().size());
        }
        const auto outcome =
            entry::FilterDigitKey(box, key->key() == Qt::Key_Backspace ? entry::kBackspace : ch, limit_, decimals_);
        if (!outcome.accepted) {
            // Swallowed without a message of its own.
            CountRefusedKey();
            return true;
        }
        // A digit typed over a selection empties the whole box first; the box then inserts
        // the digit itself, so the edit is the user's (undo, textEdited).
        if (key->key() != Qt::Key_Backspace && box.selectionLength > 0) {
            box_->selectAll();
            box_->del();
        }
        return false;
    }

private:
    QPointer<QLineEdit> box_;
    long limit_;
    int decimals_;
};

bool returning(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

class SelectOnFocusFilter : public QObject {
public:
    SelectOnFocusFilter(QLineEdit* box, int chars, QObject* parent) : QObject(parent), box_(box), chars_(chars) {}

    bool eventFilter(QObject*, QEvent* event) override {
        // Coming back from another window or a pop-up menu is not entering the box.
        if (event->type() == QEvent::FocusIn && box_ && !returning(static_cast<QFocusEvent*>(event))) {
            // After the focus change has run its course (a click would otherwise place the
            // cursor over the selection).
            QTimer::singleShot(0, box_, [box = box_, chars = chars_] {
                if (!box || !box->hasFocus()) return;
                const int n = chars < 0 ? static_cast<int>(box->text().size())
                                        : std::min(chars, static_cast<int>(box->text().size()));
                box->setSelection(0, n);
            });
        }
        return false;
    }

private:
    QPointer<QLineEdit> box_;
    int chars_;
};

class EnterFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->view()->isVisible()) return false;
        // As Tab does: the widget's own focus chain, so the window's order holds.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &tab);
        return true;
    }
};

} // namespace

QValidator::State DigitLimitValidator::validate(QString& input, int&) const {
    if (input.size() > 12) return Invalid;
    return entry::FitsDigitBox(input.toStdString(), limit_, decimals_) ? Acceptable : Invalid;
}

void MakeDigitBox(QLineEdit* box, long limit, QWidget* keySource, int decimals) {
    box->setValidator(new DigitLimitValidator(limit, box, decimals));
    QObject* source = keySource ? static_cast<QObject*>(keySource) : box;
    source->installEventFilter(new DigitKeyFilter(box, limit, decimals, source));
}

void SelectOnFocus(QLineEdit* box, int chars, QWidget* focusSource) {
    QObject* source = focusSource ? static_cast<QObject*>(focusSource) : box;
    source->installEventFilter(new SelectOnFocusFilter(box, chars, source));
}

void EnterMovesOn(QWidget* widget) {
    widget->installEventFilter(new EnterFilter(widget));
}

void CountRefusedKey() {
    ++refusedKeys;
}

unsigned long long RefusedKeyCount() {
    return refusedKeys;
}

} // namespace sorrelby::app::ui
