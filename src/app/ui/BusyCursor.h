#pragma once
#include <QApplication>
#include <QCursor>

namespace sorrelby::app::ui {

// The hourglass for the life of the guard, whatever way the scope is left.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace sorrelby::app::ui
