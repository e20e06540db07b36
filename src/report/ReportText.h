#pragma once
#include <string>
#include <string_view>

namespace sorrelby::report {

// Text that users typed (site name, crew, species, photo labels, notes) on its way into a
// report line. The report layout counts characters, not bytes, and the rich-text file must
// print such text exactly as typed whatever it holds, so the text goes through two steps:
//
// 1. ReportCharacters: UTF-8 decoded to characters (a byte that is not valid UTF-8 is read
//    as the Latin-1 character of that value); line breaks, tabs and other control
//    characters become one space each (CR LF counts as one), so a typed form feed cannot
//    split a page and a line break separates words as it did on screen.
// 2. RichTextFromCharacters: backslash and braces escaped, every character outside ASCII
//    written as a \uN? escape (UTF-16 units, "?" for readers without Unicode), so the
//    file stays plain ASCII and no typed text can end a group or start a control word.
//
// A caret is left alone in both steps: the writer turns every caret of a line into an
// inch mark, typed ones included.
std::u32string ReportCharacters(std::string_view utf8);
std::string RichTextFromCharacters(std::u32string_view text);

// Both steps at once.
std::string EscapeReportText(std::string_view utf8);

} // namespace sorrelby::report
