#pragma once
#include "store/Database.h"

#include <string>

namespace sorrelby::test {

// Turns an inventory of the current structure into one of an older structure ("2.1",
// "2.2" or "2.3") as the program of that time wrote it: the later fields removed, the
// fields that then held whole numbers declared so again, and the version recorded. Rows
// and values are kept.
void MakeOlderStructure(store::Database& db, const std::string& version);

} // namespace sorrelby::test
