#pragma once
#include "Database.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace sorrelby::store {

// One stored value of a field a crew measures, as the file holds it: the engine keeps
// whatever was written, so a number field may hold text or binary data.
struct FieldReading {
    enum class Type { Empty, Number, Text, Binary };
    Type type = Type::Empty;
    double number = 0; // Number
    std::string text;  // Text

    static FieldReading Of(double v) { return {Type::Number, v, {}}; }
    static FieldReading OfText(std::string t) { return {Type::Text, 0, std::move(t)}; }
};

// The measured values of one plot and of its 3-inch-plus lines.
struct PlotMeasurements {
    std::string plotNumber; // as stored, for messages
    bool hasNumber = true;  // false: the plot has no number ("(no number)" above)
    FieldReading slope;     // percent
    std::array<FieldReading, 3> fuelBedDepth{};
    std::array<FieldReading, 2> duffDepth{};
    // Pieces counted in the classes 0-0.24, 0.25-0.9 and 1-2.9 in.
    std::array<FieldReading, 3> counts{};
    // Each line's diameters, dia1 to dia20.
    std::vector<std::array<FieldReading, 20>> lineDiameters;
    // What the photos gave a photo series plot: loadings of classes 1 to 7 (tons per acre)
    // and the average duff and fuelbed depths (inches). Results in a planar intercept one.
    std::array<FieldReading, 7> photoLoading{};
    FieldReading duffDepthAvg, fuelBedDepthAvg;
};

struct InventoryMeasurements {
    // Transect lengths of the classes 0-0.24, 0.25-0.9, 1-2.9 in. and 3 in. and over.
    std::array<FieldReading, 4> transectLength{};
    // The site's class breaks of pieces of 3 in. and more (inches), the fuel composition's
    // percents and average diameters (inches) of species 1 to 3, and the percent of
    // foliage retained.
    std::array<FieldReading, 3> largeBreak{};
    std::array<FieldReading, 3> speciesPercent{}, speciesDbh{};
    FieldReading needlesRetainedPercent;
    // The photo series type the file states ("SB", "MB"); empty in a planar intercept one,
    // nothing without a site row.
    std::optional<std::string> inventoryType;
    std::vector<PlotMeasurements> plots;
};

// Reads every measured field of the working copy. Throws DbError when a table or field is
// missing or the file cannot be read.
InventoryMeasurements ReadInventoryMeasurements(Database& work);

} // namespace sorrelby::store
