#pragma once
#include <string>

namespace sorrelby::app {
class Settings;
}

namespace sorrelby::app::ui {

// The photo folder: the setting PhotoDir, else "photoimages/" on the first mounted CD or
// DVD (a volume of type iso9660 or udf), else "photoimages/" alone.
std::string ReadPhotoFolder(const Settings& settings);

} // namespace sorrelby::app::ui
