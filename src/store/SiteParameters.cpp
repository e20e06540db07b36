/*
 * Maps each SiteField to its InventoryArea column through a name table indexed by the enum's
 * value, and reads and writes the single site row with statements built from those names. The
 * numbered helpers turn a species or transect number into an offset from the first member of its
 * run. Capture and restore each read or write every field in one statement, in name-table order,
 * so an image's slot c always matches column c. No update here has a WHERE clause, so each one
 * writes every row of InventoryArea.
 */
#include "SiteParameters.h"

#include <stdexcept>

namespace sorrelby::store {

namespace {

// The stored names, in SiteField order.
constexpr std::array<const char*, kSiteFieldCount> kFieldNames = {
    "LocationName",    "Organization",    "InventoryBy",
    "InventoryDate",   "Acres",           "TrnsLen0_25",
    "TrnsLen25_1",     "TrnsLen1_3",      "TrnsLen3",
    "LrgeBrk1",        "LrgeBrk2",        "LrgeBrk3",
    "Species1",        "Species2",        "Species3",
    "Species1Text",    "Species2Text",    "Species3Text",
    "SpeciesPercent1", "SpeciesPercent2", "SpeciesPercent3",
    "Species1DBH",     "Species2DBH",     "Species3DBH",
    "AgeClass",        "AgeClassText",    "NeedlesRetainedPercent",
    "CoefficientSet",  "Notes",
};

// Relies on each numbered run being consecutive in the enum; for example, Numbered(Species1Code,
// 2, 3) gives Species2Code, while n = 0 or 4 throws.
SiteField Numbered(SiteField first, int n, int count) {
    if (n < 1 || n > count) throw std::invalid_argument("Field number out of range: " + std::to_string(n));
    return static_cast<SiteField>(static_cast<int>(first) + n - 1);
}

// The name is quoted so it can be spliced into statement text, and SiteFieldName throws first for
// a value outside the enum.
std::string Column(SiteField field) {
    return quoteIdentifier(SiteFieldName(field));
}

} // namespace

SiteField TransectLengthField(int n) {
    return Numbered(SiteField::TransectLength1, n, 4);
}
SiteField ClassBreakField(int n) {
    return Numbered(SiteField::ClassBreak1, n, 3);
}
SiteField SpeciesCodeField(int n) {
    return Numbered(SiteField::Species1Code, n, 3);
}
SiteField SpeciesNameField(int n) {
    return Numbered(SiteField::Species1Name, n, 3);
}
SiteField SpeciesPercentField(int n) {
    return Numbered(SiteField::Species1Percent, n, 3);
}
SiteField SpeciesDiameterField(int n) {
    return Numbered(SiteField::Species1Diameter, n, 3);
}

// The check stops a SiteField cast from an arbitrary int from indexing past the name table.
const char* SiteFieldName(SiteField field) {
    const auto i = static_cast<std::size_t>(field);
    if (i >= kFieldNames.size()) throw std::invalid_argument("Not a site field: " + std::to_string(i));
    return kFieldNames[i];
}

Value ReadAreaField(Database& work, SiteField field) {
    auto st = work.prepare("SELECT " + Column(field) + " FROM InventoryArea LIMIT 1");
    // An empty table gives the same std::monostate as a NULL field, so callers cannot tell the two
    // apart.
    if (!st.step()) return std::monostate{};
    return st.getValue(0);
}

void WriteAreaField(Database& work, SiteField field, const Value& value) {
    auto st = work.prepare("UPDATE InventoryArea SET " + Column(field) + " = ?");
    st.bind(1, value).run();
}

SiteImage CaptureSite(Database& work) {
    std::string columns;
    // Columns are listed in kFieldNames order, so result column c is stored in values[c].
    for (const char* name : kFieldNames) columns += (columns.empty() ? "" : ", ") + quoteIdentifier(name);
    auto st = work.prepare("SELECT " + columns + " FROM InventoryArea LIMIT 1");
    SiteImage image;
    if (!st.step()) return image;
    for (int c = 0; c < kSiteFieldCount; ++c) image.values[static_cast<std::size_t>(c)] = st.getValue(c);
    return image;
}

void RestoreSite(Database& work, const SiteImage& image) {
    std::string set;
    for (const char* name : kFieldNames) set += (set.empty() ? "" : ", ") + quoteIdentifier(name) + " = ?";
    auto st = work.prepare("UPDATE InventoryArea SET " + set);
    // Parameters count from 1, so field c binds at c + 1.
    for (int c = 0; c < kSiteFieldCount; ++c) st.bind(c + 1, image.values[static_cast<std::size_t>(c)]);
    st.run();
}

void SetAreaSpecies(Database& work, int n, const std::optional<SpeciesChoice>& species) {
    // Column names are resolved before the transaction, so an n outside 1 to 3 throws before
    // anything is written.
    const std::string code = Column(SpeciesCodeField(n));
    const std::string name = Column(SpeciesNameField(n));
    Transaction tx(work);
    if (species) {
        auto st = work.prepare("UPDATE InventoryArea SET " + code + " = ?, " + name + " = ?");
        // A choice writes only the code and the name; the percent and the diameter keep their
        // values.
        st.bindAll(species->code, species->text).run();
    } else {
        auto st = work.prepare("UPDATE InventoryArea SET " + code + " = NULL, " + name + " = ?, " +
                               Column(SpeciesPercentField(n)) + " = 0, " + Column(SpeciesDiameterField(n)) + " = 0");
        st.bind(1, std::string(n == 1 ? 5 : 4, ' ')).run();
    }
    tx.commit();
}

void SetAreaAgeClass(Database& work, const std::optional<AgeClassChoice>& ageClass) {
    auto st = work.prepare("UPDATE InventoryArea SET " + Column(SiteField::AgeClassCode) + " = ?, " +
                           Column(SiteField::AgeClassName) + " = ?");
    // No choice binds NULL to both the code and the name.
    if (ageClass) st.bindAll(ageClass->code, ageClass->text);
    else st.bindNull(1).bindNull(2);
    st.run();
}

std::string ReadInventoryNotes(Database& work) {
    const Value v = ReadAreaField(work, SiteField::Notes);
    const auto* text = std::get_if<std::string>(&v);
    // No row, a NULL or a non-text value all read as an empty string.
    return text ? *text : std::string();
}

void WriteInventoryNotes(Database& work, const std::string& text) {
    // Empty text is stored as no value, which ReadInventoryNotes turns back into an empty string.
    WriteAreaField(work, SiteField::Notes, text.empty() ? Value{} : Value{text});
}

} // namespace sorrelby::store
