#pragma once
#include "Database.h"
#include "PlotEditing.h"

#include <array>
#include <optional>
#include <string>

// The one InventoryArea row as site parameter entry and the notes window edit it. Fields
// are named by SiteField; the field names of the row are known here only.
namespace sorrelby::store {

// The fields of the site row that entry edits.
enum class SiteField {
    SiteName,
    Organization,
    TakenBy,
    DateTaken, // stored as yyyy-mm-dd text
    Acres,
    // The transect lengths in feet, one per size class: 0 to 0.24 in., 0.25 to 0.9 in.,
    // 1 to 2.9 in., 3 in. and over.
    TransectLength1,
    TransectLength2,
    TransectLength3,
    TransectLength4,
    // The class breaks of material 3 in. and over.
    ClassBreak1,
    ClassBreak2,
    ClassBreak3,
    // The species composition of the fuel below 3 in.: code, name, percent and average
    // diameter breast high of species 1 to 3.
    Species1Code,
    Species2Code,
    Species3Code,
    Species1Name,
    Species2Name,
    Species3Name,
    Species1Percent,
    Species2Percent,
    Species3Percent,
    Species1Diameter,
    Species2Diameter,
    Species3Diameter,
    AgeClassCode,
    AgeClassName,
    FoliageRetained, // percent of needles retained
    CoefficientSet,  // the name of the coefficient set the inventory is calculated with
    Notes,
};
inline constexpr int kSiteFieldCount = static_cast<int>(SiteField::Notes) + 1;

// The numbered fields (n counted from 1). Throw std::invalid_argument for an n out of range.
SiteField TransectLengthField(int n); // 1 to 4
SiteField ClassBreakField(int n);     // 1 to 3
SiteField SpeciesCodeField(int n);    // 1 to 3
SiteField SpeciesNameField(int n);
SiteField SpeciesPercentField(int n);
SiteField SpeciesDiameterField(int n);

// The stored name of a field, for messages.
const char* SiteFieldName(SiteField field);

// Reads one field of the row (NULL as std::monostate; nothing stored when there is no
// row). Throws DbError from the engine.
Value ReadAreaField(Database& work, SiteField field);
// Writes one field of the row.
void WriteAreaField(Database& work, SiteField field, const Value& value);

// Every site field of the row as stored, so an edit can be taken back exactly.
struct SiteImage {
    std::array<Value, kSiteFieldCount> values;
    const Value& operator[](SiteField f) const { return values[static_cast<std::size_t>(f)]; }
    Value& operator[](SiteField f) { return values[static_cast<std::size_t>(f)]; }
    friend bool operator==(const SiteImage&, const SiteImage&) = default;
};
// One read of the row (every field no value when there is no row).
SiteImage CaptureSite(Database& work);
// Puts every site field back as the image holds it; one statement.
void RestoreSite(Database& work, const SiteImage& image);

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
