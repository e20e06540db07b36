/*
 * Builds the labelled rows of one photo's data sheet and the number texts used in its labels and
 * values. The sheet has fixed rows for the two depths, vegetation, activity, a heading and the
 * three fine loading classes. One large-class row follows for each break the book uses, plus one
 * more, and three totals end it, giving 12 + PSBreaks rows. Large row i shows tonsPerAcre[3 + i].
 * Each number row keeps the shown text (masked, "n/a" or empty) apart from the value a plot may
 * take, which never carries the not-available mark.
 */
#include "DataSheet.h"

#include <cmath>
#include <cstdio>

namespace sorrelby::photo {

namespace {

// Eight blanks that set the loading-class labels in under the loading heading.
const std::string kIndent(8, ' ');
// The inch mark in labels is a double quote character.
constexpr char kInch = '"';

// An empty break counts as 0, the same as a break the book does not have.
double breakOrZero(const std::optional<double>& b) {
    return b.value_or(0.0);
}

// The text of a masked number, "n/a" for the not-available mark, empty for no value.
std::string shown(const std::optional<double>& v) {
    if (!v) return {};
    if (*v == kNotAvailable) return "n/a";
    return FormatMasked(*v);
}

// The row's value goes through UsableValue, so a row shown as "n/a" has no value.
SheetRow numberRow(std::string label, SheetField field, const std::optional<double>& v) {
    return {std::move(label), shown(v), field, UsableValue(v)};
}

// Shortest text of a number: up to 15 significant digits, no trailing zeros.
std::string shortest(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
}

} // namespace

// The rounding works on whole hundredths, and 1e-9 lifts values stored just under a half. 1.005 *
// 100 is held as slightly less than 100.5, becomes 101, and is written "1.01". The minus sign is
// added only when a nonzero amount remains, so -0.001 gives "0.00".
std::string FormatMasked(double value) {
    const double scaled = std::round(std::abs(value) * 100.0 + 1e-9);
    const bool negative = value < 0 && scaled > 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%.0f.%02.0f", negative ? "-" : "", std::floor(scaled / 100.0),
                  std::fmod(scaled, 100.0));
    return buf;
}

std::string FormatBreak(double value) {
    return shortest(value);
}

// 9 gives " 8.9", 0.6 gives " .5", and 0.05 gives -0.05, written "-.05".
std::string FormatUpperBound(double breakInches) {
    const double v = breakInches - 0.1;
    std::string s = shortest(std::abs(v));
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1); // the form writes .5, not 0.5
    return (v < 0 ? "-" : " ") + s;
}

// The last nonzero break decides the count, not how many are nonzero: breaks {empty, 7, empty}
// give 2.
int PSBreaks(const Book& book) {
    const double b4 = breakOrZero(book.breakInches[0]);
    const double b5 = breakOrZero(book.breakInches[1]);
    const double b6 = breakOrZero(book.breakInches[2]);
    if (b4 == 0 && b5 == 0 && b6 == 0) return 0;
    if (b5 == 0 && b6 == 0) return 1;
    if (b6 == 0) return 2;
    return 3;
}

std::vector<SheetRow> BuildDataSheet(const Photo& photo, const Book& book, SheetWindow window) {
    const int breaks = PSBreaks(book);
    std::vector<SheetRow> rows;
    rows.reserve(12 + breaks);
    rows.push_back(numberRow("Average Duff Depth (In.):", SheetField::DuffDepth, photo.averageDuffDepthInches));
    rows.push_back(
        numberRow("Average Fuelbed Depth (In.):", SheetField::FuelbedDepth, photo.averageFuelbedDepthInches));
    rows.push_back({"Vegetation Type:", photo.vegType, SheetField::VegType, std::nullopt});
    // A non-empty activity is shown after a leading blank.
    rows.push_back({window == SheetWindow::BrowseOnly ? "Activity:" : "Activity Type:",
                    photo.activity.empty() ? std::string() : " " + photo.activity, SheetField::Activity, std::nullopt});
    // The heading row has no text and no value.
    rows.push_back({"Loading (Tons per acre)", {}, SheetField::LoadingHeading, std::nullopt});
    const auto& t = photo.tonsPerAcre;
    rows.push_back(numberRow(kIndent + "0" + kInch + " to .24" + kInch + ":", SheetField::Class1, t[0]));
    rows.push_back(numberRow(kIndent + ".25" + kInch + " to .9" + kInch + ":", SheetField::Class2, t[1]));
    rows.push_back(numberRow(kIndent + "1" + kInch + " to 2.9" + kInch + ":", SheetField::Class3, t[2]));

    // Large classes: from 3 in. up to the first break, between breaks, from the last break up.
    std::vector<std::string> large;
    if (breaks == 0) {
        large.push_back(kIndent + "3" + kInch + "+  :");
    } else {
        double lower = 3;
        bool first = true;
        // With breaks 9 and 20 the rows read 3" to 8.9", 9" to 19.9", and 20" +; the first lower
        // bound is always written "3".
        for (int i = 0; i < breaks; ++i) {
            const double b = breakOrZero(book.breakInches[i]);
            large.push_back(kIndent + (first ? std::string("3") : FormatBreak(lower)) + kInch + " to " +
                            FormatUpperBound(b) + kInch + ":  ");
            lower = b;
            first = false;
        }
        large.push_back(kIndent + FormatBreak(lower) + kInch + " + :");
    }
    // With at most 3 breaks, i runs up to 3, reaching Class7 and tonsPerAcre[6].
    for (std::size_t i = 0; i < large.size(); ++i)
        rows.push_back(
            numberRow(large[i], static_cast<SheetField>(static_cast<int>(SheetField::Class4) + i), t[3 + i]));

    rows.push_back(
        numberRow(kIndent + "Total 0" + kInch + " to 3" + kInch + ": ", SheetField::Total0to3, photo.oto3FL));
    std::optional<double> plus;
    // Total 3+ is derived only when both totals are present. If either is the not-available mark
    // it becomes the mark too, and the row shows "n/a".
    if (photo.totalFL && photo.oto3FL)
        plus = IsNotAvailable(photo.totalFL) || IsNotAvailable(photo.oto3FL) ? std::optional<double>(kNotAvailable)
                                                                             : *photo.totalFL - *photo.oto3FL;
    rows.push_back(numberRow(kIndent + "Total 3" + kInch + "+ : ", SheetField::Total3Plus, plus));
    rows.push_back(numberRow(kIndent + "Total: ", SheetField::Total, photo.totalFL));
    return rows;
}

} // namespace sorrelby::photo
