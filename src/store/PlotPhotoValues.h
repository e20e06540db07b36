#pragma once
#include "Database.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The values a photo series plot takes from photos: its loadings by size class, its two
// average depths, the combined book and photo labels shown in the plot grid, and the book
// and photo each class and depth came from.
namespace sorrelby::store {

// Field sizes of the plot's label fields, in characters.
inline constexpr std::size_t kPlotBookLabelSize = 40;
inline constexpr std::size_t kPlotPhotoLabelSize = 50;

// Which value of a plot a per-value label belongs to: size classes 1 to 7, then the
// average duff depth and the average fuelbed depth (TPA1BookLabel ... TPA7BookLabel,
// DuffAvgBookLabel, FuelBedBookLabel and their photo label twins).
inline constexpr std::size_t kPlotLabelledValues = 9;
inline constexpr std::size_t kDuffLabelIndex = 7;
inline constexpr std::size_t kFuelBedLabelIndex = 8;

struct PhotoSource {
    std::optional<std::string> book;
    std::optional<std::string> photo;
    friend bool operator==(const PhotoSource&, const PhotoSource&) = default;
};

struct PlotPhotoValues {
    std::array<std::optional<double>, 7> tonsPerAcre{}; // TPABrk1 to TPABrk7
    std::optional<double> duffDepthAvgInches;           // DuffDepthAvg
    std::optional<double> fuelBedDepthAvgInches;        // FuelBedDepthAvg
    std::optional<std::string> bookLabel;               // BookLabel
    std::optional<std::string> photoLabel;              // PhotoLabel
    std::array<PhotoSource, kPlotLabelledValues> sources{};
    friend bool operator==(const PlotPhotoValues&, const PlotPhotoValues&) = default;
};

// The plot's values; nothing when no plot has that ID. Throws DbError.
std::optional<PlotPhotoValues> ReadPlotPhotoValues(Database& work, std::int64_t plotId);

// Writes every field of `values` into the plot in one statement (an empty value is stored
// as empty). Labels longer than their field are cut to fit, ending in "…". Throws DbError.
void WritePlotPhotoValues(Database& work, std::int64_t plotId, const PlotPhotoValues& values);

// `text` cut to at most `size` characters (UTF-8 code points), its end replaced by "…"
// when it had to be cut.
std::string FitToField(const std::string& text, std::size_t size);

// The plot number as text (empty when the plot has none or does not exist).
std::string PlotNumberText(Database& work, std::int64_t plotId);

// What photo selection needs of the site row: the photo series type ("SB", "MB" or
// anything else) and the book of a single-book inventory.
struct PhotoSeriesSite {
    std::string inventoryType;
    std::string bookLabel;
};
PhotoSeriesSite ReadPhotoSeriesSite(Database& work);

} // namespace sorrelby::store
