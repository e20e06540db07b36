#pragma once
#include "store/Database.h"

#include <array>
#include <optional>

namespace sorrelby::calc {

// One site figure with its statistics: the mean over the plots (or the site total), the
// standard deviation, standard error and percent error. Empty where nothing is stored.
struct SiteFigure {
    std::optional<double> mean, stdDev, stdErr, percentErr;
};

// The stored results of the last calculation, read from the site row.
struct SiteResults {
    int plots = 0;                                       // plots the figures are over
    std::array<SiteFigure, 7> classTpa;                  // tons per acre, classes 1 to 7
    std::array<std::optional<double>, 7> classCfpa;      // cubic feet per acre, classes 1 to 7
    SiteFigure total0to3, total3Plus, plotTotal;         // tons per acre
    SiteFigure sound3Plus, rotten3Plus;                  // classes 4-7 by the wood's condition, tons per acre
    SiteFigure duffDepth, fuelBedDepth;                  // inches
    std::optional<double> needles;                       // tpaneedles, tons per acre
    std::optional<double> volumeTotal;                   // CFPATotal, cubic feet per acre
    std::array<std::optional<double>, 3> largeBreaks;    // LrgeBrk1 to LrgeBrk3, inches as stored
};

// Reads the working copy's (or an inventory file's) site results. Throws store::DbError.
SiteResults ReadSiteResults(store::Database& db);

} // namespace sorrelby::calc
