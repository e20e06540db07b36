#include "ActionButton.h"

#include <QAction>

namespace sorrelby::app::ui {

ActionButton::ActionButton(QAction* action, QWidget* parent) : QPushButton(parent), action_(action) {
    connect(this, &QPushButton::clicked, action_, &QAction::trigger);
    connect(action_, &QAction::changed, this, &ActionButton::follow);
    follow();
}

void ActionButton::follow() {
    setText(action_->text());
    setToolTip(action_->toolTip());
    setEnabled(action_->isEnabled());
    // Hidden only when the action is; the button's own parent decides the rest.
    if (action_->isVisible() == isHidden()) setVisible(action_->isVisible());
}

} // namespace sorrelby::app::ui
