#include "MaterialRows.h"

#include "GridRowAccess.h"

namespace sorrelby::store {

const std::vector<FieldInfo>& MaterialRows::fields() {
    static const std::vector<FieldInfo> list = [] {
        using K = FieldKind;
        std::vector<FieldInfo> f = {{"ID", K::Whole},
                                    {"PlotID", K::Whole},
                                    {"Species", K::Text},
                                    {"SpeciesCode", K::Whole},
                                    {"Rotten", K::YesNo}};
        static const char* dia[] = {"dia1",  "dia2",  "dia3",  "dia4",  "dia5",  "dia6",  "dia7",
                                    "dia8",  "dia9",  "dia10", "dia11", "dia12", "dia13", "dia14",
                                    "dia15", "dia16", "dia17", "dia18", "dia19", "dia20"};
        for (const char* d : dia) f.push_back({d, K::Decimal});
        return f;
    }();
    return list;
}

int MaterialRows::fieldIndex(std::string_view name) {
    return gridrows::fieldIndex(fields(), name);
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

void MaterialRows::setField(std::int64_t id, int field, const Value& value) {
    gridrows::storeField(db_, "Material3Plus", fields(), 2, id, field, value);
}

} // namespace sorrelby::store
