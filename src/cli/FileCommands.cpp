// new and info: create an inventory file, and describe one without changing it.
#include "CliCommand.h"

#include "app/InventoryFiles.h"
#include "photo/NewInventoryBasis.h"
#include "photo/PhotoLibrary.h"
#include "store/InventoryRecords.h"
#include "store/StructureUpgrade.h"

#include <iostream>

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

// Every check runs before anything is written, so a wrong choice leaves no file: one kind, book
// options only with --sps and not both, the book found, then an existing file refused unless
// --force. Argument errors are thrown; the other failures are reported on ctx.err and return
// kFileUnusable.
int newInventory(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"spi", "sps", "book"});
    const bool spi = a.has("spi"), sps = a.has("sps");
    // spi == sps holds both when neither option is given and when both are, so one test refuses
    // both cases.
    if (spi == sps) throw std::invalid_argument("give exactly one of --spi FILE or --sps FILE");
    const fs::path file = a.get(spi ? "spi" : "sps");
    if (file.empty()) throw std::invalid_argument("missing FILE");
    // --multiple-books is read only for its presence, while --book must also carry a label.
    const bool single = a.has("book"), multiple = a.has("multiple-books");
    if (spi && (single || multiple)) throw std::invalid_argument("--book and --multiple-books go with --sps");
    if (single && multiple) throw std::invalid_argument("give either --book LABEL or --multiple-books, not both");
    if (single && a.get("book").empty()) throw std::invalid_argument("missing LABEL after --book");
    // The book is looked up before anything is written, so a wrong label leaves no file.
    store::PhotoSeriesBasis basis = photo::MultipleBooksBasis();
    // Without --book the basis stays the multiple-books one, which is also what --multiple-books
    // asks for, so that flag needs no branch of its own.
    if (single) {
        try {
            // A photo library that cannot be opened or read is caught below and reported like a
            // missing book, before any file exists.
            auto library = photo::PhotoLibrary::open(ctx.files.photoFile());
            const auto book = library.bookOf(a.get("book"));
            if (!book) {
                ctx.err << "The book " << a.get("book") << " is not installed in " << ctx.files.photoFile().string()
                        << "; nothing was written.\n";
                return kFileUnusable;
            }
            basis = photo::SingleBookBasis(*book);
        } catch (const std::exception& e) {
            ctx.err << e.what() << "\n";
            return kFileUnusable;
        }
    }
    std::error_code ec;
    // The error_code form of exists does not throw. --force lets an existing file be replaced.
    if (fs::exists(file, ec) && !a.has("force")) {
        ctx.err << file.string() << " exists; nothing was written (use --force to replace it).\n";
        return kFileUnusable;
    }
    app::ProgramValues values;
    values.files = ctx.files;
    values.InventoryKind = spi ? store::InventoryKind::PlanarIntercept : store::InventoryKind::PhotoSeries;
    // Made absolute so the closing message names the full path.
    values.CurrentFile = fs::absolute(file);
    store::WorkingCopy work(ctx.files);
    app::InventoryFiles inv(values, work, ctx.settings);
    if (auto r = inv.CreateInventory(); !r.ok) {
        ctx.err << r.message << "\n";
        return kFileUnusable;
    }
    // Only a photo-series inventory is given a basis; a planar one is saved as created.
    if (sps) {
        if (auto r = inv.SetPhotoSeriesBasis(basis); !r.ok) {
            ctx.err << r.message << "\n";
            return kFileUnusable;
        }
    }
    const auto saved = inv.SaveInventory();
    if (!saved.ok) {
        ctx.err << saved.message << "\n";
        return kFileUnusable;
    }
    // A problem with the recent list is reported, but it does not fail the command, because the
    // inventory is already saved.
    if (!saved.recentListProblem.empty()) ctx.err << saved.recentListProblem << "\n";
    ctx.out << "Created " << values.CurrentFile.string() << "\n";
    return kDone;
}

// Refuses a missing file, or one whose structure check fails, before opening it read-only, then
// prints the structure version and the plot and 3-inch-plus line counts.
int info(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    const fs::path file = a.positional[0];
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        ctx.err << file.string() << ": no such file\n";
        return kFileUnusable;
    }
    // Checking the structure first means a file the program cannot take is reported with the
    // check's message rather than opened.
    const store::StructureCheck check = store::CheckStructure(file);
    if (!check.accepted()) {
        ctx.err << file.string() << ": " << check.message << "\n";
        return kFileUnusable;
    }
    auto db = store::Database::open(file, store::OpenMode::ReadOnly);
    ctx.out << "File: " << file.string() << "\n"
            << "Structure version: " << store::StructureVersionText(db) << "\n"
            << "Plots: " << store::CountPlots(db) << "\n"
            << "3-inch-plus lines: " << store::CountTallyLines(db) << "\n";
    return kDone;
}

const CommandRegistrar registerNew("new", "new --spi FILE | --sps FILE [--book LABEL | --multiple-books] [--force]",
                                   newInventory);
const CommandRegistrar registerInfo("info", "info FILE", info);

} // namespace

} // namespace sorrelby::cli
