#pragma once
#include "Settings.h"
#include "calc/CalculateInventory.h"
#include "store/WorkingCopy.h"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace sorrelby::app {

// An inventory file checked and calculated in a working copy of its own, as the programs
// without windows open it, for analyses across inventories; the file is never changed.
// Nothing when it cannot be used: why is told on `err`, naming the file. The kind follows
// the extension; another extension throws std::invalid_argument.
std::optional<calc::CalculatedInventory> CalculateFile(const store::ProgramFiles& files,
                                                       const std::filesystem::path& file, Settings& settings,
                                                       std::ostream& err);

} // namespace sorrelby::app
