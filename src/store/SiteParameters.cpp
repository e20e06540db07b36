#include "SiteParameters.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace sorrelby::store {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The field as the list spells it; throws for a field entry does not edit.
const std::string& checkedField(std::string_view field) {
    for (const auto& f : SiteParameterFields())
        if (sameName(f, field)) return f;
    throw std::invalid_argument("Not a site parameter field: " + std::string(field));
}

void checkSpeciesNumber(int n) {
    if (n < 1 || n > 3) throw std::invalid_argument("Species number out of range: " + std::to_string(n));
}

} // namespace

const std::vector<std::string>& SiteParameterFields() {
    static const std::vector<std::string> fields = {
        "LocationName",    "Organization",    "InventoryBy",
        "InventoryDate",   "Acres",           "TrnsLen0_25",
        "TrnsLen25_1",     "TrnsLen1_3",      "TrnsLen3",
        "LrgeBrk1",        "LrgeBrk2",        "LrgeBrk3",
        "Species1",        "Species2",        "Species3",
        "Species1Text",    "Species2Text",    "Species3Text",
        "SpeciesPercent1", "SpeciesPercent2", "SpeciesPercent3",
        "Species1DBH",     "Species2DBH",     "Species3DBH",
        "AgeClass",        "AgeClassText",    "NeedlesRetainedPercent",
        "Notes",
    };
    return fields;
}

Value ReadAreaField(Database& work, std::string_view field) {
    auto st = work.prepare("SELECT " + quoteIdentifier(checkedField(field)) + " FROM InventoryArea LIMIT 1");
    if (!st.step()) return std::monostate{};
    return st.getValue(0);
}

void WriteAreaField(Database& work, std::string_view field, const Value& value) {
    auto st = work.prepare("UPDATE InventoryArea SET " + quoteIdentifier(checkedField(field)) + " = ?");
    st.bind(1, value).run();
}

void SetAreaSpecies(Database& work, int n, const std::optional<SpeciesChoice>& species) {
    checkSpeciesNumber(n);
    const std::string k = std::to_string(n);
    Transaction tx(work);
    if (species) {
        auto st = work.prepare("UPDATE InventoryArea SET Species" + k + " = ?, Species" + k + "Text = ?");
        st.bindAll(species->code, species->text).run();
    } else {
        auto st = work.prepare("UPDATE InventoryArea SET Species" + k + " = NULL, Species" + k +
                               "Text = ?, SpeciesPercent" + k + " = 0, Species" + k + "DBH = 0");
        st.bind(1, std::string(n == 1 ? 5 : 4, ' ')).run();
    }
    tx.commit();
}

void SetAreaAgeClass(Database& work, const std::optional<AgeClassChoice>& ageClass) {
    auto st = work.prepare("UPDATE InventoryArea SET AgeClass = ?, AgeClassText = ?");
    if (ageClass) st.bindAll(ageClass->code, ageClass->text);
    else st.bindNull(1).bindNull(2);
    st.run();
}

std::string ReadInventoryNotes(Database& work) {
    const Value v = ReadAreaField(work, "Notes");
    const auto* text = std::get_if<std::string>(&v);
    return text ? *text : std::string();
}

void WriteInventoryNotes(Database& work, const std::string& text) {
    WriteAreaField(work, "Notes", text.empty() ? Value{} : Value{text});
}

} // namespace sorrelby::store
