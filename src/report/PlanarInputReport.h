#pragma once
#include "PlotGridRows.h"
#include "ReportSiteValues.h"
#include "store/Database.h"

#include <filesystem>
#include <vector>

namespace sorrelby::report {

inline constexpr const char* kPlanarInputTitle = "Sorrelby - Planar Intercept Input Data";

// The planar intercept input report: what the crew entered. Site parameters from the entry
// tab's `site` values, the plot tallies from the plot grid's displayed `plotRows` in the
// grid's order, the diameters of the pieces 3 in. and larger and the notes from `work`.
// Needs no calculation. Writes `reportFile`; throws ReportError or store::DbError, leaving
// no half-written report.
void WritePlanarInputReport(store::Database& work, const ReportSiteValues& site,
                            const std::vector<PlotGridRow>& plotRows, const std::filesystem::path& reportFile);

} // namespace sorrelby::report
