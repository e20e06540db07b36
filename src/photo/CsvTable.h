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
};

CsvTable ParseCsv(std::string_view text);
// Throws std::runtime_error naming the file when it cannot be read.
CsvTable ReadCsvFile(const std::filesystem::path& file);

// One field for CSV text: quoted when it holds a comma, quote or line break.
std::string CsvField(const std::string& value);

} // namespace sorrelby::photo
