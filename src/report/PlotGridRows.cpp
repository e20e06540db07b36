#include "PlotGridRows.h"

#include "ReportFields.h"

namespace sorrelby::report {

std::vector<PlotGridRow> ReadPlotGridRows(store::Database& db) {
    auto st = db.prepare("SELECT PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, "
                         "DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3 FROM Plot "
                         "ORDER BY PlotNumber, ID");
    std::vector<PlotGridRow> rows;
    while (st.step()) {
        PlotGridRow row;
        for (int c = 0; c < 10; ++c) {
            const store::Value v = st.getValue(c);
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
