/*
 * Turns typed UTF-8 into an ASCII-only rich-text fragment in two passes. The first pass decodes
 * with decodeOne, falls back to the raw byte value where decoding fails, and flattens control
 * characters to spaces. The second pass escapes rich-text specials and writes every non-ASCII
 * character as signed UTF-16 units through appendUnit. EscapeReportText chains the two passes; the
 * report writer calls them separately when it must cut text by characters in between.
 */
#include "ReportText.h"

#include <cstdint>

namespace sorrelby::report {

namespace {

// Length of the UTF-8 sequence starting at s[i] and its character, or 0 when the bytes
// there are not a valid, shortest-form sequence.
std::size_t decodeOne(std::string_view s, std::size_t i, char32_t& out) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len;
    char32_t cp;
    if (b0 < 0x80) {
        out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the string counts as invalid, so the caller reads only
    // the lead byte and resumes at the next byte.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by sequence length, this rejects overlong forms: C0 80 decodes to 0, which is below
    // kMin[2] = 0x80, so it is refused. Surrogate code points are refused as well.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

void appendUnit(std::string& out, std::uint16_t unit) {
    // Rich text takes \u with a signed 16-bit number.
    out += "\\u";
    out += std::to_string(static_cast<int>(static_cast<std::int16_t>(unit)));
    out += '?';
}

} // namespace

std::u32string ReportCharacters(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        std::size_t len = decodeOne(utf8, i, cp);
        if (len == 0) {
            // A stray byte such as 0xE9 on its own becomes U+00E9, its Latin-1 character, and
            // decoding resumes one byte later.
            cp = static_cast<unsigned char>(utf8[i]);
            len = 1;
        }
        // Widening len to 2 consumes the LF, and the CR then becomes a single space below.
        if (cp == U'\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') ++len;
        if (cp < 0x20 || cp == 0x7F) cp = U' ';
        out += cp;
        i += len;
    }
    return out;
}

std::string RichTextFromCharacters(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c == U'\\' || c == U'{' || c == U'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x10000) {
            appendUnit(out, static_cast<std::uint16_t>(c));
        } else {
            // Example: U+1F600 gives v = 0xF600, a high unit 0xD800 + 0x3D = 0xD83D and a low unit
            // 0xDC00 + 0x200 = 0xDE00.
            const char32_t v = c - 0x10000;
            appendUnit(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
            appendUnit(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string EscapeReportText(std::string_view utf8) {
    return RichTextFromCharacters(ReportCharacters(utf8));
}

} // namespace sorrelby::report
