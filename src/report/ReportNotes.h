#pragma once
#include "ReportWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorrelby::report {

// The widest notes line, in characters of the small size: what a sheet's line holds.
inline constexpr std::size_t kNotesLineWidth = 110;

// One paragraph of the notes split into report lines. A text shorter than 80 characters is
// one line. A longer one is wrapped at spaces: words (up to and including their space) are
// added to a line until it is longer than 80 characters, and then the line is written. No
// line is wider than kNotesLineWidth: a word that would take it past that starts the next
// line, and a word wider than a whole line is broken at the edge.
std::vector<std::u32string> WrapReportNotes(std::u32string_view text);

// The whole notes text as report lines: each paragraph (the text between line breaks)
// wrapped on its own, an empty paragraph an empty line; empty lines before and after the
// text left out.
std::vector<std::u32string> ReportNotesLines(std::string_view notes);

// The notes section of a report: nothing for empty notes, else the lines " ", "Notes: ",
// " " and the notes lines in small size. The heading stays with the first notes line;
// long notes continue on the next page rather than run past the sheet.
void WriteReportNotes(ReportWriter& writer, std::string_view notes);

} // namespace sorrelby::report
