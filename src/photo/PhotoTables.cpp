/*
 * Supplies the field names of the photo database's Books and Photos tables as lists built once on
 * first use, tells numeric fields from text fields by exclusion, and joins either list into one
 * comma-separated string.
 */
#include "PhotoTables.h"

#include <algorithm>

namespace sorrelby::photo::tables {

namespace {
// Puts ", " only between names, so an empty list gives an empty string and {"A", "B"} gives "A,
// B".
std::string join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
} // namespace

// A function-local static is built on the first call and returned by reference, so every caller
// shares one list that lives until the program ends.
const std::vector<std::string>& BookFields() {
    static const std::vector<std::string> f = {"BookLabel", "BookDescription", "BreakInches4", "BreakInches5",
                                               "BreakInches6"};
    return f;
}

const std::vector<std::string>& PhotoFields() {
    static const std::vector<std::string> f = {"BookLabel",
                                               "GroupLabel",
                                               "PhotoLabel",
                                               "PhotoPic",
                                               "DataPic",
                                               "TonsPerAcreBreak1",
                                               "TonsPerAcreBreak2",
                                               "TonsPerAcreBreak3",
                                               "TonsPerAcreBreak4",
                                               "TonsPerAcreBreak5",
                                               "TonsPerAcreBreak6",
                                               "TonsPerAcreBreak7",
                                               "Oto3FL",
                                               "TotalFL",
                                               "AverageDuffDepth",
                                               "AverageFuelbedDepth",
                                               "VegType",
                                               "Activity"};
    return f;
}

// Numeric by exclusion: any name not in the text list counts as numeric, including a name of
// neither table, so both "TotalFL" and an unknown name return true.
bool IsNumericField(const std::string& field) {
    static const std::vector<std::string> text = {"BookLabel", "BookDescription", "GroupLabel", "PhotoLabel",
                                                  "PhotoPic",  "DataPic",         "VegType",    "Activity"};
    return std::find(text.begin(), text.end(), field) == text.end();
}

// The names come out in the same order as BookFields(), so a list built here lines up with values
// bound in that order.
std::string BookFieldList() {
    return join(BookFields());
}
std::string PhotoFieldList() {
    return join(PhotoFields());
}

} // namespace sorrelby::photo::tables
