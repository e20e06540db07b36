/*
 * Splits comma-separated text into a header and data rows, checks the table's shape, and reads
 * such text from a file. ParseCsv walks the text once. A quoted flag switches it between copying
 * every character into the field and treating commas and line breaks as separators. Each row keeps
 * the line it starts on, and line breaks inside quotes are counted. ReadCsvFile refuses anything
 * that is not a regular file, and text that looks like UTF-16 or holds zero bytes, before passing
 * the text to ParseCsv. CsvField works the other way, quoting a value for writing.
 */
#include "CsvTable.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace sorrelby::photo {

CsvTable ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    // fieldStarted lets a quote open a quoted field only while nothing has been added to the field
    // yet; rowHasContent lets a line holding nothing at all be dropped.
    bool quoted = false, fieldStarted = false, rowHasContent = false;
    int line = 1, quoteLine = 0;
    row.line = 1;
    // An empty field is still pushed, so "a,,b" gives three fields with an empty middle one.
    auto endField = [&] {
        row.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    // A bare line break leaves rowHasContent false and the row is dropped, but a line of just ","
    // has content and is kept as two empty fields.
    auto endRow = [&] {
        endField();
        if (rowHasContent) rows.push_back(std::move(row));
        row = CsvRow{};
        rowHasContent = false;
    };
    // Removed before parsing so the mark does not end up in the first header name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3); // byte order mark of some editors
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote gives one literal quote and skips its partner. A single quote
                // ends the quoting, but characters up to the next comma are still appended, so
                // "ab"c gives abc.
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Breaks inside quotes advance the line count only, so the next row gets its true
                // file line while this row keeps the line it started on.
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        // A quote after other characters of the field stays literal: a"b is kept as a"b.
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = rowHasContent = true;
            quoteLine = line;
        } else if (c == ',') {
            rowHasContent = true;
            endField();
        } else if (c == '\n') {
            endRow();
            // Set after endRow, because endRow replaces row with a fresh one.
            row.line = ++line;
        } else if (c != '\r') {
            field += c;
            fieldStarted = rowHasContent = true;
        }
    }
    // Closes the last row when the text does not end in a line break; after a final break this row
    // is empty and dropped.
    endRow();
    CsvTable t;
    // Still quoted at the end means the rest of the text became the last field; the line where
    // that quote opened is kept.
    if (quoted) t.unclosedQuoteLine = quoteLine;
    if (!rows.empty()) {
        // The first kept row is the header and the rest are data rows; empty text gives an empty
        // header and no rows.
        t.header = std::move(rows.front().fields);
        t.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    }
    return t;
}

std::vector<std::string> CsvTable::shapeProblems() const {
    std::vector<std::string> problems;
    if (unclosedQuoteLine > 0)
        problems.push_back("line " + std::to_string(unclosedQuoteLine) +
                           ": a quote opened here is never closed; the rest of the file would be one field");
    for (const CsvRow& r : rows)
        if (r.fields.size() != header.size())
            problems.push_back("line " + std::to_string(r.line) + ": " + std::to_string(r.fields.size()) +
                               (r.fields.size() == 1 ? " field" : " fields") + ", but the header has " +
                               std::to_string(header.size()));
    return problems;
}

CsvTable ReadCsvFile(const std::filesystem::path& file) {
    // Not blocking on open: a named pipe with no writer would wait forever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw std::runtime_error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    // Closes the descriptor on every way out, including each throw below.
    struct Close {
        int fd;
        ~Close() { ::close(fd); }
    } closing{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw std::runtime_error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
    // Checked on the open descriptor before any read, so the check and the read see the same file.
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error(file.string() + " is " +
                                 (S_ISFIFO(st.st_mode)  ? "a named pipe"
                                  : S_ISDIR(st.st_mode) ? "a folder"
                                                        : "a device or other special file") +
                                 ", not a text file");
    std::string text;
    char buf[65536];
    // Reads to end of file (n == 0), retrying a read cut short by a signal.
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(file.string() + ": cannot be read (" + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    // Read as UTF-8, UTF-16 text would give fields of letters spaced by zero bytes.
    const bool utf16Mark = text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0;
    // Zero bytes are rejected as well, which also catches UTF-16 text that has no mark.
    if (utf16Mark || text.find('\0') != std::string::npos)
        throw std::runtime_error(file.string() + (utf16Mark ? " is UTF-16 text" : " holds zero bytes") +
                                 "; save it as UTF-8 (or plain) text");
    return ParseCsv(text);
}

// A value with no comma, quote, CR or LF comes back unchanged. Otherwise it is wrapped in quotes
// with each quote doubled, so a"b becomes "a""b".
std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\n\r") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace sorrelby::photo
