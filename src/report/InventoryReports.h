#pragma once
#include "ChartData.h"
#include "store/Database.h"
#include "store/InventoryKind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sorrelby::report {

// The three reports of an inventory, as every front end names and writes them.
enum class ReportKind {
    PlanarLoading, // "loading": planar intercept loading report
    PhotoLoading,  // "photo": photo series loading report
    PlanarInputs,  // "inputs": planar intercept input report
};

// The report's word on the command lines (loading, photo, inputs), and back.
const char* ReportTypeWord(ReportKind kind);
std::optional<ReportKind> ReportKindFromTypeWord(std::string_view word);
// The title the viewer and the status line give the report.
const char* ReportTitle(ReportKind kind);
// The loading reports read the stored results: they are calculated first.
bool ReportNeedsResults(ReportKind kind);
// Why an inventory of `inventory` kind has no such report, naming `file`; empty when it has.
std::string ReportRefusal(ReportKind kind, store::InventoryKind inventory, const std::string& file);

// Writes the report of the open inventory `work` into `out` as rich text, with the site
// values of its stored site row, `sourceFile` named on the first page and the time it was
// produced (ProducedAtNow). Throws std::exception (store::DbError with the engine's
// message) when the inventory cannot be read or the file cannot be written.
void WriteReport(store::Database& work, ReportKind kind, const std::string& sourceFile,
                 const std::filesystem::path& out);

// What the result charts and the printed graph pages name besides the results, from the
// inventory's stored site row: the classes of 3 in. and over in use and their break texts,
// and the header's site, date and coefficient set.
struct ResultLabels {
    int largeClassCount = 4;
    ClassBreakTexts breaks;
    std::string siteName;
    std::string date;
    std::string coefficients; // empty: the inventory names none
};
// Throws store::DbError when the site row cannot be read.
ResultLabels ReadResultLabels(store::Database& work, store::InventoryKind kind);

// The classes of 3 in. and over a photo series inventory's breaks b1 to b3 make (0 = not
// in use): one with none, then one more for each break up to the last one set, 1 to 4.
// A planar intercept inventory always has four.
int PhotoLargeClassCount(double b1, double b2, double b3);

} // namespace sorrelby::report
