/*
 * Maps the report kinds to their command-line type words and titles. It decides whether a report
 * fits an inventory's method and sends the writing of each report to its own writer. WriteReport
 * reads the site values from the working copy, stamps them with the source file name and the
 * current time, and hands them on. ReadResultLabels gathers the labels the result charts use. For
 * photo series it also counts the large classes from the layout's breaks.
 */
#include "InventoryReports.h"

#include "PhotoLoadingReport.h"
#include "PlanarInputReport.h"
#include "PlanarLoadingReport.h"
#include "PlotGridRows.h"
#include "ReportSiteValues.h"
#include "store/LayoutInputs.h"

namespace sorrelby::report {

const char* ReportTypeWord(ReportKind kind) {
    switch (kind) {
    case ReportKind::PlanarLoading: return "loading";
    case ReportKind::PhotoLoading: return "photo";
    case ReportKind::PlanarInputs: return "inputs";
    }
    // Reached only for a value outside the three kinds.
    return "";
}

std::optional<ReportKind> ReportKindFromTypeWord(std::string_view word) {
    // Reverse of ReportTypeWord, so the two stay in step. An unknown word gives nullopt.
    for (ReportKind kind : {ReportKind::PlanarLoading, ReportKind::PhotoLoading, ReportKind::PlanarInputs})
        if (word == ReportTypeWord(kind)) return kind;
    return std::nullopt;
}

const char* ReportTitle(ReportKind kind) {
    switch (kind) {
    case ReportKind::PlanarLoading: return kPlanarLoadingTitle;
    case ReportKind::PhotoLoading: return kPhotoLoadingTitle;
    case ReportKind::PlanarInputs: return kPlanarInputTitle;
    }
    return "";
}

bool ReportNeedsResults(ReportKind kind) {
    // The input report prints only what was entered; the other two read calculated results.
    return kind != ReportKind::PlanarInputs;
}

// Returns the reason a report cannot be made for this inventory, or an empty string when it can.
// The input and loading reports need planar intercept; the photo report needs photo series.
std::string ReportRefusal(ReportKind kind, store::InventoryKind inventory, const std::string& file) {
    const bool planar = inventory == store::InventoryKind::PlanarIntercept;
    if (kind == ReportKind::PhotoLoading && planar)
        return "the photo series loading report needs a photo series inventory (.sps); " + file +
               " is a planar intercept inventory";
    if (kind != ReportKind::PhotoLoading && !planar)
        return std::string(kind == ReportKind::PlanarLoading ? "the loading" : "the input") +
               " report needs a planar intercept inventory (.spi); " + file +
               " is a photo series inventory (use --type photo)";
    return {};
}

void WriteReport(store::Database& work, ReportKind kind, const std::string& sourceFile,
                 const std::filesystem::path& out) {
    // The file name and time are set after reading, replacing whatever ReadReportSiteValues filled
    // in.
    ReportSiteValues site = ReadReportSiteValues(work);
    site.sourceFile = sourceFile;
    site.producedAt = ProducedAtNow();
    switch (kind) {
    case ReportKind::PlanarLoading: WritePlanarLoadingReport(work, site, out); break;
    case ReportKind::PhotoLoading: WritePhotoLoadingReport(work, site, out); break;
    case ReportKind::PlanarInputs: WritePlanarInputReport(work, site, ReadPlotGridRows(work), out); break;
    }
}

// Each zero break after the first nonzero one ends the count: 6, 9, 0 gives 3 classes and 0, 0, 0
// gives the one class "3+". Only trailing zeros are tested, so 6, 0, 20 gives 4.
int PhotoLargeClassCount(double b1, double b2, double b3) {
    if (b1 == 0 && b2 == 0 && b3 == 0) return 1;
    if (b2 == 0 && b3 == 0) return 2;
    if (b3 == 0) return 3;
    return 4;
}

ResultLabels ReadResultLabels(store::Database& work, store::InventoryKind kind) {
    const ReportSiteValues site = ReadReportSiteValues(work);
    ResultLabels labels;
    // The breaks come from the report's site values. The photo class count below comes from the
    // layout inputs instead.
    labels.breaks = {site.classBreak[0], site.classBreak[1], site.classBreak[2]};
    labels.siteName = site.siteName;
    labels.date = site.dateTaken;
    labels.coefficients = site.coefficients;
    // For planar intercept the class count keeps the default that ResultLabels gives it.
    if (kind == store::InventoryKind::PhotoSeries) {
        const store::LayoutInputs layout = store::ReadLayoutInputs(work);
        labels.largeClassCount = PhotoLargeClassCount(layout.breaks[0], layout.breaks[1], layout.breaks[2]);
    }
    return labels;
}

} // namespace sorrelby::report
