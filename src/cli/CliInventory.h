#pragma once
#include "CliCommand.h"

#include "app/HeadlessInventory.h"

#include <filesystem>

namespace sorrelby::cli {

// FILE's inventory kind: --kind spi|sps when given, else the extension. Throws
// std::invalid_argument (a usage error) when neither tells.
store::InventoryKind KindOf(const ParsedArgs& args, const std::filesystem::path& file);

// FILE opened into this run's working copy; refusals and stops go to the command's stderr.
class CliInventory : public app::HeadlessInventory {
public:
    CliInventory(CliContext& ctx, const std::filesystem::path& file, store::InventoryKind kind)
        : HeadlessInventory(ctx.files, file, kind, ctx.settings, ctx.err) {}
};

} // namespace sorrelby::cli
