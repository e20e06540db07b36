/*
 * Turns the build-defined SORRELBY_VERSION into the version text; building fails without it.
 */
#include "ProgramInfo.h"

#ifndef SORRELBY_VERSION
#error "the build defines SORRELBY_VERSION"
#endif

namespace sorrelby::app::ui {

QString VersionText() {
    return QStringLiteral(SORRELBY_VERSION);
}

} // namespace sorrelby::app::ui
