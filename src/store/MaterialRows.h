#pragma once
#include "PlotRows.h"

namespace sorrelby::store {

// The fields of a 3-inch-plus tally line, by position in MaterialRows::fields() (the key at
// 0): the plot it belongs to, the species (name and code), whether it is rotten and the
// diameters of up to 20 pieces.
enum class LineField {
    ID,
    PlotID,
    Species,
    SpeciesCode,
    Rotten,
    Dia1,
    Dia2,
    Dia3,
    Dia4,
    Dia5,
    Dia6,
    Dia7,
    Dia8,
    Dia9,
    Dia10,
    Dia11,
    Dia12,
    Dia13,
    Dia14,
    Dia15,
    Dia16,
    Dia17,
    Dia18,
    Dia19,
    Dia20,
};
inline constexpr int kLineFieldCount = static_cast<int>(LineField::Dia20) + 1;
// Pieces a tally line holds.
inline constexpr int kLineDiameters = 20;

// The grid column of a tally line field.
constexpr int FieldPosition(LineField f) {
    return static_cast<int>(f);
}
// The diameter of piece `n` (1 to 20).
constexpr LineField DiameterField(int n) {
    return static_cast<LineField>(static_cast<int>(LineField::Dia1) + n - 1);
}
constexpr bool IsDiameter(LineField f) {
    return f >= LineField::Dia1 && f <= LineField::Dia20;
}

// The Material3Plus lines (3-inch-plus tally) of one plot, in the order they were made,
// with the fields the 3-inch-plus grid can show. Does not own the connection.
class MaterialRows {
public:
    // The stored name and kind of each LineField, in its order: the grid's columns.
    static const std::vector<FieldInfo>& fields();

    explicit MaterialRows(Database& db) : db_(db) {}

    std::vector<GridRow> readForPlot(std::int64_t plotId);
    std::optional<GridRow> read(std::int64_t id);
    // Where the line stands among its plot's lines in readForPlot()'s order (0 first);
    // nothing when there is no such line.
    std::optional<std::int64_t> positionOf(std::int64_t id);
    // Stores one field of one line. The key and the plot it belongs to cannot be changed.
    // Throws DbError.
    void setField(std::int64_t id, LineField field, const Value& value);

private:
    Database& db_;
};

} // namespace sorrelby::store
