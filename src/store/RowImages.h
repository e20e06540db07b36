#pragma once
#include "Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Whole rows as stored, so an edit can be taken back exactly: a deleted plot comes back
// with its key, number, every field and its tally lines.
namespace sorrelby::store {

struct RowImage {
    std::vector<std::string> fields;
    std::vector<Value> values;

    // The row's key, its first field; 0 when the image holds none.
    std::int64_t key() const {
        const auto* id = values.empty() ? nullptr : std::get_if<std::int64_t>(&values.front());
        return id ? *id : 0;
    }
};

struct PlotImage {
    RowImage plot;
    std::vector<RowImage> lines; // in the order they were made
};

// Nothing when there is no such plot or line. Throw DbError.
std::optional<PlotImage> CapturePlot(Database& db, std::int64_t plotId);
std::optional<RowImage> CaptureTallyLine(Database& db, std::int64_t lineId);

// Puts the rows back under their own keys, replacing what holds those keys now; one
// transaction.
void RestorePlot(Database& db, const PlotImage& image);
void RestoreTallyLine(Database& db, const RowImage& image);

} // namespace sorrelby::store
