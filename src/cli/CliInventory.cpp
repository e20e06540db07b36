#include "CliInventory.h"

#include "calc/CalculateInventory.h"
#include "calc/Validation.h"

namespace fs = std::filesystem;

namespace sorrelby::cli {

store::InventoryKind KindOf(const ParsedArgs& a, const fs::path& file) {
    const auto kind = a.has("kind") ? store::kindFromTypeWord(a.get("kind")) : store::kindFromPath(file);
    if (kind) return *kind;
    if (a.has("kind")) throw std::invalid_argument("--kind must be spi or sps");
    throw std::invalid_argument(file.string() + ": the extension is neither .spi nor .sps; give --kind spi|sps");
}

CliInventory::CliInventory(CliContext& ctx, const fs::path& file, store::InventoryKind kind)
    : ctx_(ctx), work_(ctx.files), files_(values_, work_, ctx.settings) {
    values_.files = ctx.files;
    values_.InventoryKind = kind;
    values_.CurrentFile = fs::absolute(file);
}

bool CliInventory::open() {
    // Opening a missing file would start a new inventory under its name; here that is an error.
    std::error_code ec;
    if (!fs::exists(values_.CurrentFile, ec)) {
        ctx_.err << values_.CurrentFile.string() << ": no such file\n";
        return false;
    }
    const app::FileResult opened = files_.OpenInventory();
    if (!opened.ok) {
        ctx_.err << values_.CurrentFile.string() << ": " << opened.message << "\n";
        return false;
    }
    if (!opened.status.empty()) ctx_.err << opened.status << "\n";
    return true;
}

int CliInventory::calculate(const std::string& whenStopped) {
    const std::string problems = calc::ValidateInventory(calc::ReadValidationInput(db(), values_.InventoryKind));
    if (!problems.empty()) {
        ctx_.err << "Error Found\n" << problems << whenStopped << "\n";
        return kValidationProblems;
    }
    const calc::CalcOutcome outcome = calc::CalculateInventory(db(), values_.LookupFile(), values_.InventoryKind);
    if (!outcome.ok) {
        ctx_.err << "Error: " << outcome.message << "\n"
                 << whenStopped << " " << values_.CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    }
    return kDone;
}

int CliInventory::save() {
    const app::FileResult saved = files_.SaveInventory();
    if (!saved.ok) {
        ctx_.err << saved.message << "\n" << values_.CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    }
    if (!saved.recentListProblem.empty()) ctx_.err << saved.recentListProblem << "\n";
    return kDone;
}

} // namespace sorrelby::cli
