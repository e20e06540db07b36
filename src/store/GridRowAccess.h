#pragma once
// Shared by PlotRows and MaterialRows; not part of the store's interface.
#include "PlotRows.h"

namespace sorrelby::store::gridrows {

int fieldIndex(const std::vector<FieldInfo>& fields, std::string_view name);
// The quoted field names joined for a SELECT, key first.
std::string selectList(const std::vector<FieldInfo>& fields);
GridRow readRow(const Statement& st, std::size_t fieldCount);
// UPDATE of one field by key; fields before `firstEditable` are refused.
void storeField(Database& db, const char* table, const std::vector<FieldInfo>& fields, int firstEditable,
                std::int64_t id, int field, const Value& value);

} // namespace sorrelby::store::gridrows
