/*
 * Scans every column of every row of the site, plot and 3-inch-plus tables. It reports each stored
 * real that std::isfinite rejects, with its table, its field and, for plots, the plot number.
 */
#include "NonFiniteValues.h"

#include <cmath>

namespace sorrelby::store {

std::vector<NonFiniteValue> FindNonFiniteValues(Database& work) {
    std::vector<NonFiniteValue> found;
    for (const char* table : {"InventoryArea", "Plot", "Material3Plus"}) {
        const bool plots = std::string(table) == "Plot";
        auto st = work.prepare(std::string("SELECT * FROM ") + table);
        // Only Plot rows look up PlotNumber; -1 leaves the plot number empty for the other tables.
        const int number = plots ? st.findColumn("PlotNumber") : -1;
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) {
                const Value v = st.getValue(c);
                if (const double* d = std::get_if<double>(&v); d && !std::isfinite(*d))
                    found.push_back({table, number >= 0 ? st.getText(number) : std::string(), st.columnName(c)});
            }
        }
    }
    return found;
}

} // namespace sorrelby::store
