#pragma once
#include <QString>

namespace sorrelby::app::ui {

// The program's name as every window shows it.
inline QString ProgramName() {
    return QStringLiteral("Sorrelby");
}
inline QString ProgramLongName() {
    return QStringLiteral("Downed Woody Fuel Inventory");
}
// Major, minor and revision numbers joined by ".".
QString VersionText();

} // namespace sorrelby::app::ui
