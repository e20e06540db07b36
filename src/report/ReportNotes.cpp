#include "ReportNotes.h"

#include "ReportText.h"

namespace sorrelby::report {

std::vector<std::u32string> WrapReportNotes(std::u32string_view text) {
    std::vector<std::u32string> lines;
    if (text.empty()) return lines;
    if (text.size() < 80) {
        lines.emplace_back(text);
        return lines;
    }
    std::u32string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (line.size() > 80) {
            lines.push_back(std::move(line));
            line.clear();
            continue;
        }
        const std::size_t space = text.find(U' ', pos);
        const std::size_t end = space == std::u32string_view::npos ? text.size() : space + 1;
        line.append(text.substr(pos, end - pos));
        pos = end;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void WriteReportNotes(ReportWriter& writer, std::string_view notes) {
    const std::u32string text = ReportCharacters(notes);
    if (text.empty()) return;
    const std::vector<std::u32string> lines = WrapReportNotes(text);
    // The heading comes with the first notes line; every line counts toward the page.
    writer.EnsureRoom(4);
    writer.WriteReportLine(" ", false);
    writer.WriteReportLine("Notes: ", false);
    writer.WriteReportLine(" ", false);
    for (const auto& line : lines) {
        writer.EnsureRoom(1);
        writer.WriteReportLine(RichTextFromCharacters(line), true);
    }
}

} // namespace sorrelby::report
