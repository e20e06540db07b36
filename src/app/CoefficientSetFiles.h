#pragma once
#include "store/Database.h"

#include <filesystem>
#include <string>
#include <vector>

// The coefficient sets as files of the user's (one CSV row per species, the header naming
// each column with its unit), and what the user is told about an inventory's set.
namespace sorrelby::app {

// The header of a set file, in its order.
const std::vector<std::string>& CoefficientSetColumns();

// Writes set `name` of the lookup database to `csv` (atomically). Throws
// std::invalid_argument when there is no such set, std::runtime_error when the file
// cannot be written, store::DbError from the engine.
void ExportCoefficientSet(store::Database& lookup, const std::string& name, const std::filesystem::path& csv);

struct SetImport {
    std::string name;        // the set's name as installed
    std::string description; // empty: "Imported from" and the file's name
    bool replace = false;    // a set of the user's by that name may be replaced
};

// Checks `csv` in full and, when nothing is wrong, installs it as a set of the user's in
// one transaction. Returns the problems found (each naming the file, line and column);
// nothing is written when there is any. A shipped set's name, or a user's set of that name
// without `replace`, is a problem too.
std::vector<std::string> ImportCoefficientSet(store::Database& lookup, const std::filesystem::path& csv,
                                              const SetImport& how);

// What the status line says on opening an inventory whose stored results were calculated
// with another set than the one it names, with coefficients that changed since, or whose set
// the lookup lacks; empty when there is nothing to say.
std::string CoefficientNotice(store::Database& work, const std::filesystem::path& lookupFile);

} // namespace sorrelby::app
