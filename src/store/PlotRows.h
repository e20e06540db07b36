#pragma once
#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorrelby::store {

// How a grid field is stored, which decides what a typed text may become.
enum class FieldKind { Whole, Decimal, Text, YesNo };

struct FieldInfo {
    const char* name;
    FieldKind kind;
};

// One table row as an entry grid shows it: the key and the values of the grid's fields,
// in the order of the field list (the key included, at position 0).
struct GridRow {
    std::int64_t id = 0;
    std::vector<Value> values;
};

// The value a typed text stands for in a field of `kind`: an empty text is no value (NULL),
// numbers are read in full ("12", "0.5", " 3 "); nothing when the text is not a number of
// the field's kind. A yes/no field holds -1 for any number but 0, and 0.
std::optional<Value> ParseFieldText(FieldKind kind, const std::string& text);

// The Plot rows of an inventory in the order the plot grid shows them (by PlotNumber, then
// by key), limited to the fields the grid can show. Does not own the connection.
class PlotRows {
public:
    // ID, PlotNumber, TrnsSlope, the depths and counts, PhotoLabel, BookLabel, TPABrk1 to
    // TPABrk7, DuffDepthAvg, FuelBedDepthAvg: the grid's column positions.
    static const std::vector<FieldInfo>& fields();
    // Position of a field in fields(), ignoring case; -1 when the grid has no such field.
    static int fieldIndex(std::string_view name);

    explicit PlotRows(Database& db) : db_(db) {}

    std::vector<GridRow> readAll();
    std::optional<GridRow> read(std::int64_t id);
    std::int64_t count();
    // Where the plot stands in readAll()'s order (the number of plots before it); nothing
    // when there is no such plot.
    std::optional<std::int64_t> positionOf(std::int64_t id);
    // Stores one field of one plot. The key cannot be changed. Throws DbError.
    void setField(std::int64_t id, int field, const Value& value);

private:
    Database& db_;
};

} // namespace sorrelby::store
