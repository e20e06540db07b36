// coefficients: the lookup database's coefficient sets, listed, written to a CSV file, and
// the user's own installed from one or removed.
#include "CliCommand.h"

#include "app/CoefficientSetFiles.h"
#include "store/CoefficientSets.h"

#include <iostream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

// Prints each set's name, marked delivered or own, with its description and sources indented
// beneath it.
int list(CliContext& ctx) {
    auto lookup = store::Database::open(ctx.files.lookupFile(), store::OpenMode::ReadOnly);
    for (const auto& set : store::ListCoefficientSets(lookup)) {
        ctx.out << set.name << (set.shipped ? "  (delivered)" : "  (own)") << "\n";
        if (!set.description.empty()) ctx.out << "  " << set.description << "\n";
        for (const auto& source : set.sources) ctx.out << "  Source: " << source << "\n";
    }
    return kDone;
}

int exportSet(CliContext& ctx, const ParsedArgs& a) {
    // NAME is positional[1] because positional[0] is the verb. parseArgs stores -o under the name
    // "o".
    if (a.positional.size() != 2 || !a.has("o")) throw std::invalid_argument("give the set's NAME and -o FILE.csv");
    auto lookup = store::Database::open(ctx.files.lookupFile(), store::OpenMode::ReadOnly);
    app::ExportCoefficientSet(lookup, a.positional[1], a.get("o"));
    return kDone;
}

int importSet(CliContext& ctx, const ParsedArgs& a) {
    if (a.positional.size() != 2 || a.get("name").empty())
        throw std::invalid_argument("give the FILE.csv and --name NAME");
    // This database is opened without the read-only mode used by list and export, because the
    // import writes the new set.
    auto lookup = store::Database::open(ctx.files.lookupFile());
    const auto problems =
        app::ImportCoefficientSet(lookup, a.positional[1], {a.get("name"), a.get("description"), a.has("replace")});
    // When there are problems, each is written to stderr and the command exits
    // kValidationProblems.
    if (!problems.empty()) {
        for (const auto& p : problems) ctx.err << p << "\n";
        ctx.err << "Nothing was installed.\n";
        return kValidationProblems;
    }
    ctx.out << "Installed \"" << a.get("name") << "\"\n";
    return kDone;
}

// The window program, while it runs, keeps its open inventory in the program folder's
// working copy; a set it names stays.
bool OpenInventoryUses(const CliContext& ctx, const std::string& name) {
    const fs::path folder = ctx.files.folder;
    std::error_code ec;
    // Both the lock file and the working copy must exist. With the error_code overloads, an error
    // checking either counts as absent.
    if (!fs::exists(folder / "Sorrelby.lock", ec) || !fs::exists(folder / "W_O_R_K.MDB", ec)) return false;
    try {
        auto work = store::Database::open(folder / "W_O_R_K.MDB", store::OpenMode::ReadOnly);
        return store::InventoryNamesSet(work, name);
    } catch (const std::exception&) {
        return false;
    }
}

int removeSet(CliContext& ctx, const ParsedArgs& a) {
    if (a.positional.size() != 2) throw std::invalid_argument("give the set's NAME");
    const std::string name = a.positional[1];
    // A set named by the inventory open in the window program is refused with kFileUnusable, and
    // the lookup is not opened.
    if (OpenInventoryUses(ctx, name)) {
        ctx.err << "The inventory open in Sorrelby uses \"" << name << "\"; it was not removed.\n";
        return kFileUnusable;
    }
    auto lookup = store::Database::open(ctx.files.lookupFile());
    store::RemoveCoefficientSet(lookup, name);
    ctx.out << "Removed \"" << name << "\"\n";
    return kDone;
}

int coefficients(CliContext& ctx) {
    // Only --name and --description take values; --replace is a flag, and -o is handled by
    // parseArgs itself.
    const ParsedArgs a = parseArgs(ctx.args, {"name", "description"});
    const std::string verb = a.positional.empty() ? std::string() : a.positional[0];
    // "list" followed by extra words falls through to the usage error.
    if (verb == "list" && a.positional.size() == 1) return list(ctx);
    if (verb == "export") return exportSet(ctx, a);
    if (verb == "import") return importSet(ctx, a);
    if (verb == "remove") return removeSet(ctx, a);
    throw std::invalid_argument("give list, export, import or remove");
}

const CommandRegistrar registerCoefficients(
    "coefficients",
    "coefficients list | export NAME -o FILE.csv | import FILE.csv --name NAME [--description TEXT] [--replace] | "
    "remove NAME",
    coefficients);

} // namespace

} // namespace sorrelby::cli
