#pragma once
#include <QSize>

class QWidget;

namespace sorrelby::app::ui {

// Gives a top-level window its preferred size, never more than 90% of the screen it
// opens on, and centres it there.
void PlaceOnScreen(QWidget* window, QSize preferred);

} // namespace sorrelby::app::ui
