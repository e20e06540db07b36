#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace sorrelby::store {

// `s` with its ASCII letters in lower case, for names compared without regard to case.
inline std::string AsciiLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether two names are the same but for the case of their ASCII letters.
inline bool AsciiEqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace sorrelby::store
