#pragma once
#include "InventoryExport.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

// One table of many inventories: a row per inventory with its site table, or the message
// that says why it could not be used. Inventories of other kinds and class breaks have other
// columns: the table's header is every column met, in the order met. Rows wait in a file of
// their own until the header is known, so the memory needed does not grow with the number
// of inventories.
namespace sorrelby::exchange {

class SummaryTable {
public:
    // `spool` is a file this table may write and remove.
    explicit SummaryTable(std::filesystem::path spool);
    ~SummaryTable();
    SummaryTable(const SummaryTable&) = delete;
    SummaryTable& operator=(const SummaryTable&) = delete;

    void add(const std::string& file, const ExportTable& site);
    void addFailed(const std::string& file, const std::string& message);
    int rows() const { return rows_; }

    // The whole table as RFC 4180 text into `out`. Throws std::runtime_error when the spool
    // cannot be read back.
    void writeCsv(std::ostream& out);

private:
    void addRow(const std::vector<std::string>& names, const std::vector<std::string>& cells);
    std::filesystem::path spool_;
    std::ofstream rowsOut_;
    std::vector<std::string> header_;
    std::unordered_set<std::string> known_;
    int rows_ = 0;
};

} // namespace sorrelby::exchange
