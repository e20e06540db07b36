#pragma once
#include "store/PhotoLibraryTables.h"

#include <optional>
#include <string>

// The rows of the photo database as the photo code uses them. Numbers are optional: an
// empty field is nothing, and a stored -1 means "not available" (see IsNotAvailable).
namespace sorrelby::photo {

// An installed photo series book.
using Book = store::BookRow;
// One photo of a book with its recorded loadings and depths.
using Photo = store::PhotoRow;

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
