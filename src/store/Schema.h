#pragma once
#include "Database.h"

#include <string>
#include <vector>

namespace sorrelby::store {

// The current structure version of an inventory file.
inline constexpr const char* kCurrentStructureVersion = "2.3";

// A field added by a structure upgrade step, in the order it is added.
struct UpgradeField {
    const char* table;
    std::string name;
    int typeCode; // Database::FieldType
    int size;
};

// Fields that structure 2.2 added to 2.1, and 2.3 added to 2.2, in order.
const std::vector<UpgradeField>& fieldsAddedIn22();
const std::vector<UpgradeField>& fieldsAddedIn23();

// Creates every table, view, index and trigger of an inventory file of the current
// structure, with its single InventoryArea row and its DBinformation row "2.3".
void createInventorySchema(Database& db);
// Lookup database tables Species (stored order in SortOrder) and AgeClass, empty.
void createLookupSchema(Database& db);
// Photo database tables Books and Photos, empty.
void createPhotoSchema(Database& db);

} // namespace sorrelby::store
