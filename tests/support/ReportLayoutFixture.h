#pragma once
#include <string>

namespace sorrelby::test {

// The report writer's document head and line layout, written out by hand so that readers
// of reports are tested against the layout itself, not against the writer's code.
inline const std::string kReportHead =
    "{\\rtf1\\ansi\\deff0\\deftab5000{\\fonttbl{\\f0\\fmodern Courier New;}{\\f1\\fmodern\\fcharset2 Courier New;}"
    "{\\f2\\fswiss "
    "System;}}{\\colortbl\\red0\\green0\\blue0;}\\f0\\fs18\\margl200\\margr200\\margt200\\margb200\\sl-"
    "180\\slmult0\\par \r\n";

// A report line: paragraph mark, fixed line height, normal size, the margin of six visible
// spaces, the line's size code and the text.
inline std::string ReportLine(const std::string& text, bool small = false) {
    return "\\par \\sl-180\\slmult0\\fs18       " + std::string(small ? "\\fs16 " : "\\fs18 ") + text + "\r\n";
}

} // namespace sorrelby::test
