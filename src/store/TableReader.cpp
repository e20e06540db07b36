/*
 * Reads a whole table or view: the column names come from the prepared statement before any step,
 * then each step copies every column's value, in column order, into one row.
 */
#include "TableReader.h"

namespace sorrelby::store {

TableContents ReadTable(Database& db, std::string_view source) {
    auto st = db.prepare("SELECT * FROM " + quoteIdentifier(source));
    TableContents out;
    const int n = st.columnCount();
    for (int c = 0; c < n; ++c) out.columns.push_back(st.columnName(c));
    while (st.step()) {
        std::vector<Value> row;
        row.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) row.push_back(st.getValue(c));
        out.rows.push_back(std::move(row));
    }
    return out;
}

} // namespace sorrelby::store
