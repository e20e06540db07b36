/*
 * Reads every row of the plot grid and turns the run of fields from the plot number to the last
 * particle count into report texts, formatted as the grid displays them; the static_assert ties
 * that run's length to the size of PlotGridRow.
 */
#include "PlotGridRows.h"

#include "ReportFields.h"
#include "store/PlotRows.h"

namespace sorrelby::report {

// If the plot fields are reordered or added so that the run's length changes, compilation fails
// instead of the report columns shifting.
static_assert(store::FieldPosition(store::PlotField::ParticleCount1_3) -
                      store::FieldPosition(store::PlotField::PlotNumber) + 1 ==
                  std::tuple_size_v<PlotGridRow>,
              "the report shows the plot number to the last particle count");

std::vector<PlotGridRow> ReadPlotGridRows(store::Database& db) {
    std::vector<PlotGridRow> rows;
    for (const store::GridRow& grid : store::PlotRows(db).readAll()) {
        PlotGridRow row;
        // The report's columns are the grid's from the plot number on; the duff depths show
        // one decimal.
        for (std::size_t c = 0; c < row.size(); ++c) {
            // Column c is the field c places after the plot number, so the grid's field order is
            // the report's column order.
            const auto field = static_cast<store::PlotField>(store::FieldPosition(store::PlotField::PlotNumber) + c);
            const store::Value& v = grid.values.at(static_cast<std::size_t>(store::FieldPosition(field)));
            // Text in a field is shown as stored; a NULL field gives no number and leaves the
            // column's text empty.
            if (const auto* s = std::get_if<std::string>(&v)) {
                row[c] = *s;
            } else if (auto x = NumberOf(v)) {
                // Duff depths always show one decimal (2 gives "2.0"); every other number shows in
                // full.
                const bool duff = field == store::PlotField::DuffDepth1 || field == store::PlotField::DuffDepth2;
                row[c] = duff ? FixedNumberText(*x, 1) : GeneralNumberText(*x);
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace sorrelby::report
