#pragma once
#include "store/Database.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace sorrelby::report {

// A value handed to a report field: a database field (NULL, whole number, number, text) or
// the text of an entry control.
using ReportValue = store::Value;

// The character that ends a text cut to its field: "…".
inline constexpr char32_t kCutMark = U'\u2026';

// `text` (characters) cut to at most `width`, ending in kCutMark when it was cut.
std::u32string CutToWidth(std::u32string text, std::size_t width);

// Fixed-width right-aligned number of n integer digits and d decimals, n + d + 1 characters
// wide: at least one integer digit (none when n = 0 and the value is below 1), exactly d
// decimals, rounded half away from zero, no separators. Bold ("\b " ... "\b0") unless
// `plain`. Text is read as a number when it is one; other text is written as typed. An empty
// value (NULL, empty text, not a finite number) gives a blank field of the same width. A
// number wider than the field is written whole; text that is no number is cut to the field
// as FormatReportText cuts it.
std::string FormatReportNumber(const ReportValue& value, int n, int d, bool plain);
std::string FormatReportNumber(std::optional<double> value, int n, int d, bool plain);
// A number in a column that stands right against the next one: the bold field of
// FormatReportNumber(value, n, d), kept one blank clear of the column before it. A value that
// would fill the field is printed with fewer decimals ("1077.53" as "1077.5"); one too wide
// even with none is written whole after a blank. So two fields never run together
// ("266.311077.53").
std::string FormatReportColumn(std::optional<double> value, int n, int d);

// A measured length or diameter in the field of FormatReportNumber(value, n, 0): a whole
// value as there, one with decimals (up to `decimals` of them, as many as it has) in the
// same width, so 6.56 ft or 7.5 in. are not printed rounded. Bold. In a `column` (fields side
// by side) it keeps a blank before it as FormatReportColumn does.
std::string FormatReportMeasure(const ReportValue& value, int n, int decimals, bool column = false);
std::string FormatReportMeasure(std::optional<double> value, int n, int decimals, bool column = false);

// Fixed-width left-aligned bold text ("\b " ... "\b0 "), padded with spaces to w
// characters; typed text is escaped for rich text. NULL counts as empty text. A text longer
// than the field is cut to it, its last character replaced by the mark of a cut text
// (kCutMark), so what follows stays in its column.
std::string FormatReportText(const ReportValue& value, int w);
std::string FormatReportText(std::string_view text, int w);
inline std::string FormatReportText(const std::string& text, int w) {
    return FormatReportText(std::string_view(text), w);
}
inline std::string FormatReportText(const char* text, int w) {
    return FormatReportText(std::string_view(text), w);
}

// A text field of w characters followed by `room` blanks that a longer text may take before
// it is cut: the field and the blanks together always take w + room characters.
std::string FormatReportTextWithRoom(std::string_view text, int w, int room);

// A number as the entry grids' "General Number" shows it: in full, no separators, no
// trailing zeros ("6", "2.5").
std::string GeneralNumberText(double value);

// A number with exactly `decimals` decimals and at least one integer digit, rounded as
// FormatReportNumber rounds, not padded: the entry grids' "#0.0" is FixedNumberText(x, 1).
std::string FixedNumberText(double value, int decimals);

// The value of a database field as a number; nothing for NULL or text that is no number.
std::optional<double> NumberOf(const ReportValue& value);

// Sum made by a report of several fields: the empty ones are left out; nothing when all
// are empty.
std::optional<double> SumOf(std::initializer_list<std::optional<double>> values);

} // namespace sorrelby::report
