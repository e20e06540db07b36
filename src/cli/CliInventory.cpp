#include "CliInventory.h"


namespace fs = std::filesystem;

namespace sorrelby::cli {

store::InventoryKind KindOf(const ParsedArgs& a, const fs::path& file) {
    const auto kind = a.has("kind") ? store::kindFromTypeWord(a.get("kind")) : store::kindFromPath(file);
    if (kind) return *kind;
    if (a.has("kind")) throw std::invalid_argument("--kind must be spi or sps");
    throw std::invalid_argument(file.string() + ": the extension is neither .spi nor .sps; give --kind spi|sps");
}

namespace {

app::ProgramValues ValuesFor(const CliContext& ctx, const fs::path& file, store::InventoryKind kind) {
    app::ProgramValues v;
    v.files = ctx.files;
    v.InventoryKind = kind;
    v.CurrentFile = fs::absolute(file);
    return v;
}

} // namespace

CliInventory::CliInventory(CliContext& ctx, const fs::path& file, store::InventoryKind kind)
    : ctx_(ctx), session_(ValuesFor(ctx, file, kind), ctx.settings) {}

bool CliInventory::open() {
    const fs::path& file = values().CurrentFile;
    // Opening a missing file would start a new inventory under its name; here that is an error.
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        ctx_.err << file.string() << ": no such file\n";
        return false;
    }
    const app::FileResult opened = session_.openInventory();
    if (!opened.ok) {
        ctx_.err << file.string() << ": " << opened.message << "\n";
        return false;
    }
    if (!opened.status.empty()) ctx_.err << opened.status << "\n";
    return true;
}

int CliInventory::calculate(const std::string& whenStopped) {
    const app::RunOutcome run = session_.validateAndCalculate();
    switch (run.stage) {
    case app::RunStage::Invalid:
        ctx_.err << "Error Found\n" << run.message << whenStopped << "\n";
        return kValidationProblems;
    case app::RunStage::Stopped:
        ctx_.err << "Error: " << run.message << "\n"
                 << whenStopped << " " << values().CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    case app::RunStage::Done: break;
    }
    return kDone;
}

int CliInventory::save() {
    const app::FileResult saved = session_.saveInventory();
    if (!saved.ok) {
        ctx_.err << saved.message << "\n" << values().CurrentFile.string() << " is as it was.\n";
        return kFileUnusable;
    }
    if (!saved.recentListProblem.empty()) ctx_.err << saved.recentListProblem << "\n";
    return kDone;
}

} // namespace sorrelby::cli
