#pragma once
#include "Database.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The inventory's rows as typed records, and the one place each is read or written. The
// calculation, the reports and the command line work on these records; table and field
// names stay in this folder.
namespace sorrelby::store {

// A stored number; nothing when the field is empty.
using Number = std::optional<double>;

// A whole-number field as stored, with its name, so a value the calculation cannot take
// (outside the 16-bit range the inventory's whole numbers have) is reported by field.
struct WholeField {
    Number value;
    const char* name = "";
};

// The site row's calculation inputs.
struct SiteRecord {
    std::int64_t rowid = 0;
    // Transect lengths in feet (with decimals): classes 1, 2, 3, then pieces of 3 in. and more.
    std::array<Number, 4> transectLength{};
    // Class breaks of pieces of 3 in. and more, whole inches.
    std::array<WholeField, 3> largeBreak{};
    WholeField ageClass;
    // Fuel composition: species code, percent and average diameter (DBH) of species 1-3.
    std::array<WholeField, 3> speciesCode{}, speciesPercent{}, speciesDbh{};
    Number needlesRetainedPercent;
    // The site as entered for the report headers and parameter blocks: its name, the
    // organization, who took the inventory and when (the date as stored text), its acres,
    // the age class and species names as chosen, and the notes. Empty text where nothing
    // is stored.
    std::string locationName, organization, inventoryBy, inventoryDate;
    Number acres;
    std::string ageClassText;
    std::array<std::string, 3> speciesText{};
    std::string notes;
    // The name of the coefficient set the inventory is calculated with.
    std::string coefficientSet;
};

// One plot's inputs, in the grid's plot order.
struct PlotRecord {
    std::int64_t id = 0;
    std::string number;                   // the plot number as stored, for messages
    Value numberValue;                    // the same as the engine holds it, for reports and charts
    WholeField slope;                     // percent
    std::array<Number, 3> fuelBedDepth{}; // inches
    std::array<Number, 2> duffDepth{};    // inches
    std::array<WholeField, 3> count{};    // pieces of classes 1, 2, 3
    Number needles;                       // the plot's own needle loading, tons per acre
    // A photo series plot carries its loadings and depths as the photos gave them.
    std::array<Number, 7> tpa{};
    Number duffDepthAvg, fuelBedDepthAvg;
    // What the last calculation stored besides: the loading of pieces 3 in. and more by the
    // wood's condition, tons per acre.
    Number sound3Plus, rotten3Plus;
    // The book and photo a photo series plot was matched to; empty where none is.
    std::string bookLabel, photoLabel;
};

// One 3-inch-plus tally line.
struct TallyLine {
    std::int64_t id = 0;
    std::int64_t plotId = 0;
    std::string species;
    bool rotten = false;
    std::array<Number, 20> dia{}; // inches; an empty cell or 0 is no piece
    // The line's share of the site loading of classes 4 to 7, tons per acre, as the last
    // calculation stored it (empty before any). Read only with TallyColumns::Loadings, which
    // leaves the condition and diameters out.
    std::array<Number, 4> tpa{};
};

// What of a tally line is read besides its key, plot and species: what was measured (its
// condition and diameters), or the loadings the last calculation stored.
enum class TallyColumns { Measured, Loadings };

// One row of the lookup database's species coefficients, in stored order. Empty
// coefficients read as 0.
struct SpeciesRow {
    WholeField code;
    std::string name;
    std::array<double, 4> specificGravity{}; // classes 1, 2, 3, then pieces of 3 in. and more
    // Slots 1-3 slash coefficients of classes 1-3, 4-6 natural fuel, 7 needle to branch
    // ratio; index 0 unused so slot numbers read as written.
    std::array<double, 8> slot{};
    std::array<double, 13> foliage{}; // foliage classes 1 to 12 at indexes 1 to 12
    // Measured secants of natural fuels, classes 1, 2, 3 and pieces of 3 in. and more, and
    // the specific gravity of rotten pieces; nothing where the row (or an older lookup
    // table) has none.
    std::array<Number, 4> secant{};
    Number rottenGravity;
};

// What of the species table is read: every coefficient, or codes and foliage only (all a
// photo series summary needs).
enum class SpeciesColumns { All, CodesAndFoliage };

// One site figure with its statistics: the mean over the plots (or the site total), the
// standard deviation, standard error and percent error. Empty where nothing is stored.
struct SiteFigure {
    Number mean, stdDev, stdErr, percentErr;
};

// The site results of a calculation.
struct SiteResults {
    int plots = 0;                               // plots the figures are over
    std::array<SiteFigure, 7> classTpa;          // tons per acre, classes 1 to 7
    std::array<Number, 7> classCfpa;             // cubic feet per acre, classes 1 to 7
    SiteFigure total0to3, total3Plus, plotTotal; // tons per acre
    SiteFigure sound3Plus, rotten3Plus;          // classes 4-7 by the wood's condition, tons per acre
    SiteFigure duffDepth, fuelBedDepth;          // inches
    Number needles;                              // tons per acre
    Number volumeTotal;                          // cubic feet per acre
    std::array<Number, 3> largeBreaks;           // class breaks, inches as stored (read only)
    // Plots that gave each depth (-1: not counted, every plot): a photo series plot whose
    // book gives no depth for its photo is left out of that depth's figures.
    int duffDepthPlots = -1, fuelBedDepthPlots = -1;
    // Whether the figures of a depth counted `given` rest on some plots but not all (none
    // leaves the depth without a mean, which says so itself).
    bool missingFrom(int given) const { return given > 0 && given < plots; }
};

// A plot's loadings by class and its depths, as a planar intercept run works them out.
struct PlotLoadings {
    std::array<double, 7> tpa{};
    std::array<Number, 7> cfpa{};
    double duffDepth = 0, fuelBedDepth = 0;
    double sound3Plus = 0, rotten3Plus = 0; // classes 4-7 by the wood's condition
};

struct PlotResult {
    std::int64_t id = 0;
    double total0to3 = 0, total3Plus = 0, total = 0;
    // Photo series plots keep the loadings they were given; only their totals are results.
    std::optional<PlotLoadings> loadings;
};

// A tally line's share of the site mean (its loadings over the plot count).
struct LineResult {
    std::int64_t id = 0;
    std::array<double, 4> tpa{};
    std::array<Number, 4> cfpa{};
};

// Everything one calculation writes.
struct InventoryResults {
    std::int64_t siteRowid = 0;
    // The coefficient set the results were calculated with, and its fingerprint then.
    std::string coefficientSet, coefficientDigest;
    SiteResults site;
    std::vector<PlotResult> plots;
    std::vector<LineResult> lines;
};

// Readers. Each throws DbError with the engine's message.
std::optional<SiteRecord> ReadSiteRecord(Database& db);
std::vector<PlotRecord> ReadPlotRecords(Database& db); // in stored order
// By plot, then in the order made.
std::vector<TallyLine> ReadTallyLines(Database& db, TallyColumns columns = TallyColumns::Measured);
std::vector<SpeciesRow> ReadSpeciesRows(Database& lookup, SpeciesColumns columns); // in stored order
// The rows a statement over the species coefficient columns gives, in its order.
std::vector<SpeciesRow> ReadSpeciesRows(Statement& st, SpeciesColumns columns);
std::vector<SpeciesRow> ReadSpeciesRows(const std::filesystem::path& lookupFile, SpeciesColumns columns);
// The plot a tally line belongs to; nothing when there is no such line.
std::optional<std::int64_t> PlotOfTallyLine(Database& db, std::int64_t lineId);
// The stored site results and the plot count they are over (nothing stored reads empty).
SiteResults ReadSiteResults(Database& db);
// How many plots, and how many 3-inch-plus tally lines, the inventory holds.
std::int64_t CountPlots(Database& db);
std::int64_t CountTallyLines(Database& db);

// A result that would be stored as an infinite number: the plot it belongs to (its number as
// stored; empty for the site results) and the field.
struct InfiniteResult {
    std::string plotNumber;
    std::string field;
};
// The first infinite result: the plots in the results' order, then the tally lines (named
// by their plot), then the site figures. Nothing when every result is finite. Reads the
// inventory only to name the plot.
std::optional<InfiniteResult> FindInfiniteResult(Database& db, const InventoryResults& results);

// Writes every result of a calculation in one transaction; on failure nothing is written.
// `db` must not be inside a transaction.
void WriteResults(Database& db, const InventoryResults& results);
// Writes the results as WriteResults does and takes them back: fails where it would fail,
// and leaves nothing written.
void RehearseWriteResults(Database& db, const InventoryResults& results);

} // namespace sorrelby::store
