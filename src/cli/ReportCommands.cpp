// report: one of the three reports of an inventory file as a rich-text file. The loading
// reports calculate first, as the menu commands do when results are stale, and save the
// results into the file as calc does; the input report needs no calculation.
#include "CliCommand.h"
#include "CliInventory.h"

#include "report/InventoryReports.h"
#include "store/FileCopy.h"

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

struct ReportRequest {
    fs::path file;
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    report::ReportKind type = report::ReportKind::PlanarLoading;
    fs::path output; // empty: the report stays as the temporary report
};

ReportRequest parseRequest(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"type", "kind"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    ReportRequest r;
    r.file = a.positional[0];
    const auto type = report::ReportKindFromTypeWord(a.get("type"));
    if (!type) throw std::invalid_argument("--type must be loading, photo or inputs");
    r.type = *type;
    r.kind = KindOf(a, r.file);
    if (const std::string refused = report::ReportRefusal(r.type, r.kind, r.file.string()); !refused.empty())
        throw std::invalid_argument(refused);
    if (a.has("o")) {
        r.output = a.get("o");
        if (r.output.empty()) throw std::invalid_argument("-o needs a file name");
    }
    return r;
}

int writeReport(CliContext& ctx) {
    const ReportRequest r = parseRequest(ctx);
    CliInventory inventory(ctx, r.file, r.kind);
    if (!inventory.open()) return kFileUnusable;
    // With -o the report is written in this run's own folder and then put in place, so the
    // program folder need not be writable; without it, it is the program's temporary report.
    const fs::path reportFile = r.output.empty() ? ctx.files.reportFile() : ctx.scratch / "report.rtf";
    const auto write = [&] {
        report::WriteReport(inventory.db(), r.type, fs::absolute(r.file).string(), reportFile);
        if (!r.output.empty()) store::replaceFileWithCopy(reportFile, r.output, store::Durability::Durable);
    };
    const std::string notWritten = "No report was written.";
    if (report::ReportNeedsResults(r.type)) {
        // The results are saved last: a report that cannot be written leaves FILE as it was.
        if (const int done = inventory.run(notWritten, write); done != kDone) return done;
    } else {
        try {
            write();
        } catch (const std::exception& e) {
            ctx.err << "Error: " << e.what() << "\n" << notWritten << "\n";
            return kFileUnusable;
        }
    }
    ctx.out << "Report written to " << (r.output.empty() ? reportFile : fs::absolute(r.output)).string() << "\n";
    return kDone;
}

const CommandRegistrar registerReport("report", "report FILE --type loading|photo|inputs [--kind spi|sps] [-o OUT.rtf]",
                                      writeReport);

} // namespace

} // namespace sorrelby::cli
