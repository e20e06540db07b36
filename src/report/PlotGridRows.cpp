#include "PlotGridRows.h"

#include "ReportFields.h"
#include "store/PlotRows.h"

namespace sorrelby::report {

std::vector<PlotGridRow> ReadPlotGridRows(store::Database& db) {
    std::vector<PlotGridRow> rows;
    for (const store::GridRow& grid : store::PlotRows(db).readAll()) {
        PlotGridRow row;
        // The report's columns are the grid's columns 1 to 10; its 6th and 7th (the duff
        // depths) show one decimal.
        for (std::size_t c = 0; c < row.size(); ++c) {
            const store::Value& v = grid.values.at(c + 1);
            if (const auto* s = std::get_if<std::string>(&v)) {
                row[c] = *s;
            } else if (auto x = NumberOf(v)) {
                const bool duff = c == 5 || c == 6;
                row[c] = duff ? FixedNumberText(*x, 1) : GeneralNumberText(*x);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace sorrelby::report
