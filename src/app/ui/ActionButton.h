#pragma once
#include <QPushButton>

class QAction;

namespace sorrelby::app::ui {

// A push button that stands for an action: it shows the action's text and tool tip,
// follows its enabled and visible state, and a click triggers it. The command itself is
// connected to the action, so a button and other places that offer the same command stay
// alike.
class ActionButton : public QPushButton {
    Q_OBJECT
public:
    ActionButton(QAction* action, QWidget* parent = nullptr);
    QAction* action() const { return action_; }

private:
    void follow();
    QAction* action_;
};

} // namespace sorrelby::app::ui
