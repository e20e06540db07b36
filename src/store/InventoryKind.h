#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace sorrelby::store {

// The two inventory methods; the numbers are those the program has always stored.
enum class InventoryKind { PlanarIntercept = 1, PhotoSeries = 2 };

// "spi" / "sps": the extension without its dot, also the type word of the recent-file list.
const char* typeWord(InventoryKind kind);
// ".spi" / ".sps"
std::string extension(InventoryKind kind);
// The kind an extension stands for (letter case ignored), or nothing.
std::optional<InventoryKind> kindFromPath(const std::filesystem::path& file);
std::optional<InventoryKind> kindFromTypeWord(std::string word);

} // namespace sorrelby::store
