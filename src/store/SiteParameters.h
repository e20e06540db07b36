#pragma once
#include "Database.h"
#include "PlotEditing.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one InventoryArea row as site parameter entry edits it. Field names are checked
// against the fields entry may write, so no name from elsewhere reaches the SQL text.
namespace sorrelby::store {

// The InventoryArea fields that site parameter entry and the notes window edit.
const std::vector<std::string>& SiteParameterFields();

// Reads one field of the row (NULL as std::monostate). Throws std::invalid_argument for a
// field entry does not edit, DbError from the engine.
Value ReadAreaField(Database& work, std::string_view field);
// Writes one field of the row.
void WriteAreaField(Database& work, std::string_view field, const Value& value);

// The inventory's free remarks (empty when there are none); an empty text is stored as no
// value.
std::string ReadInventoryNotes(Database& work);
void WriteInventoryNotes(Database& work, const std::string& text);

// Species n (1 to 3) of the fuel composition: a choice writes its code and name; no choice
// (cleared) writes no code, blanks as the name (five for species 1, four for 2 and 3) and
// 0 as the percent and the average diameter. One transaction.
void SetAreaSpecies(Database& work, int n, const std::optional<SpeciesChoice>& species);

// The slash age class: its code and its name.
void SetAreaAgeClass(Database& work, const std::optional<AgeClassChoice>& ageClass);

} // namespace sorrelby::store
