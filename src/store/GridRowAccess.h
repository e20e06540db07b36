#pragma once
// Shared by PlotRows and MaterialRows; not part of the store's interface.
#include "PlotRows.h"

namespace sorrelby::store::gridrows {

// Whether a table of {enumerator, FieldInfo} entries lists the enumerators 0, 1, 2, ... in
// order, so the enum is the field's position in the list made from it.
template <typename Entry, std::size_t N> constexpr bool InEnumOrder(const Entry (&entries)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(entries[i].field) != i) return false;
    return true;
}
// The FieldInfo of each entry, in order.
template <typename Entry, std::size_t N> std::vector<FieldInfo> Infos(const Entry (&entries)[N]) {
    std::vector<FieldInfo> out;
    out.reserve(N);
    for (const Entry& e : entries) out.push_back(e.info);
    return out;
}
// The quoted field names joined for a SELECT, key first.
std::string selectList(const std::vector<FieldInfo>& fields);
GridRow readRow(const Statement& st, std::size_t fieldCount);
// UPDATE of one field by key; fields before `firstEditable` are refused.
void storeField(Database& db, const char* table, const std::vector<FieldInfo>& fields, int firstEditable,
                std::int64_t id, int field, const Value& value);

} // namespace sorrelby::store::gridrows
