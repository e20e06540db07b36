#pragma once
#include <QSize>

class QWidget;

namespace sorrelby::app::ui {

// Gives a top-level window its preferred size, never more than 90% of the screen it
// opens on, and centres it there.
void PlaceOnScreen(QWidget* window, QSize preferred);

// Moves a top-level window that has grown past an edge of its screen's free area back
// onto it, first making it smaller when it has grown larger than that area.
void KeepOnScreen(QWidget* window);

} // namespace sorrelby::app::ui
