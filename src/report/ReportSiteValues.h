#pragma once
#include "store/Database.h"
#include "store/InventoryRecords.h"

#include <array>
#include <string>

namespace sorrelby::report {

// The site parameters as the main window's entry tab shows them (texts of its controls),
// which the report headers and parameter blocks print. Every front end reads them from the
// stored fields (ReadReportSiteValues), never from the boxes.
struct ReportSiteValues {
    // Page header: txtAreaLocation, txtOrg, txtAcres, txtInventoryBy, txtDate.
    std::string siteName;
    std::string organization;
    std::string acres;
    std::string takenBy;
    std::string dateTaken;
    // Parameter block: cboAgeClass, cboNeedles.
    std::string ageClass;
    std::string foliageRetainedPercent;
    // txtTranLen1 to txtTranLen4 (feet), txtLrgeWdyBp1 to txtLrgeWdyBp3 (inches).
    std::array<std::string, 4> transectLength;
    std::array<std::string, 3> classBreak;
    // cboSpPercent1 to 3, txtPercent1 to 3, txtDBH1 to 3 (inches).
    std::array<std::string, 3> species;
    std::array<std::string, 3> speciesPercent;
    std::array<std::string, 3> speciesDbh;
    // What the first page names besides the site: the inventory file and when the report
    // was produced. Filled by the caller; empty ones are left out.
    std::string sourceFile;
    std::string producedAt;
    // The name of the coefficient set the inventory is calculated with; empty: no line.
    std::string coefficients;
};

// The local date and time as a report states when it was produced: mm/dd/yyyy hh:mm; the
// time SOURCE_DATE_EPOCH gives (UTC) when it is set to a number of seconds.
std::string ProducedAtNow();

// The site record formatted as the entry tab shows it: numbers in full, the date as
// mm/dd/yyyy, the age class by its stored text, a species by its stored text while its code
// is set (a cleared species shows nothing), an empty field as an empty box.
ReportSiteValues ReportSiteValuesOf(const store::SiteRecord& site);
// The same of the inventory's stored site row (all empty when there is none).
ReportSiteValues ReadReportSiteValues(store::Database& db);

// A stored date (ISO yyyy-mm-dd, with or without a time) as mm/dd/yyyy; any other text
// is shown as it stands.
std::string DisplayDate(const std::string& stored);

} // namespace sorrelby::report
