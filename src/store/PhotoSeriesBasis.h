#pragma once
#include "Database.h"

#include <array>
#include <optional>
#include <string>

// What a new photo series inventory is based on: several books, or one book whose label
// and class breaks it takes as its own.
namespace sorrelby::store {

enum class PhotoSeriesType { MultipleBooks, SingleBook };

// "MB" or "SB", as InventoryArea.InventoryType stores it.
const char* InventoryTypeCode(PhotoSeriesType type);

struct PhotoSeriesBasis {
    PhotoSeriesType type = PhotoSeriesType::MultipleBooks;
    // Single book only: the book's label and its breaks BreakInches4 to BreakInches6, in
    // inches (nothing for an empty or not-available break).
    std::string bookLabel;
    std::array<std::optional<double>, 3> breakInches{};
};

// Writes the basis into the first InventoryArea row of an inventory, in one transaction:
// InventoryType; for a single book also BookLabel and LrgeBrk1 to LrgeBrk3 (an empty break
// is stored as empty, which counts as 0). A multiple-book basis leaves the label and the
// breaks as they are. Throws DbError.
void WritePhotoSeriesBasis(Database& work, const PhotoSeriesBasis& basis);

} // namespace sorrelby::store
