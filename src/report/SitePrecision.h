#pragma once
#include "calc/Precision.h"
#include "store/InventoryKind.h"
#include "store/InventoryRecords.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::report {

// The error a crew aims at and the confidence it wants it at; 20 % at 80 % unless chosen.
struct PrecisionTarget {
    double errorPercent = 20.0;
    double confidence = 0.80;
};

enum class FigureUnit { TonsPerAcre, Inches };
const char* UnitText(FigureUnit unit); // "t/ac", "in."

// One figure of the site results with how well its mean is known.
struct PrecisionRow {
    std::string key;   // the figure's name in JSON: "class1".."class7", "total0to3", ...
    std::string label; // as the page and reports name it
    FigureUnit unit = FigureUnit::TonsPerAcre;
    calc::MeanPrecision precision;
    std::optional<int> plotsNeeded; // for the target
};

// Names of classes 1 to 7; the large classes from the breaks the results were made with
// ("(not used)" past the classes they make).
std::array<std::string, 7> SiteClassLabels(const store::SiteResults& r, store::InventoryKind kind);

// Every class in use, the totals, the 3"+ split by condition (planar intercept), the needles
// and the depths, in that order. A depth is over the plots that gave it. The needles are a
// fixed share of the fine loading, so their spread is the fine loading's in proportion.
std::vector<PrecisionRow> SitePrecision(const store::SiteResults& r, store::InventoryKind kind,
                                        const PrecisionTarget& target);

// The row of the total loading among `rows`.
const PrecisionRow* TotalRow(const std::vector<PrecisionRow>& rows);

// The plain sentence on the total loading: "For 20 % error at 80 % confidence on the total
// loading you need about 23 plots; you have 10.", or why it cannot be said.
std::string PlotsNeededSentence(const std::vector<PrecisionRow>& rows, const PrecisionTarget& target, int plots);

// A percent as the sentences print it: at most one decimal, none when whole ("20", "12.5").
std::string PercentText(double percent);

} // namespace sorrelby::report
