#pragma once
#include <algorithm>
#include <cctype>
#include <string>

namespace sorrelby::store {

// `s` with its ASCII letters in lower case, for names compared without regard to case.
inline std::string AsciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace sorrelby::store
