/*
 * Builds the text pieces that both loading reports print: bold 7-wide loading fields joined by
 * blanks, the three break headings of a planar intercept inventory, the S.D., S.E. and %Err rows
 * under the plot lines, and the key and depth lines under those rows. Each function reads a
 * store::SiteResults or a plot count and returns text or values, which the report writers then
 * place on the page.
 */
#include "LoadingColumns.h"

#include "ClassLabels.h"

namespace sorrelby::report {

std::string B42(Num v) {
    return FormatReportColumn(v, 4, 2);
}

// The first field has no blank before it and each later field has one, so an empty vector gives an
// empty string.
std::string columns(const std::vector<Num>& values) {
    std::string s;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) s += ' ';
        s += B42(values[i]);
    }
    return s;
}

std::array<std::string, 3> BreakInches(const store::SiteResults& site) {
    std::array<std::string, 3> out;
    const std::array<std::optional<double>, 3> used = PlanarBreaksUsed(site.largeBreaks);
    for (std::size_t i = 0; i < 3; ++i) {
        std::string t = used[i] ? InchesText(*used[i]) : std::string();
        // A break the calculation did not use gives empty text, which pads to three blanks, so the
        // column still prints as "   ^"; "6" becomes "  6^".
        if (t.size() < 3) t.insert(0, 3 - t.size(), ' ');
        out[i] = t + "^";
    }
    return out;
}

std::vector<StatisticRow> StatisticRows(const store::SiteResults& site, int lastClass, int plots) {
    struct Kind {
        const char* label;
        store::Number store::SiteFigure::*statistic;
        bool precision; // says how exact the mean is, which one plot cannot
    };
    static constexpr Kind kRows[] = {{"S.D.:", &store::SiteFigure::stdDev, false},
                                     {"S.E.:", &store::SiteFigure::stdErr, true},
                                     {"%Err:", &store::SiteFigure::percentErr, true}};
    std::vector<StatisticRow> rows;
    for (const Kind& r : kRows) {
        // The blank row holds lastClass + 5 empty values, as many as a filled row: three fine
        // classes, their total, classes 4 to lastClass, their total, the plot total and two
        // depths. For example, lastClass 7 gives 12 values.
        if (r.precision && plots < 2) {
            rows.push_back({r.label, std::vector<Num>(static_cast<std::size_t>(lastClass + 5))});
            continue;
        }
        // The pointer to member picks which statistic of each SiteFigure this row reads.
        const auto of = [&r](const store::SiteFigure& figure) { return figure.*r.statistic; };
        std::vector<Num> v;
        for (std::size_t c = 0; c < 3; ++c) v.push_back(of(site.classTpa[c]));
        v.push_back(of(site.total0to3));
        // Classes 4 to lastClass sit at indices 3 to lastClass - 1, so lastClass 3 adds none.
        for (std::size_t c = 3; c < static_cast<std::size_t>(lastClass); ++c) v.push_back(of(site.classTpa[c]));
        v.push_back(of(site.total3Plus));
        v.push_back(of(site.plotTotal));
        v.push_back(of(site.duffDepth));
        v.push_back(of(site.fuelBedDepth));
        rows.push_back({r.label, std::move(v)});
    }
    return rows;
}

std::string StatisticsKeyLine(int plots) {
    // A single plot reads "1 plot"; any other count, zero included, reads "plots".
    return "n = " + std::to_string(plots) + (plots == 1 ? " plot" : " plots") +
           ";  S.E. = standard error of the mean; %Err = S.E. as a percent of the mean";
}

std::vector<std::string> DepthsGivenLines(const store::SiteResults& site, int plots) {
    if (!site.missingFrom(site.duffDepthPlots) && !site.missingFrom(site.fuelBedDepthPlots)) return {};
    // A negative count is printed as every plot, so -1 with 5 plots reads "5 of 5".
    const auto of = [plots](int given) {
        return std::to_string(given < 0 ? plots : given) + " of " + std::to_string(plots);
    };
    return {"Depths over the plots that gave them: duff " + of(site.duffDepthPlots) + ", fuelbed " +
            of(site.fuelBedDepthPlots)};
}

} // namespace sorrelby::report
