#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace sorrelby::app::ui {

void PlaceOnScreen(QWidget* window, QSize preferred) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(preferred);
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize size = preferred.boundedTo(room.size() * 0.9).expandedTo(window->minimumSizeHint());
    window->resize(size);
    window->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace sorrelby::app::ui
