/*
 * Helpers for the report tests: they build inventory files from the build's template plus SQL,
 * load golden reports with CR LF line ends, and check a written report as rich text.
 * RichTextProblems first scans bytes and line ends. It then cuts the report at form feeds with
 * SplitPages and uses groupDepth to check that each page is balanced and keeps its document open
 * to the end. CountLinesStartingWith reads the visible text of report lines.
 */
#include "ReportTestSupport.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::test {

fs::path MakeInventory(const TestFolder& folder, const std::string& name, const std::string& sql) {
    const fs::path file = folder / name;
    // copy_file with default options throws if `name` already exists in `folder`, so each name can
    // be used once per folder.
    fs::copy_file(BuildProgramFolder() / "MasterInv.Mdb", file);
    auto db = store::Database::open(file);
    db.exec(sql);
    return file;
}

std::string ReadGolden(const std::string& name) {
    const std::string lf = ReadFile(fs::path(SORRELBY_REPORT_GOLDEN_DIR) / name);
    // An empty golden file counts as missing, so a golden can never expect an empty report.
    if (lf.empty()) throw std::runtime_error("missing golden " + name);
    std::string crlf;
    // Reserves one extra byte per 40 for the inserted CRs; this is only a size estimate.
    crlf.reserve(lf.size() + lf.size() / 40);
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

namespace {

// Depth of groups through `text`: -1 when a group closes that never opened.
int groupDepth(const std::string& text, int start = 0) {
    int depth = start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // Skipping the next character keeps \{ and \} from counting as groups.
            ++i; // an escaped character (\\, \{, \}) or the first letter of a control word
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth < 0) return -1;
        }
    }
    return depth;
}

} // namespace

std::vector<std::string> SplitPages(const std::string& report) {
    std::vector<std::string> pages;
    std::string page;
    for (char c : report) {
        if (c == '\f') {
            // A page is pushed only at a form feed, so text after the last one is dropped and a
            // report without any gives no pages.
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    return pages;
}

std::string RichTextProblems(const std::string& report, const std::string& head) {
    for (std::size_t i = 0; i < report.size(); ++i) {
        const auto c = static_cast<unsigned char>(report[i]);
        if (c >= 0x80 || (c < 0x20 && c != '\r' && c != '\n' && c != '\f'))
            return "byte " + std::to_string(c) + " at " + std::to_string(i);
        if (c == '\n' && (i == 0 || report[i - 1] != '\r')) return "line without CR at " + std::to_string(i);
        if (c == '\r' && (i + 1 >= report.size() || report[i + 1] != '\n'))
            return "CR without LF at " + std::to_string(i);
    }
    if (report.size() < 2 || report.compare(report.size() - 2, 2, "\r\n") != 0) return "last line not ended";
    if (report.rfind(head + "\r\n", 0) != 0) return "report does not start with the document head";
    if (groupDepth(report) != 0) return "groups not balanced in the whole report";
    const auto pages = SplitPages(report);
    if (pages.empty()) return "no page";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // The first page already starts with the head; later pages get it prepended, and every
        // page gets the closing "\par }".
        const std::string doc = (p == 0 ? std::string() : head) + pages[p] + "\\par }";
        if (doc.rfind("{\\rtf1", 0) != 0) return "page " + std::to_string(p + 1) + " is no document";
        if (groupDepth(doc) != 0) return "groups not balanced on page " + std::to_string(p + 1);
        // The document group stays open to the page's end: nothing may close it earlier.
        std::string body = doc.substr(0, doc.size() - 6);
        // Cutting the six characters "\par }" must leave a depth of at least 1.
        if (groupDepth(body) < 1) return "page " + std::to_string(p + 1) + " closes its document early";
    }
    return {};
}

int CountLinesStartingWith(const std::string& text, const std::string& start) {
    int n = 0;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // "\par \fs18       \fsNN " then the line's text.
        if (line.rfind("\\par \\fs", 0) != 0) continue;
        const auto afterIndent = line.find("       \\fs");
        if (afterIndent == std::string::npos) continue;
        // The search starts past the seven margin spaces, so it finds the space that ends the size
        // code: in "       \fs16 Page: 1" the text starts at "Page".
        const auto textStart = line.find(' ', afterIndent + 7);
        if (textStart == std::string::npos) continue;
        if (line.compare(textStart + 1, start.size(), start) == 0) ++n;
    }
    return n;
}

} // namespace sorrelby::test
