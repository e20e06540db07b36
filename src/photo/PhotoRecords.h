#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The rows of the photo database as the program reads them. Numbers are optional: an
// empty field is nothing, and a stored -1 means "not available" (see IsNotAvailable).
namespace sorrelby::photo {

// A row of Books: an installed photo series book.
struct Book {
    std::int64_t id = 0;
    std::string label;
    std::string description;
    // Diameter breaks inside 3 in. and over, in inches; 0 (or empty) means no break.
    std::array<std::optional<double>, 3> breakInches{};
};

// A row of Photos: one photo of a book with its recorded loadings and depths.
struct Photo {
    std::int64_t id = 0;
    std::string bookLabel;
    std::string groupLabel;
    std::string photoLabel;
    std::string photoPic; // image file name of the photo
    std::string dataPic;  // image file name of its data plate
    // Tons per acre of size classes 1 to 7 (TonsPerAcreBreak1 to TonsPerAcreBreak7).
    std::array<std::optional<double>, 7> tonsPerAcre{};
    std::optional<double> oto3FL;  // total 0 to 3 in., tons per acre
    std::optional<double> totalFL; // total of all classes, tons per acre
    std::optional<double> averageDuffDepthInches;
    std::optional<double> averageFuelbedDepthInches;
    std::string vegType;
    std::string activity;
};

// The stored mark of a value the book does not give.
inline constexpr double kNotAvailable = -1.0;
inline bool IsNotAvailable(const std::optional<double>& v) {
    return v && *v == kNotAvailable;
}
// A value that may be used as a number: present and not the not-available mark.
inline std::optional<double> UsableValue(const std::optional<double>& v) {
    return v && *v != kNotAvailable ? v : std::nullopt;
}

// The shown-photo key of a photo: its book label followed directly by its photo label.
inline std::string PhotoKey(const Photo& p) {
    return p.bookLabel + p.photoLabel;
}

} // namespace sorrelby::photo
