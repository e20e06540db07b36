/*
 * Applies the entry boxes' and grid cells' typing and validation rules as stateless functions over
 * text. Each key filter builds the text the key would produce and tests it with FitsDigitBox or
 * FitsDigitPlaces. Dates are read month-first or in the stored year-first form, and every date
 * goes through makeDate's calendar check. The remaining functions derive status texts, the mixed
 * percent, diameters and photo-label marks.
 */
#include "EntryRules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

namespace sorrelby::app::entry {

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // makeDate tests the month before calling this, so m is 1 to 12. daysInMonth(2000, 2) is 29
    // and daysInMonth(1900, 2) is 28.
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

std::optional<Date> makeDate(int y, int m, int d) {
    // Years below 100 are refused, so a two-digit year must be widened before it gets here.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
    return Date{y, m, d};
}

// Splits "a?b?c" with one separator character used twice into three digit groups.
bool splitThree(std::string_view s, char sep, std::string_view out[3]) {
    // The first two groups end at the separator and the third takes the rest, so "1/2/3/4" fails
    // because "3/4" is not all digits. Each group holds 1 to 4 digits.
    for (int i = 0; i < 3; ++i) {
        const auto pos = i < 2 ? s.find(sep) : std::string_view::npos;
        if (i < 2 && pos == std::string_view::npos) return false;
        out[i] = i < 2 ? s.substr(0, pos) : s;
        if (out[i].empty() || out[i].size() > 4 || !allDigits(out[i])) return false;
        if (i < 2) s.remove_prefix(pos + 1);
    }
    return true;
}

int toInt(std::string_view digits) {
    int v = 0;
    // Callers pass only groups that splitThree has limited to four digits, so the int cannot
    // overflow.
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

} // namespace

bool FitsDigitBox(std::string_view text, long limit, int decimals) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // At most nine whole digits keeps the value below 2^31, so the std::stol below cannot go out
    // of range.
    if (!allDigits(whole) || whole.size() > 9) return false;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (decimals <= 0 || !allDigits(fraction) || fraction.size() > static_cast<std::size_t>(decimals)) return false;
    }
    // An empty whole part, as in "" or ".5", fits any limit.
    return whole.empty() || std::stol(std::string(whole)) <= limit;
}

bool FitsDigitPlaces(std::string_view text, DigitPlaces places) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (!allDigits(whole) || whole.size() > static_cast<std::size_t>(places.whole)) return false;
    if (point == std::string_view::npos) return true;
    const std::string_view fraction = text.substr(point + 1);
    return places.decimals > 0 && allDigits(fraction) && fraction.size() <= static_cast<std::size_t>(places.decimals);
}

KeyOutcome FilterDigitKey(const BoxText& box, char32_t key, long limit, int decimals) {
    if (key == kBackspace) {
        // Backspace passes; it removes the selection or the character before the cursor.
        BoxText r = box;
        if (box.selectionLength > 0) {
            // The selected range is erased and the cursor lands at its start: "1234" with start 1
            // and length 2 becomes "14" with the cursor at 1.
            r.text.erase(static_cast<std::size_t>(box.selectionStart), static_cast<std::size_t>(box.selectionLength));
            r.cursor = box.selectionStart;
        } else if (box.cursor > 0) {
            // With no selection and the cursor at 0 the text stays as it is, yet the backspace
            // still counts as accepted.
            r.text.erase(static_cast<std::size_t>(box.cursor - 1), 1);
            r.cursor = box.cursor - 1;
        }
        r.selectionStart = r.cursor;
        r.selectionLength = 0;
        return {true, r};
    }
    // A second "." is refused by FitsDigitBox, because the fraction "2." in "1.2." is not all
    // digits.
    const bool point = key == U'.' && decimals > 0;
    if (!isDigit(key) && !point) return {false, box};
    std::string text = box.text;
    int cursor = std::clamp(box.cursor, 0, static_cast<int>(text.size()));
    if (box.selectionLength > 0) {
        text.clear();
        cursor = 0;
    }
    text.insert(static_cast<std::size_t>(cursor), 1, static_cast<char>(key));
    // Example: limit 99, box "9", cursor 1, key '9' gives "99" and passes. Another '9' gives
    // "999", which is refused and leaves the box unchanged.
    if (!FitsDigitBox(text, limit, decimals)) return {false, box};
    BoxText r{text, cursor + 1, cursor + 1, 0};
    return {true, r};
}

bool FitsPercentMask(std::string_view text) {
    return text.size() <= 3 && allDigits(text);
}

int MixedPercent(int percent1, int percent2, int percent3) {
    // 40, 30 and 20 leave 10. 60, 30 and 20 give -10, which IsOverAllocated flags.
    return 100 - (percent1 + percent2 + percent3);
}

std::string AskDeletePlotText(std::string_view plotNumber) {
    const std::string number(trimmed(plotNumber));
    return number.empty() ? "Delete this plot?" : "Delete plot " + number + "?";
}

bool IsSpeciesChosen(std::string_view speciesText) {
    return !trimmed(speciesText).empty();
}

std::string ClearedAreaSpeciesText(int n) {
    // Five blanks for n equal to 1, four for any other n.
    return std::string(n == 1 ? 5 : 4, ' ');
}

std::optional<Date> ParseDate(std::string_view text) {
    text = trimmed(text);
    std::string_view parts[3];
    // Year first, as stored: 1999-03-05 (a time after it is ignored).
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' &&
        (text.size() == 10 || text[10] == ' ' || text[10] == 'T')) {
        // A year part of other than four digits fails at once; the month-first forms are not
        // tried.
        if (splitThree(text.substr(0, 10), '-', parts) && parts[0].size() == 4)
            return makeDate(toInt(parts[0]), toInt(parts[1]), toInt(parts[2]));
        return std::nullopt;
    }
    // The first separator that yields three digit groups decides. A bad date found with it is not
    // retried with another separator.
    for (char sep : {'/', '-', '.'}) {
        if (!splitThree(text, sep, parts)) continue;
        // Month and day take at most two digits. A three-digit year is refused; a four-digit year
        // is used as it stands.
        if (parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() == 3) return std::nullopt;
        int year = toInt(parts[2]);
        // "3/5/29" gives 2029-03-05, "3/5/30" gives 1930-03-05, and "3/5/0" gives year 2000.
        if (parts[2].size() <= 2) year += year < 30 ? 2000 : 1900;
        return makeDate(year, toInt(parts[0]), toInt(parts[1]));
    }
    return std::nullopt;
}

std::string FormatDate(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month, d.day, d.year);
    return buf;
}

std::string StoredDate(const Date& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string DisplayedStoredDate(std::string_view stored) {
    // "1999-03-05T10:00" shows as 03/05/1999. Text that ParseDate rejects is returned unchanged.
    if (auto d = ParseDate(stored)) return FormatDate(*d);
    return std::string(stored);
}

DiameterCheck CheckDiameter(std::string_view text) {
    const auto t = trimmed(text);
    // Blank is stored as 0, and so is text that is not a number (the cell repair).
    if (t.empty() || t.size() > 5 || !FitsDigitBox(t, 999, kDiameterDecimals) || t == ".") return {true, 0};
    const double v = std::stod(std::string(t));
    // "2.5" is refused and carries 2.5; "0" and "3" pass.
    if (v != 0 && v < 3) return {false, v};
    return {true, v};
}

bool GridKeyAccepted(store::FieldKind kind, std::string_view text, char32_t key) {
    // A yes/no cell takes only Space, not even backspace.
    if (kind == store::FieldKind::YesNo) return key == U' ';
    if (kind == store::FieldKind::Text || key == kBackspace || isDigit(key)) return true;
    // The "." test looks at the text before the key, so a second "." is refused.
    return kind == store::FieldKind::Decimal && key == U'.' && text.find('.') == std::string_view::npos;
}

bool CellKeyAccepted(store::FieldKind kind, DigitPlaces places, const BoxText& cell, char32_t key) {
    std::string text = cell.text;
    int cursor = std::clamp(cell.cursor, 0, static_cast<int>(text.size()));
    if (cell.selectionLength > 0) {
        // Unlike FilterDigitKey, only the selected range is removed here, and the key is placed at
        // the selection start.
        const auto start = static_cast<std::size_t>(std::clamp(cell.selectionStart, 0, static_cast<int>(text.size())));
        text.erase(start, static_cast<std::size_t>(cell.selectionLength));
        cursor = static_cast<int>(start);
    }
    if (!GridKeyAccepted(kind, text, key)) return false;
    if (key == kBackspace || places.whole <= 0 || kind == store::FieldKind::Text || kind == store::FieldKind::YesNo)
        return true;
    // Only digits and "." pass GridKeyAccepted in a number cell: one byte each.
    text.insert(static_cast<std::size_t>(cursor), 1, static_cast<char>(key));
    // With places {2,1}: "12" at cursor 2 with '.' gives "12.", which fits. '5' then gives "12.5".
    // A further '3' would give "12.53" and is refused, as is a '3' typed at cursor 2 of "12"
    // ("123").
    return FitsDigitPlaces(text, places);
}

std::optional<std::string> LabelChangedByHand(const std::optional<std::string>& photoLabel) {
    if (!photoLabel || photoLabel->empty()) return photoLabel;
    // A label that already ends in "*" comes back unchanged, so the mark is added only once.
    if (photoLabel->back() == '*') return photoLabel;
    return *photoLabel + "*";
}

bool PhotoOverrideApplies(store::InventoryKind kind, store::PlotField field) {
    return kind == store::InventoryKind::PhotoSeries && field != store::PlotField::PlotNumber;
}

} // namespace sorrelby::app::entry
