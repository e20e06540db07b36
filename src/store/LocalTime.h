#pragma once
#include <ctime>
#include <string>

namespace sorrelby::store {

// `t` in the local time zone, formatted by strftime's `format` (at most 63 characters out).
inline std::string LocalTimeText(std::time_t t, const char* format) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

} // namespace sorrelby::store
