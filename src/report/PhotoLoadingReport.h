#pragma once
#include "ReportSiteValues.h"
#include "store/Database.h"

#include <filesystem>

namespace sorrelby::report {

inline constexpr const char* kPhotoLoadingTitle = "Sorrelby - Photo Series Loading";

// The photo series loading report: site parameters, one entry per plot with the book and
// photo chosen for it and its loadings and depths (three classes of 3 in. and larger), the
// site means and statistics, the needle loading and the notes. Reads what the calculation
// stored in `work` and the entry tab's `site` values; writes `reportFile`. Throws
// ReportError or store::DbError, leaving no half-written report.
void WritePhotoLoadingReport(store::Database& work, const ReportSiteValues& site,
                             const std::filesystem::path& reportFile);

} // namespace sorrelby::report
