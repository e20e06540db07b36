#include "CsvTable.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sorrelby::photo {

CsvTable ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false, fieldStarted = false, rowHasContent = false;
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.fields.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        if (rowHasContent) rows.push_back(std::move(row));
        row = CsvRow{};
        rowHasContent = false;
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3); // byte order mark of some editors
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n') ++line;
                field += c;
            }
            continue;
        }
        if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = rowHasContent = true;
        } else if (c == ',') {
            rowHasContent = true;
            endField();
        } else if (c == '\n') {
            endRow();
            row.line = ++line;
        } else if (c != '\r') {
            field += c;
            fieldStarted = rowHasContent = true;
        }
    }
    endRow();
    CsvTable t;
    if (!rows.empty()) {
        t.header = std::move(rows.front().fields);
        t.rows.assign(std::make_move_iterator(rows.begin() + 1), std::make_move_iterator(rows.end()));
    }
    return t;
}

CsvTable ReadCsvFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return ParseCsv(s.str());
}

std::string CsvField(const std::string& value) {
    if (value.find_first_of(",\"\n\r") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace sorrelby::photo
