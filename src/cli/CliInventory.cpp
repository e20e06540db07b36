/*
 * Chooses an inventory's kind from --kind, or else from the file's extension, and turns a bad
 * --kind or an unknown extension into a usage error.
 */
#include "CliInventory.h"

#include <stdexcept>

namespace sorrelby::cli {

store::InventoryKind KindOf(const ParsedArgs& a, const std::filesystem::path& file) {
    const auto kind = a.has("kind") ? store::kindFromTypeWord(a.get("kind")) : store::kindFromPath(file);
    if (kind) return *kind;
    if (a.has("kind")) throw std::invalid_argument("--kind must be spi or sps");
    throw std::invalid_argument(file.string() + ": the extension is neither .spi nor .sps; give --kind spi|sps");
}

} // namespace sorrelby::cli
