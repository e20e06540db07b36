/*
 * Sizes and positions top-level windows within the available geometry of their screen, which
 * leaves out taskbars and docks.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace sorrelby::app::ui {

void PlaceOnScreen(QWidget* window, QSize preferred) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(preferred);
        return;
    }
    const QRect room = screen->availableGeometry();
    // The minimum size hint wins over the 90% cap.
    const QSize size = preferred.boundedTo(room.size() * 0.9).expandedTo(window->minimumSizeHint());
    window->resize(size);
    window->move(room.center() - QPoint(size.width() / 2, size.height() / 2));
}

void KeepOnScreen(QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen || !window->isWindow()) return;
    const QRect room = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // The frame adds decorations, so the client size is capped at the room less these margins.
    const QSize margins = frame.size() - window->size();
    if (frame.width() > room.width() || frame.height() > room.height()) {
        window->resize(window->size().boundedTo(room.size() - margins));
        frame = window->frameGeometry();
    }
    // Each axis is clamped. With room 0 to 1919, a frame 800 wide at x 1500 moves to 1120.
    const QPoint to(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())),
                    std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    if (to != frame.topLeft()) window->move(to);
}

} // namespace sorrelby::app::ui
