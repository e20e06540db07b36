/*
 * Maps each inventory kind to its lowercase type word and dotted extension, and maps extensions or
 * words back to a kind, ignoring letter case.
 */
#include "InventoryKind.h"

#include "TextCase.h"

#include <utility>

namespace sorrelby::store {

const char* typeWord(InventoryKind kind) {
    return kind == InventoryKind::PhotoSeries ? "sps" : "spi";
}

std::string extension(InventoryKind kind) {
    return std::string(".") + typeWord(kind);
}

std::optional<InventoryKind> kindFromTypeWord(std::string word) {
    word = AsciiLower(std::move(word));
    if (word == "spi") return InventoryKind::PlanarIntercept;
    if (word == "sps") return InventoryKind::PhotoSeries;
    return std::nullopt;
}

std::optional<InventoryKind> kindFromPath(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // An extension of only the dot, or none, names no kind; otherwise the dot is dropped, so
    // "Plot.SPS" gives "SPS", then "sps", then PhotoSeries.
    if (ext.size() < 2) return std::nullopt;
    return kindFromTypeWord(ext.substr(1));
}

} // namespace sorrelby::store
