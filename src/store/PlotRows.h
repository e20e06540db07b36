#pragma once
#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::store {

// How a grid field is stored, which decides what a typed text may become.
enum class FieldKind { Whole, Decimal, Text, YesNo };

struct FieldInfo {
    const char* name;
    FieldKind kind;
};

// The fields of the plot grid, by position in PlotRows::fields() (the key at 0). Windows
// and the session name a plot field by this, never by its stored name.
enum class PlotField {
    ID,
    PlotNumber,
    TrnsSlope,
    FuelBedDepth1,
    FuelBedDepth2,
    FuelBedDepth3,
    DuffDepth1,
    DuffDepth2,
    ParticleCount0_25,
    ParticleCount25_1,
    ParticleCount1_3,
    PhotoLabel,
    BookLabel,
    TPABrk1,
    TPABrk2,
    TPABrk3,
    TPABrk4,
    TPABrk5,
    TPABrk6,
    TPABrk7,
    DuffDepthAvg,
    FuelBedDepthAvg,
};
inline constexpr int kPlotFieldCount = static_cast<int>(PlotField::FuelBedDepthAvg) + 1;

// The grid column of a plot field.
constexpr int FieldPosition(PlotField f) {
    return static_cast<int>(f);
}
// The loading of size class `n` (1 to 7): TPABrk1 to TPABrk7.
constexpr PlotField LoadingField(int n) {
    return static_cast<PlotField>(static_cast<int>(PlotField::TPABrk1) + n - 1);
}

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
    // The stored name and kind of each PlotField, in its order: the grid's columns.
    static const std::vector<FieldInfo>& fields();

    explicit PlotRows(Database& db) : db_(db) {}

    std::vector<GridRow> readAll();
    std::optional<GridRow> read(std::int64_t id);
    std::int64_t count();
    // Where the plot stands in readAll()'s order (the number of plots before it); nothing
    // when there is no such plot.
    std::optional<std::int64_t> positionOf(std::int64_t id);
    // Stores one field of one plot. The key cannot be changed. Throws DbError.
    void setField(std::int64_t id, PlotField field, const Value& value);

private:
    Database& db_;
};

} // namespace sorrelby::store
