/*
 * Serves the 3-inch-plus grid from the Material3Plus table. Every query is built from one table
 * that pairs each LineField with its stored name and kind. fields() turns that table into the
 * select list, so the positions in a GridRow follow LineField order. readForPlot and read share
 * that list, and positionOf counts the earlier lines of the same plot. setField passes the write
 * to the shared grid-row helper, along with Species's position and the field's position.
 */
#include "MaterialRows.h"

#include "GridRowAccess.h"

#include <iterator>

namespace sorrelby::store {

namespace {

// Keeping the enum next to its info lets the build check the table's order against LineField.
struct LineFieldEntry {
    LineField field;
    FieldInfo info;
};

constexpr LineFieldEntry kLineFields[] = {
    {LineField::ID, {"ID", FieldKind::Whole}},          {LineField::PlotID, {"PlotID", FieldKind::Whole}},
    {LineField::Species, {"Species", FieldKind::Text}}, {LineField::SpeciesCode, {"SpeciesCode", FieldKind::Whole}},
    {LineField::Rotten, {"Rotten", FieldKind::YesNo}},  {LineField::Dia1, {"dia1", FieldKind::Decimal}},
    {LineField::Dia2, {"dia2", FieldKind::Decimal}},    {LineField::Dia3, {"dia3", FieldKind::Decimal}},
    {LineField::Dia4, {"dia4", FieldKind::Decimal}},    {LineField::Dia5, {"dia5", FieldKind::Decimal}},
    {LineField::Dia6, {"dia6", FieldKind::Decimal}},    {LineField::Dia7, {"dia7", FieldKind::Decimal}},
    {LineField::Dia8, {"dia8", FieldKind::Decimal}},    {LineField::Dia9, {"dia9", FieldKind::Decimal}},
    {LineField::Dia10, {"dia10", FieldKind::Decimal}},  {LineField::Dia11, {"dia11", FieldKind::Decimal}},
    {LineField::Dia12, {"dia12", FieldKind::Decimal}},  {LineField::Dia13, {"dia13", FieldKind::Decimal}},
    {LineField::Dia14, {"dia14", FieldKind::Decimal}},  {LineField::Dia15, {"dia15", FieldKind::Decimal}},
    {LineField::Dia16, {"dia16", FieldKind::Decimal}},  {LineField::Dia17, {"dia17", FieldKind::Decimal}},
    {LineField::Dia18, {"dia18", FieldKind::Decimal}},  {LineField::Dia19, {"dia19", FieldKind::Decimal}},
    {LineField::Dia20, {"dia20", FieldKind::Decimal}},
};
// The build fails if a LineField is missing, doubled or out of order, because fields() is indexed
// by FieldPosition.
static_assert(static_cast<int>(std::size(kLineFields)) == kLineFieldCount && gridrows::InEnumOrder(kLineFields),
              "every LineField once, in its order");
// Dia1 to Dia20 must be the last fields: 25 fields minus Dia1's position 5 leaves 20 pieces.
static_assert(kLineFieldCount - static_cast<int>(LineField::Dia1) == kLineDiameters);

} // namespace

const std::vector<FieldInfo>& MaterialRows::fields() {
    // Built on the first call and kept for the program's life, so the reference it returns stays
    // valid.
    static const std::vector<FieldInfo> list = gridrows::Infos(kLineFields);
    return list;
}

std::vector<GridRow> MaterialRows::readForPlot(std::int64_t plotId) {
    std::vector<GridRow> rows;
    auto st =
        db_.prepare("SELECT " + gridrows::selectList(fields()) + " FROM Material3Plus WHERE PlotID = ? ORDER BY ID");
    st.bind(1, plotId);
    while (st.step()) rows.push_back(gridrows::readRow(st, fields().size()));
    return rows;
}

std::optional<GridRow> MaterialRows::read(std::int64_t id) {
    auto st = db_.prepare("SELECT " + gridrows::selectList(fields()) + " FROM Material3Plus WHERE ID = ?");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    return gridrows::readRow(st, fields().size());
}

std::optional<std::int64_t> MaterialRows::positionOf(std::int64_t id) {
    // The position is the number of lines of the same plot with a smaller ID, which matches
    // readForPlot's ORDER BY ID. For example, IDs 7, 9 and 12 in one plot give 12 position 2.
    auto st = db_.prepare("SELECT (SELECT count(*) FROM Material3Plus AS m WHERE m.PlotID = l.PlotID AND m.ID < l.ID) "
                          "FROM Material3Plus AS l WHERE l.ID = ?");
    st.bind(1, id);
    // No row means there is no line with that ID.
    if (!st.step()) return std::nullopt;
    return st.getInt(0);
}

void MaterialRows::setField(std::int64_t id, LineField field, const Value& value) {
    gridrows::storeField(db_, "Material3Plus", fields(), FieldPosition(LineField::Species), id, FieldPosition(field),
                         value);
}

} // namespace sorrelby::store
