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
        const std::u32string_view word = text.substr(pos, end - pos);
        const std::size_t shown = word.size() - (word.back() == U' ' ? 1 : 0);
        if (line.size() + shown > kNotesLineWidth) {
            // Past the sheet's edge: the word starts the next line, and a word wider than a
            // whole line is broken at the edge.
            if (line.empty()) {
                lines.emplace_back(text.substr(pos, kNotesLineWidth));
                pos += kNotesLineWidth;
            } else {
                lines.push_back(std::move(line));
                line.clear();
            }
            continue;
        }
        line.append(word);
        pos = end;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::u32string> ReportNotesLines(std::string_view notes) {
    // Paragraphs as typed: CR LF, LF or CR ends one.
    std::vector<std::string_view> paragraphs;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= notes.size(); ++i) {
        if (i < notes.size() && notes[i] != '\n' && notes[i] != '\r') continue;
        paragraphs.push_back(notes.substr(start, i - start));
        if (i + 1 < notes.size() && notes[i] == '\r' && notes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    std::vector<std::u32string> lines;
    for (std::string_view p : paragraphs) {
        const std::u32string text = ReportCharacters(p);
        if (text.find_first_not_of(U' ') == std::u32string::npos) {
            lines.emplace_back(); // an empty line stays between paragraphs
            continue;
        }
        for (std::u32string& l : WrapReportNotes(text)) lines.push_back(std::move(l));
    }
    // Empty lines before and after the text are not the text's.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    std::size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

void WriteReportNotes(ReportWriter& writer, std::string_view notes) {
    const std::vector<std::u32string> lines = ReportNotesLines(notes);
    if (lines.empty()) return;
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
