#pragma once
#include "ExportUnits.h"
#include "store/Database.h"
#include "store/InventoryKind.h"
#include "store/InventoryRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// An inventory as tables for spreadsheets and analysis programs: the site (its parameters
// and every site result with its statistics), the plots (inputs and results) and, for a
// planar intercept inventory, every piece of 3 in. and more. Every numeric header carries
// its unit; a value the inventory does not hold is empty, never 0.
namespace sorrelby::exchange {

// What an export is made of: the records as stored and the results of the last calculation.
struct ExportInputs {
    std::string sourceFile;
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    store::SiteRecord site;
    std::vector<store::PlotRecord> plots;
    std::vector<store::TallyLine> lines; // planar intercept only
    store::SiteResults results;
    std::string coefficientSet; // empty where the inventory names none
};

// Reads them from an inventory; throws store::DbError with the engine's message, or
// std::runtime_error for an inventory without a site row.
ExportInputs ReadExportInputs(store::Database& db, store::InventoryKind kind, const std::string& sourceFile);

using ExportCell = std::variant<std::monostate, double, std::int64_t, std::string>;

struct ExportTable {
    std::string name; // the file's stem: "site", "plots", "pieces"
    std::vector<std::string> header;
    std::vector<std::vector<ExportCell>> rows;
};

struct ExportContent {
    UnitSystem units = UnitSystem::Us;
    std::vector<ExportTable> tables;
};

ExportContent MakeExport(const ExportInputs& in, UnitSystem units);
// The site table alone (one row).
ExportTable MakeSiteExport(const ExportInputs& in, UnitSystem units);

// A size class of pieces, inches; an open class has no upper bound.
struct SizeClass {
    double low = 0;
    std::optional<double> high;
};
// The classes of 3 in. and more the results were calculated in, from the stored breaks:
// those a planar intercept calculation splits at (whole inches, a first break of 0 meaning
// 6, 9, 20), as the book gave them for photo series. A break of 0 leaves the class below it
// open.
std::vector<SizeClass> LargeClassesOf(store::InventoryKind kind, const std::array<store::Number, 3>& breaks);
// How a header names a class: "0_025in", "3_6in", "7p5_12in", "20plus_in".
std::string ClassId(const SizeClass& c);

// RFC 4180 text (CRLF line ends, quoted where needed), numbers in their shortest exact form.
std::string CsvText(const ExportTable& table);
// One cell as CSV text.
std::string CsvCell(const ExportCell& cell);
// One document with the same content: {"units": ..., "site": {...}, "plots": [...], ...};
// missing values are null.
nlohmann::ordered_json JsonOf(const ExportContent& content);
// What the files hold and the units and factors used.
std::string ReadmeText(const ExportContent& content, const std::string& createdAt);

} // namespace sorrelby::exchange
