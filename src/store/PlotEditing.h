#pragma once
#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The named edits of data entry on the plots and their 3-inch-plus tally lines, over the
// working copy, and the species and age class lists of the lookup database. Each edit is
// one transaction; failures reach the caller as DbError.
namespace sorrelby::store {

// Tally lines a new plot starts with.
inline constexpr int kLinesPerPlot = 4;
// Diameter fields of a tally line: dia1 to dia20.
inline constexpr int kDiametersPerLine = 20;

// One entry of the species list: code and name.
struct SpeciesChoice {
    std::int64_t code = 0;
    std::string text;
    friend bool operator==(const SpeciesChoice&, const SpeciesChoice&) = default;
};

// One entry of the slash age class list.
struct AgeClassChoice {
    std::int64_t code = 0;
    std::string text;
    friend bool operator==(const AgeClassChoice&, const AgeClassChoice&) = default;
};

// Species in use in the user's area (Use = -1), sorted by name.
std::vector<SpeciesChoice> SpeciesInUse(Database& lookup);
// The slash age classes in their stored order.
std::vector<AgeClassChoice> AgeClasses(Database& lookup);

int PlotCount(Database& work);

// A new plot numbered one above the highest plot number (plots 1, 2 and 4 give 5; none
// gives 1) with its four empty tally lines. Returns the new plot's ID.
std::int64_t AddPlot(Database& work);

// A new plot (as AddPlot) carrying every field of plot `sourceId` but its ID and number;
// its tally lines stay empty. Nothing when no plot has that ID (nothing is added then).
std::optional<std::int64_t> DupPlot(Database& work, std::int64_t sourceId);

// Deletes the plot and its tally lines.
void DeletePlot(Database& work, std::int64_t plotId);

// Empties a tally line and keeps it: species five blanks, species code 0, diameters 0.
void ClearMaterialLine(Database& work, std::int64_t lineId);

// Gives a tally line its species: the name in Species, the code in SpeciesCode.
void SetLineSpecies(Database& work, std::int64_t lineId, const SpeciesChoice& species);

// A photo series plot changed by hand: BookUsed no, and the photo label the caller marked.
void MarkPlotChangedByHand(Database& work, std::int64_t plotId, const std::optional<std::string>& photoLabel);

// Whether a photo series plot still holds its book's values (BookUsed) and its photo label,
// as stored: what MarkPlotChangedByHand replaces.
struct PlotBookMark {
    Value bookUsed;
    Value photoLabel;
    friend bool operator==(const PlotBookMark&, const PlotBookMark&) = default;
};
// Nothing when no plot has that ID.
std::optional<PlotBookMark> ReadPlotBookMark(Database& work, std::int64_t plotId);
void WritePlotBookMark(Database& work, std::int64_t plotId, const PlotBookMark& mark);

// The photo label of a plot (nothing when it has none or the plot is absent).
std::optional<std::string> PlotPhotoLabel(Database& work, std::int64_t plotId);

} // namespace sorrelby::store
