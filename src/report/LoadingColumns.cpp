#include "LoadingColumns.h"

namespace sorrelby::report {

std::string B42(Num v) { return FormatReportNumber(v, 4, 2, false); }

Num num(const store::Statement& st, int col) { return col < 0 ? Num() : NumberOf(st.getValue(col)); }
Num num(const store::Statement& st, const char* name) { return num(st, st.findColumn(name)); }

std::string columns(const std::vector<Num>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) s += ' ';
        s += B42(values[i]);
    }
    return s;
}

std::array<std::string, 3> ReadBreakInches(store::Database& work) {
    std::array<store::Value, 3> v;
    auto st = work.prepare("Select * FROM InventoryArea");
    if (st.step())
        for (int i = 0; i < 3; ++i) v[i] = st.getValue("LrgeBrk" + std::to_string(i + 1));
    std::array<std::string, 3> out;
    for (int i = 0; i < 3; ++i) out[i] = FormatReportNumber(v[i], 2, 0, true) + "^";
    return out;
}

std::vector<StatisticRow> StatisticRows(const std::function<Num(const std::string&)>& field, int lastClass,
                                        int plots) {
    struct Names {
        const char* label;
        const char* prefix; // of the class and depth fields
        const char* total;  // of the two class-group totals
        const char* plot;   // the plot total's field
    };
    static const Names kRows[] = {{"S.D.:", "Std", "stdtottpa", "stdtottpaplot"},
                                  {"S.E.:", "Serr", "Serrtottpa", "SerrtottpaPlot"},
                                  {"%Err:", "Perr", "Perrtottpa", "PerrtottpaPlot"}};
    std::vector<StatisticRow> rows;
    for (const Names& r : kRows) {
        const std::string p = r.prefix, tot = r.total;
        const bool precision = r.prefix != std::string("Std");
        if (precision && plots < 2) {
            rows.push_back({r.label, std::vector<Num>(lastClass + 5)});
            continue;
        }
        std::vector<Num> v;
        for (int c = 1; c <= 3; ++c) v.push_back(field(p + "TPABrk" + std::to_string(c)));
        v.push_back(field(tot + "0to3"));
        for (int c = 4; c <= lastClass; ++c) v.push_back(field(p + "TPABrk" + std::to_string(c)));
        v.push_back(field(tot + "3plus"));
        v.push_back(field(r.plot));
        v.push_back(field(p + "DuffDepth"));
        v.push_back(field(p + "FuelBedDepth"));
        rows.push_back({r.label, std::move(v)});
    }
    return rows;
}

std::string StatisticsKeyLine(int plots) {
    return "n = " + std::to_string(plots) + (plots == 1 ? " plot" : " plots") +
           ";  S.E. = standard error of the mean; %Err = S.E. as a percent of the mean";
}

} // namespace sorrelby::report
