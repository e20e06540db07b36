#pragma once
#include "ReportSiteValues.h"
#include "store/Database.h"

#include <filesystem>

namespace sorrelby::report {

inline constexpr const char* kPlanarLoadingTitle = "Sorrelby - Planar Intercept Loading";

// The planar intercept loading report: site parameters, one line of loadings and depths per
// plot, the site means and statistics, the needle loading and the loading of pieces 3 in.
// and larger by species. Reads only what the calculation stored in `work` (the caller
// calculates first when results are stale) and the entry tab's `site` values. Writes
// `reportFile` (the temporary report); throws ReportError or store::DbError, leaving no
// half-written report.
void WritePlanarLoadingReport(store::Database& work, const ReportSiteValues& site,
                              const std::filesystem::path& reportFile);

} // namespace sorrelby::report
