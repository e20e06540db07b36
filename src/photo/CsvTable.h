#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A comma-separated text table: a header row and data rows, each row with the line on
// which it starts. Fields may be quoted ("a, b"), with "" standing for one quote and line
// breaks allowed inside quotes. Blank lines are skipped.
namespace sorrelby::photo {

struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<std::string> header;
    std::vector<CsvRow> rows;
    // The line of a quote that is never closed (the rest of the text is then its field);
    // 0 when every quote closes.
    int unclosedQuoteLine = 0;
    // What is wrong with the table's shape, each starting "line N: ": a quote never closed,
    // a row with more or fewer fields than the header.
    std::vector<std::string> shapeProblems() const;
};

CsvTable ParseCsv(std::string_view text);
// Throws std::runtime_error naming the file when it cannot be read, or when it is not a
// regular file (a named pipe or a device would be read forever).
CsvTable ReadCsvFile(const std::filesystem::path& file);

// One field for CSV text: quoted when it holds a comma, quote or line break.
std::string CsvField(const std::string& value);

} // namespace sorrelby::photo
