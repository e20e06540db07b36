#pragma once
#include "Database.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sorrelby::store {

inline constexpr const char* kUnsupportedStructureMessage = "The file you opened is not support by this version";
inline constexpr const char* kDatabaseErrorMessage = "Database Error";
inline constexpr const char* kStructureUpdatedStatus = "File structure updated";

struct StructureCheck {
    enum Outcome {
        Current, // the current structure
        Older,   // an older structure that UpgradeStructure brings to the current one
        Missing, // no such file: opening starts from the template under its name
        Refused, // unsupported version, or not an inventory
    };
    Outcome outcome = Current;
    // For the user: the box text of Missing and Refused.
    std::string message;

    bool accepted() const { return outcome != Refused; }
};

// Reads the structure version of an inventory file, writing nothing: a 2.1, 2.2, 2.3 or 2.4
// file is Older; a file that is not a database, has no DBinformation or holds another version is
// refused. The upgrade itself runs on a copy (UpgradeStructure), so that the file changes
// only when that copy is saved over it.
StructureCheck CheckStructure(const std::filesystem::path& file);

// Brings an inventory of an older structure to the current one, step by step, each step in
// its own transaction. False when it was current already; throws DbError when a step cannot
// complete or the version is not one it can upgrade.
bool UpgradeStructure(Database& db);

// One upgrade step each, in one transaction; throws DbError when the step cannot complete.
void UpgradeTo22(Database& db);
void UpgradeTo23(Database& db);
// Also makes the transect lengths, depths and diameters hold decimals.
void UpgradeTo24(Database& db);
// Names `coefficientSet` as the inventory's set and as the set of its stored results.
void UpgradeTo25(Database& db, const std::string& coefficientSet);
// The set a file of an older structure is given, so it calculates as it did: Brown's
// general coefficients before measured secants came with 2.4, the measured set from then.
std::string UpgradeCoefficientSet(double fromVersion);

// Adds ("APPEND") or removes ("DELETE") one field. A field that cannot be changed (it is
// already there, or absent) is skipped; false tells so. `defaultValue` is an SQL literal
// for the rows already there (empty: NULL).
bool ChangeTableField(Database& db, const std::string& table, const std::string& action, const std::string& field,
                      int typeCode, int size, const std::string& defaultValue = {});

// Declares `fields` of `table` with the type of `typeCode` (Database::FieldType), keeping
// every row and value, the key counter, indexes and triggers. Fields absent or already of
// that type are skipped. Returns how many changed. Call inside a transaction; throws DbError.
int ChangeFieldTypes(Database& db, const std::string& table, const std::vector<std::string>& fields, int typeCode);

// The structure version an inventory states (its version text as stored); empty when it
// states none. Throws DbError when the file has no place for it.
std::string StructureVersionText(Database& db);

// The number at the start of a version text ("2.2" -> 2.2, "2.1 beta" -> 2.1, "" -> 0).
double structureVersionNumber(const std::string& text);

} // namespace sorrelby::store
