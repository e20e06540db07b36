/*
 * Builds every file of one export as named text in memory, then writes the texts into a folder.
 * MakeExportFiles chooses by the request's format: the consumption models' loadings file (carrying
 * over its notes on unsplit classes and unmeasured columns), one JSON document, or one CSV per
 * table plus a README. WriteExportFiles then puts each text in place through store::replaceFile.
 * MakeExportFiles writes nothing, so a calculation that throws there leaves the folder as it was.
 */
#include "ExportFiles.h"

#include "ConsumeLoadings.h"
#include "calc/CalculateInventory.h"
#include "store/FileCopy.h"
#include "store/LocalTime.h"

#include <ctime>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace sorrelby::exchange {

namespace {

// The current local time as text in the given format, such as "%m/%d/%Y". It is read separately
// for each format that stamps a time.
std::string Now(const char* format) {
    return store::LocalTimeText(std::time(nullptr), format);
}

} // namespace

ExportFiles MakeExportFiles(const ExportInputs& in, const ExportRequest& request, const fs::path& lookupFile,
                            const std::string& version) {
    ExportFiles out;
    switch (request.format) {
    case ExportFormat::ConsumeLoadings: {
        // The wood is split with the coefficients the inventory is calculated with.
        const calc::SetCoefficients coefficients = calc::LoadSetCoefficients(lookupFile, in.site, in.kind);
        // With perPlot a row per plot follows the site row. The notes in c are moved out below, so
        // c is not used after this.
        ConsumeLoadings c = MakeConsumeLoadings(in, coefficients.species, request.perPlot, version, Now("%m/%d/%Y"));
        out.files.emplace_back("fuel_loadings.csv", std::move(c.text));
        out.unsplit = std::move(c.unsplit);
        out.notMeasured = std::move(c.notMeasured);
        break;
    }
    case ExportFormat::Json:
        // dump(2) indents by two spaces, and the added newline ends the file with a line end.
        out.files.emplace_back("inventory.json", JsonOf(MakeExport(in, request.units)).dump(2) + "\n");
        break;
    case ExportFormat::CsvTables: {
        // The content is built once, so each table's CSV and the README's row counts come from the
        // same tables.
        const ExportContent content = MakeExport(in, request.units);
        for (const auto& table : content.tables) out.files.emplace_back(table.name + ".csv", CsvText(table));
        out.files.emplace_back("README.txt", ReadmeText(content, Now("%Y-%m-%d %H:%M")));
        break;
    }
    }
    return out;
}

void WriteExportFiles(const ExportFiles& files, const fs::path& folder) {
    std::error_code ec;
    // The error_code overload does not throw. The is_directory check below catches both a failed
    // create and a path that already exists as a plain file; with no error code the message names
    // the second case.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder))
        throw std::runtime_error("The folder " + folder.string() + " cannot be made" +
                                 (ec ? " (" + ec.message() + ")" : std::string(" (a file has that name)")) + ".");
    // Named, not bound: clang before 16 cannot capture a structured binding (the fuzz build).
    for (const auto& file : files.files) {
        const fs::path target = folder / file.first;
        const std::string& text = file.second;
        // replaceFile hands the callback a temporary path to fill. An exception from the callback
        // stops that file from being put in place, and later files are not reached.
        store::replaceFile(target, store::Durability::Durable, [&](const fs::path& temp) {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
            // Closing before the check means a failure while flushing the buffered text also shows
            // in the stream's state.
            out.close();
            if (!out) throw std::runtime_error("The file " + target.string() + " could not be written.");
        });
    }
}

} // namespace sorrelby::exchange
