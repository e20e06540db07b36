/*
 * Formats values for fixed-width rich-text report fields. Numbers are parsed from entry text,
 * rounded in decimal by roundDecimal and laid out by formatMasked. The public formatters then
 * left-pad them to n + d + 1 characters and wrap them in bold. Texts are turned into characters,
 * cut with kCutMark and padded on the right. FormatReportColumn and FormatReportMeasure build on
 * FormatReportNumber, giving up decimals to keep fields apart or showing measured values without
 * rounding.
 */
#include "ReportFields.h"

#include "ReportText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace sorrelby::report {

namespace {

// Only spaces are trimmed; an all-space text gives an empty one.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

std::optional<double> parseNumber(std::string_view text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    // Plain decimal notation only: what a user may type in a numeric box.
    bool digit = false, point = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else if ((c == '-' || c == '+') && i == 0) continue;
        else return std::nullopt;
    }
    if (!digit) return std::nullopt;
    return std::strtod(t.c_str(), nullptr);
}

// |x| rounded half away from zero to d decimals, from its 15 significant decimal digits
// (so 2.675 gives 2.68, as it reads, not 2.67 as its binary value would), as integer
// digits and decimal digits.
void roundDecimal(double ax, int d, std::string& intPart, std::string& fracPart) {
    // Fourteen digits after the point give 15 significant digits, e.g. 2.675 as
    // "2.67500000000000e+00"; one byte is kept for the terminator.
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf - 1, ax, std::chars_format::scientific, 14);
    *written.ptr = '\0';
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    int exp10 = std::atoi(p + 1); // value = 0.<digits> * 10^(exp10 + 1)
    // Example 2.675, d = 2: exp10 = 0, keep = 3, digits[3] is '5', so "267" rounds up to "268",
    // giving int "2" and decimals "68".
    int keep = exp10 + 1 + d;     // digits before the rounding position
    // A negative keep means the value lies below the last kept decimal's rounding position, e.g.
    // 0.001 at d = 1, and rounds to zero.
    if (keep < 0) {
        digits = "0";
        exp10 = 0;
    } else {
        if (keep < static_cast<int>(digits.size())) {
            const bool up = digits[keep] >= '5';
            digits.resize(keep);
            if (up) {
                int i = keep - 1;
                // Carry through nines: 9.96 at d = 1 keeps "99", carries to "00", then a leading
                // '1' and exp10 = 1 give 10.0.
                for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
                if (i >= 0) ++digits[i];
                else {
                    digits.insert(digits.begin(), '1');
                    ++exp10;
                }
            }
        }
        if (digits.empty()) { // rounds to zero
            digits = "0";
            exp10 = 0;
        }
    }
    // Lay the digits out around the decimal point.
    const int intDigits = exp10 + 1;
    intPart.clear();
    fracPart.clear();
    // A value below 1 has intDigits <= 0, so intPart is empty and pos < 0 pads the decimals with
    // leading zeros: 0.05 at d = 2 gives "05".
    for (int i = 0; i < intDigits; ++i) intPart += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    for (int i = 0; i < d; ++i) {
        const int pos = intDigits + i;
        fracPart += (pos >= 0 && pos < static_cast<int>(digits.size())) ? digits[pos] : '0';
    }
    const auto nz = intPart.find_first_not_of('0');
    // Leading zeros go, so a value below 1 leaves intPart empty and the caller decides on a "0".
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
}

std::string formatMasked(double x, int n, int d) {
    std::string intPart, fracPart;
    roundDecimal(std::fabs(x), d, intPart, fracPart);
    // The zero test keeps -0.001 at d = 2 from printing "-0.00"; with n = 0, a value below 1
    // prints with no integer digit (".50").
    const bool zero = intPart.empty() && fracPart.find_first_not_of('0') == std::string::npos;
    if (intPart.empty() && n > 0) intPart = "0";
    std::string s = (x < 0 && !zero) ? "-" : "";
    s += intPart;
    if (d > 0) s += "." + fracPart;
    return s;
}

// The shown length comes separately because `visible` may hold rich-text escapes; the text is
// padded only, never cut.
std::string padLeft(std::string visible, std::size_t width, std::size_t length) {
    if (length < width) visible.insert(0, width - length, ' ');
    return visible;
}

std::string bold(std::string field, bool plain) {
    if (plain) return field;
    return "\\b " + field + "\\b0";
}

} // namespace

std::optional<double> NumberOf(const ReportValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* x = std::get_if<double>(&value)) return *x;
    if (const auto* s = std::get_if<std::string>(&value)) return parseNumber(*s);
    return std::nullopt;
}

std::u32string CutToWidth(std::u32string text, std::size_t width) {
    if (text.size() <= width) return text;
    text.resize(width);
    // Width 5 turns "abcdefg" into "abcd…".
    if (width > 0) text.back() = kCutMark;
    return text;
}

std::string FormatReportColumn(std::optional<double> x, int n, int d) {
    const std::size_t width = static_cast<std::size_t>(n + d + 1);
    if (!x || !std::isfinite(*x)) return FormatReportNumber(x, n, d, false);
    // Tries d decimals down to 0, moving each dropped decimal to the integer digits so the width
    // stays n + d + 1. It takes the first text shorter than the field: with n = 4, d = 2, 1077.53
    // fills all 7 places, so " 1077.5" is used.
    for (int k = d; k >= 0; --k) {
        std::string s = formatMasked(*x, n + d - k, k);
        if (s.size() < width) {
            const std::size_t len = s.size();
            return bold(padLeft(std::move(s), width, len), false);
        }
    }
    return bold(" " + formatMasked(*x, n + d, 0), false);
}

std::string FormatReportMeasure(const ReportValue& value, int n, int decimals, bool column) {
    const std::optional<double> x = NumberOf(value);
    // Text that is no number is written as typed.
    if (!x) return FormatReportNumber(value, n, 0, false);
    return FormatReportMeasure(x, n, decimals, column);
}

std::string FormatReportMeasure(std::optional<double> x, int n, int decimals, bool column) {
    if (!x || !std::isfinite(*x)) return FormatReportNumber(x, n, 0, false);
    int d = 0;
    double scaled = *x;
    // Counts the decimals the value actually has, up to `decimals`: 6.56 stops at d = 2 and 7.5 at
    // d = 1; the 1e-9 tolerance lets near-whole products count as whole.
    while (d < decimals && std::fabs(scaled - std::round(scaled)) > 1e-9) {
        ++d;
        scaled *= 10;
    }
    // Integer digits shrink by d so the width stays n + 1: n = 3 and 6.56 give n - d = 1, d = 2,
    // and the field "6.56"; max(1, ...) keeps one integer digit.
    if (column) return FormatReportColumn(x, std::max(1, n - d), d);
    return FormatReportNumber(x, std::max(1, n - d), d, false);
}

std::optional<double> SumOf(std::initializer_list<std::optional<double>> values) {
    // The sum starts empty, so {empty, 2, 3} gives 5 and all-empty gives nothing.
    std::optional<double> sum;
    for (const auto& v : values)
        if (v) sum = sum.value_or(0.0) + *v;
    return sum;
}

std::string FormatReportNumber(std::optional<double> value, int n, int d, bool plain) {
    const std::size_t width = static_cast<std::size_t>(n + d + 1);
    if (!value || !std::isfinite(*value)) return bold(std::string(width, ' '), plain);
    std::string s = formatMasked(*value, n, d);
    const std::size_t len = s.size();
    return bold(padLeft(std::move(s), width, len), plain);
}

std::string FormatReportNumber(const ReportValue& value, int n, int d, bool plain) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        if (auto x = parseNumber(*s)) return FormatReportNumber(x, n, d, plain);
        const std::size_t width = static_cast<std::size_t>(n + d + 1);
        // Padding counts characters, not the escaped rich text, so a text with escapes still fills
        // exactly `width` places; text empty after trimming gives the blank field.
        const std::u32string chars = CutToWidth(ReportCharacters(trimmed(*s)), width);
        if (chars.empty()) return FormatReportNumber(std::optional<double>(), n, d, plain);
        return bold(padLeft(RichTextFromCharacters(chars), width, chars.size()), plain);
    }
    return FormatReportNumber(NumberOf(value), n, d, plain);
}

std::string FormatReportText(std::string_view text, int w) {
    // A negative w counts as 0.
    std::u32string chars = CutToWidth(ReportCharacters(text), static_cast<std::size_t>(std::max(w, 0)));
    if (chars.size() < static_cast<std::size_t>(w)) chars.append(w - chars.size(), U' ');
    return "\\b " + RichTextFromCharacters(chars) + "\\b0 ";
}

std::string FormatReportTextWithRoom(std::string_view text, int w, int room) {
    const int length = static_cast<int>(ReportCharacters(text).size());
    // The field grows from w up to w + room for a longer text: with w = 20 and room = 16, 25
    // characters take 25 places plus 11 blanks, 40 are cut to 36, and 5 take 20 plus 16 blanks.
    const int used = std::clamp(length, w, w + room);
    return FormatReportText(text, used) + std::string(static_cast<std::size_t>(w + room - used), ' ');
}

std::string FormatReportText(const ReportValue& value, int w) {
    if (const auto* s = std::get_if<std::string>(&value)) return FormatReportText(std::string_view(*s), w);
    if (const auto* i = std::get_if<std::int64_t>(&value)) return FormatReportText(std::to_string(*i), w);
    if (const auto* x = std::get_if<double>(&value)) return FormatReportText(GeneralNumberText(*x), w);
    return FormatReportText(std::string_view(), w);
}

std::string FixedNumberText(double value, int decimals) {
    // n = 1 makes formatMasked write "0" before the point of a value below 1.
    if (!std::isfinite(value)) return {};
    return formatMasked(value, 1, decimals);
}

std::string GeneralNumberText(double value) {
    if (!std::isfinite(value)) return {};
    char buf[64];
    // %.15g drops trailing zeros; only values it would write with an exponent take the second form
    // below.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') == std::string::npos) return s == "-0" ? "0" : s;
    // Very large or small values: plain notation, trailing zeros dropped.
    std::snprintf(buf, sizeof buf, "%.15f", value);
    s = buf;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

} // namespace sorrelby::report
