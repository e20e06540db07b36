#pragma once
#include "Database.h"

#include <filesystem>
#include <string>

namespace sorrelby::store {

inline constexpr const char* kUnsupportedStructureMessage = "The file you opened is not support by this version";
inline constexpr const char* kDatabaseErrorMessage = "Database Error";
inline constexpr const char* kStructureUpdatedStatus = "File structure updated";

struct StructureCheck {
    enum Outcome {
        Current,       // structure 2.3, nothing changed
        Upgraded,      // brought to 2.3 in place
        Missing,       // no such file: opening starts from the template under its name
        Refused,       // unsupported version, or not an inventory: nothing was written
    };
    Outcome outcome = Current;
    // For the user: the box text of Missing and Refused.
    std::string message;
    // For the status line: "File structure updated" after an upgrade.
    std::string status;

    bool accepted() const { return outcome != Refused; }
};

// Reads the structure version of an inventory file and upgrades a 2.1 or 2.2 file to 2.3
// in place. A file that is not a database, has no DBinformation, holds another version or
// cannot be upgraded is refused and left exactly as it was.
StructureCheck CheckStructure(const std::filesystem::path& file);

// One upgrade step each, in one transaction; throws DbError when the step cannot complete.
void UpgradeTo22(Database& db);
void UpgradeTo23(Database& db);

// Adds ("APPEND") or removes ("DELETE") one field. A field that cannot be changed (it is
// already there, or absent) is skipped; false tells so.
bool ChangeTableField(Database& db, const std::string& table, const std::string& action,
                      const std::string& field, int typeCode, int size);

// The number at the start of a version text ("2.2" -> 2.2, "2.1 beta" -> 2.1, "" -> 0).
double structureVersionNumber(const std::string& text);

} // namespace sorrelby::store
