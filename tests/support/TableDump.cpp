/*
 * Writes each table's rows in rowid order as text lines, for comparing copies.
 */
#include "TableDump.h"

namespace sorrelby::test {

std::string DumpInventoryTables(store::Database& db) {
    std::string out;
    for (const char* t : {"InventoryArea", "Plot", "Material3Plus"}) {
        auto st = db.prepare(std::string("SELECT * FROM ") + t + " ORDER BY rowid");
        out += t;
        out += "\n";
        while (st.step()) {
            // A NULL shows as "~", and every value ends with "|".
            for (int c = 0; c < st.columnCount(); ++c) out += (st.isNull(c) ? "~" : st.getText(c)) + "|";
            out += "\n";
        }
    }
    return out;
}

} // namespace sorrelby::test
