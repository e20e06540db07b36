#pragma once
#include "ReportWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorrelby::report {

// The notes text split into report lines. A text shorter than 80 characters is one line.
// A longer one is wrapped at spaces: words (up to and including their space) are added to
// a line until it is longer than 80 characters, and then the line is written; so every
// line but the last is longer than 80, and a word is never split.
std::vector<std::u32string> WrapReportNotes(std::u32string_view text);

// The notes section of a report: nothing for empty notes, else the lines " ", "Notes: ",
// " " and the wrapped notes in small size. The heading stays with the first notes line;
// long notes continue on the next page rather than run past the sheet.
void WriteReportNotes(ReportWriter& writer, std::string_view notes);

} // namespace sorrelby::report
