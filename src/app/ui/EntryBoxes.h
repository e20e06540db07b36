#pragma once
#include <QObject>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace sorrelby::app::ui {

// Accepts an empty text or digits whose value is at most the limit: what a digit box may
// hold, whatever way the text arrives (typing, pasting, dropping).
class DigitLimitValidator : public QValidator {
public:
    DigitLimitValidator(long limit, QObject* parent, int decimals = 0)
        : QValidator(parent), limit_(limit), decimals_(decimals) {}
    State validate(QString& input, int& pos) const override;

private:
    long limit_;
    int decimals_;
};

// Makes `box` a digit box with the given upper limit: typed keys pass the entry digit filter
// (a digit typed over a selection first empties the box, a value above the limit is
// refused), anything else that would put other text in is refused. `keySource` is the
// widget that receives the keys when it is not the box itself (an editable list). With
// `decimals` the box also takes one "." and that many digits after it.
void MakeDigitBox(QLineEdit* box, long limit, QWidget* keySource = nullptr, int decimals = 0);

// Selects the first `chars` characters of `box` (all of them for -1) whenever `focusSource`
// (the box itself when null) gains the focus, so the next digit replaces the value.
void SelectOnFocus(QLineEdit* box, int chars, QWidget* focusSource = nullptr);

// The Enter key moves the focus on as Tab does, in `widget` (a box or a list).
void EnterMovesOn(QWidget* widget);

// Keys refused by the entry rules so far in this run. Every control that refuses a key
// counts it, so the window can keep a refusal's message on the status line while the keys
// that follow are refused as well, and clear it at the first key accepted.
void CountRefusedKey();
unsigned long long RefusedKeyCount();

} // namespace sorrelby::app::ui
