#pragma once
#include "InventoryExport.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The files one export writes, all made before any is put in the folder: the one path of
// the command line and the window.
namespace sorrelby::exchange {

enum class ExportFormat {
    CsvTables,       // site.csv, plots.csv, pieces.csv (planar intercept) and README.txt
    Json,            // inventory.json
    ConsumeLoadings, // fuel_loadings.csv, the consumption models' layout
};

struct ExportRequest {
    ExportFormat format = ExportFormat::CsvTables;
    UnitSystem units = UnitSystem::Us; // the consumption models' file is always US
    bool perPlot = false;              // a row per plot in the consumption models' file
};

struct ExportFiles {
    std::vector<std::pair<std::string, std::string>> files; // name, content
    // What the user should know: size classes written where they do not nest, and the
    // columns of the consumption models' file written as 0 because nothing measures them.
    std::vector<std::string> unsplit;
    std::vector<std::string> notMeasured;
};

// `lookupFile` gives the coefficients the consumption models' file splits the wood with;
// `version` names the program in it. Throws what reading and calculating throw.
ExportFiles MakeExportFiles(const ExportInputs& in, const ExportRequest& request,
                            const std::filesystem::path& lookupFile, const std::string& version);

// Puts each file into `folder` (made when missing), each replaced whole or not at all.
// Throws with a message naming the file or folder.
void WriteExportFiles(const ExportFiles& files, const std::filesystem::path& folder);

} // namespace sorrelby::exchange
