/*
 * Builds one CSV from many inventories whose columns differ from row to row. Each row goes
 * straight to the spool file as one JSON line that maps column names to cells already encoded as
 * CSV fields. header_ and known_ grow in the order names are first met. writeCsv reads the spool
 * back and writes each row under the final header. The destructor deletes the spool, so writeCsv
 * must run while the table lives.
 */
#include "SummaryTable.h"

#include "photo/CsvTable.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace sorrelby::exchange {

SummaryTable::SummaryTable(std::filesystem::path spool)
    : spool_(std::move(spool)), rowsOut_(spool_, std::ios::binary | std::ios::trunc), header_{"file", "message"},
      known_(header_.begin(), header_.end()) {
    if (!rowsOut_) throw std::runtime_error("The file " + spool_.string() + " could not be written.");
}

// Errors are ignored because a destructor must not throw.
SummaryTable::~SummaryTable() {
    rowsOut_.close();
    std::error_code ec;
    std::filesystem::remove(spool_, ec);
}

void SummaryTable::add(const std::string& file, const ExportTable& site) {
    // The message cell stays empty for a usable inventory. Only the site table's first row is
    // read, and each of its cells goes through CsvCell before spooling.
    std::vector<std::string> names{"file", "message"}, cells{photo::CsvField(file), {}};
    if (!site.rows.empty())
        for (std::size_t i = 0; i < site.header.size() && i < site.rows[0].size(); ++i) {
            if (site.header[i] == "file") continue; // the summary's own first column
            names.push_back(site.header[i]);
            cells.push_back(CsvCell(site.rows[0][i]));
        }
    addRow(names, cells);
}

void SummaryTable::addFailed(const std::string& file, const std::string& message) {
    addRow({"file", "message"}, {photo::CsvField(file), photo::CsvField(message)});
}

void SummaryTable::addRow(const std::vector<std::string>& names, const std::vector<std::string>& cells) {
    nlohmann::json row = nlohmann::json::object();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Example: a first site table with plots and tons makes the header file, message, plots,
        // tons. A later row that names depth appends depth at the end, and earlier rows get an
        // empty cell there.
        if (known_.insert(names[i]).second) header_.push_back(names[i]);
        row[names[i]] = cells[i];
    }
    rowsOut_ << row.dump() << '\n';
    if (!rowsOut_) throw std::runtime_error("The file " + spool_.string() + " could not be written.");
    ++rows_;
}

void SummaryTable::writeCsv(std::ostream& out) {
    // The flush lets the ifstream below see every row written so far.
    rowsOut_.flush();
    if (!rowsOut_) throw std::runtime_error("The file " + spool_.string() + " could not be written.");
    for (std::size_t i = 0; i < header_.size(); ++i) out << (i ? "," : "") << photo::CsvField(header_[i]);
    out << "\r\n";
    std::ifstream in(spool_, std::ios::binary);
    if (!in) throw std::runtime_error("The file " + spool_.string() + " cannot be read.");
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json row = nlohmann::json::parse(line);
        for (std::size_t i = 0; i < header_.size(); ++i) {
            const auto cell = row.find(header_[i]);
            // Cells were encoded when added, so they are written as they stand; only the header is
            // encoded here. A column a row never named gives an empty cell.
            out << (i ? "," : "") << (cell == row.end() ? std::string() : cell->get<std::string>());
        }
        out << "\r\n";
    }
}

} // namespace sorrelby::exchange
