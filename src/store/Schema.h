#pragma once
#include "Database.h"

#include <string>
#include <vector>

namespace sorrelby::store {

// The current structure version of an inventory file.
inline constexpr const char* kCurrentStructureVersion = "2.5";

// A field added by a structure upgrade step, in the order it is added.
struct UpgradeField {
    const char* table;
    std::string name;
    int typeCode; // Database::FieldType
    int size;
    // SQL literal held by rows that existed before the step and by rows made without the
    // field; empty: NULL.
    const char* defaultValue = "";
};

// Fields that structure 2.2 added to 2.1, 2.3 to 2.2, 2.4 to 2.3 and 2.5 to 2.4, in order.
const std::vector<UpgradeField>& fieldsAddedIn22();
const std::vector<UpgradeField>& fieldsAddedIn23();
const std::vector<UpgradeField>& fieldsAddedIn24();
// The coefficient set the inventory is calculated with, and the set and fingerprint of
// its coefficients that the stored results were calculated with.
const std::vector<UpgradeField>& fieldsAddedIn25();

// Fields that hold numbers with decimals from structure 2.4 on (transect lengths, depths,
// diameters), by table; older structures declared some of them whole numbers.
struct RetypedFields {
    const char* table;
    std::vector<std::string> fields;
};
const std::vector<RetypedFields>& fieldsMadeDecimalIn24();

// Creates every table, view, index and trigger of an inventory file of the current
// structure, with its single InventoryArea row and its DBinformation row of the current
// version.
void createInventorySchema(Database& db);
// Lookup database tables Species (stored order in SortOrder; measured secants, rotten
// specific gravity and the Source of each row's numbers beside the coefficients),
// AgeClass, and the coefficient sets (CoefficientSet, SetSpecies holding each set's copy of
// the species rows, SetAgeClass its age-class rules), empty.
void createLookupSchema(Database& db);
// Photo database tables Books and Photos, empty.
void createPhotoSchema(Database& db);

// The name of every table and view of a database and of every column of each, in the
// engine's order (a name shared by several tables comes once per table).
std::vector<std::string> TableAndColumnNames(Database& db);

} // namespace sorrelby::store
