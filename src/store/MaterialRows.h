#pragma once
#include "PlotRows.h"

namespace sorrelby::store {

// The Material3Plus lines (3-inch-plus tally) of one plot, in the order they were made,
// with the fields the 3-inch-plus grid can show. Does not own the connection.
class MaterialRows {
public:
    // ID, PlotID, Species, SpeciesCode, Rotten, dia1 to dia20: the grid's column positions.
    static const std::vector<FieldInfo>& fields();
    static int fieldIndex(std::string_view name);

    explicit MaterialRows(Database& db) : db_(db) {}

    std::vector<GridRow> readForPlot(std::int64_t plotId);
    std::optional<GridRow> read(std::int64_t id);
    // Stores one field of one line. The key and the plot it belongs to cannot be changed.
    // Throws DbError.
    void setField(std::int64_t id, int field, const Value& value);

private:
    Database& db_;
};

} // namespace sorrelby::store
