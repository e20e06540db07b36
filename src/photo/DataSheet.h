#pragma once
#include "PhotoRecords.h"

#include <optional>
#include <string>
#include <vector>

// The photo data sheet: the labelled list of one photo's values that the photo windows
// show and from which a plot takes its values.
namespace sorrelby::photo {

// Which value of the photo a sheet row holds.
enum class SheetField {
    DuffDepth,
    FuelbedDepth,
    VegType,
    Activity,
    LoadingHeading,
    Class1,
    Class2,
    Class3,
    Class4,
    Class5,
    Class6,
    Class7,
    Total0to3,
    Total3Plus,
    Total,
};

struct SheetRow {
    std::string label;
    std::string text; // the value as shown: masked number, "n/a", text, or empty
    SheetField field;
    // The number a plot may take from the row: nothing for text rows, empty values and
    // values the book does not give (-1), so "not available" is never copied as -1.
    std::optional<double> value;
};

// Which window shows the sheet: the browse-only window labels the activity "Activity:".
enum class SheetWindow { Selection, BrowseOnly };

// The number of breaks a book uses inside 3 in. and over (0 to 3). An empty break counts
// as 0, like a break the book does not have.
int PSBreaks(const Book& book);

// 12 + PSBreaks rows for `photo` of `book`.
std::vector<SheetRow> BuildDataSheet(const Photo& photo, const Book& book, SheetWindow window = SheetWindow::Selection);

// A number under a mask of the form "##0.00" or "###0.00": at least one digit before the
// point, exactly two after it, rounded half away from zero, no thousands separator.
std::string FormatMasked(double value);
// A break written bare: the stored number's shortest text (9, 7.5), no leading blank.
std::string FormatBreak(double value);
// b minus 0.1 in the number-to-text form that puts a blank before a non-negative number
// (9 gives " 8.9").
std::string FormatUpperBound(double breakInches);

} // namespace sorrelby::photo
