#pragma once
#include "Database.h"

#include <string>
#include <string_view>
#include <vector>

// Every row and field of one table or saved query, for showing as it is stored.
namespace sorrelby::store {

struct TableContents {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;
};

// The record sources the database browser offers.
namespace sources {
inline constexpr const char* PlotOutput = "qryPlotOutput";
inline constexpr const char* MaterialsOutput = "qryMaterialsOutput";
inline constexpr const char* Plot = "Plot";
inline constexpr const char* Material3Plus = "Material3Plus";
inline constexpr const char* Species = "Species";
inline constexpr const char* InventoryArea = "InventoryArea";
} // namespace sources

// All rows of `source` (a table or view name) in stored order. Throws DbError with the
// engine's message when there is no such source.
TableContents ReadTable(Database& db, std::string_view source);

} // namespace sorrelby::store
