// report: one of the three reports of an inventory file as a rich-text file. The loading
// reports calculate first, as the menu commands do when results are stale, and save the
// results into the file as calc does; the input report needs no calculation.
#include "CliCommand.h"
#include "CliInventory.h"

#include "report/PhotoLoadingReport.h"
#include "report/PlanarInputReport.h"
#include "report/PlanarLoadingReport.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"
#include "report/ReportWriter.h"
#include "store/FileCopy.h"

namespace fs = std::filesystem;

namespace sorrelby::cli {

namespace {

enum class ReportType { Loading, Photo, Inputs };

struct ReportRequest {
    fs::path file;
    store::InventoryKind kind = store::InventoryKind::PlanarIntercept;
    ReportType type = ReportType::Loading;
    fs::path output; // empty: the report stays as the temporary report
};

ReportRequest parseRequest(CliContext& ctx) {
    const ParsedArgs a = parseArgs(ctx.args, {"type", "kind"});
    if (a.positional.size() != 1) throw std::invalid_argument("give one inventory FILE");
    ReportRequest r;
    r.file = a.positional[0];
    const std::string type = a.get("type");
    if (type == "loading") r.type = ReportType::Loading;
    else if (type == "photo") r.type = ReportType::Photo;
    else if (type == "inputs") r.type = ReportType::Inputs;
    else throw std::invalid_argument("--type must be loading, photo or inputs");
    r.kind = KindOf(a, r.file);
    const bool planar = r.kind == store::InventoryKind::PlanarIntercept;
    if (r.type == ReportType::Photo && planar)
        throw std::invalid_argument("the photo series loading report needs a photo series inventory (.sps); " +
                                    r.file.string() + " is a planar intercept inventory");
    if (r.type != ReportType::Photo && !planar)
        throw std::invalid_argument(std::string(r.type == ReportType::Loading ? "the loading" : "the input") +
                                    " report needs a planar intercept inventory (.spi); " + r.file.string() +
                                    " is a photo series inventory (use --type photo)");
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
    const bool calculates = r.type != ReportType::Inputs;
    if (calculates) {
        if (const int done = inventory.calculate("No report was written."); done != kDone) return done;
    }
    store::Database& db = inventory.db();

    // With -o the report is written in this run's own folder and then put in place, so the
    // program folder need not be writable; without it, it is the program's temporary report.
    const fs::path reportFile = r.output.empty() ? ctx.files.reportFile() : ctx.scratch / "report.rtf";
    try {
        report::ReportSiteValues site = report::ReadReportSiteValues(db);
        site.sourceFile = fs::absolute(r.file).string();
        site.producedAt = report::ProducedAtNow();
        switch (r.type) {
        case ReportType::Loading: report::WritePlanarLoadingReport(db, site, reportFile); break;
        case ReportType::Photo: report::WritePhotoLoadingReport(db, site, reportFile); break;
        case ReportType::Inputs:
            report::WritePlanarInputReport(db, site, report::ReadPlotGridRows(db), reportFile);
            break;
        }
        if (!r.output.empty()) store::replaceFileWithCopy(reportFile, r.output, store::Durability::Durable);
    } catch (const std::exception& e) {
        ctx.err << e.what() << "\nNo report was written.";
        if (calculates) ctx.err << " " << inventory.values().CurrentFile.string() << " is as it was.";
        ctx.err << "\n";
        return kFileUnusable;
    }
    // The results are saved last: a report that cannot be written leaves FILE as it was.
    if (calculates) {
        if (const int saved = inventory.save(); saved != kDone) return saved;
    }
    ctx.out << "Report written to " << (r.output.empty() ? reportFile : fs::absolute(r.output)).string() << "\n";
    return kDone;
}

const CommandRegistrar registerReport("report", "report FILE --type loading|photo|inputs [--kind spi|sps] [-o OUT.rtf]",
                                      writeReport);

} // namespace

} // namespace sorrelby::cli
