// report: one of the three reports of an inventory file as a rich-text file. The loading
// reports calculate first, as the menu commands do when results are stale, and save the
// results into the file as calc does; the input report needs no calculation.
#include "CliCommand.h"

#include "app/InventoryFiles.h"
#include "calc/CalculateInventory.h"
#include "calc/Validation.h"
#include "report/PhotoLoadingReport.h"
#include "report/PlanarInputReport.h"
#include "report/PlanarLoadingReport.h"
#include "report/PlotGridRows.h"
#include "report/ReportSiteValues.h"
#include "report/ReportWriter.h"
#include "store/FileCopy.h"
#include "store/StructureUpgrade.h"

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
    const auto kind = a.has("kind") ? store::kindFromTypeWord(a.get("kind")) : store::kindFromPath(r.file);
    if (!kind) {
        if (a.has("kind")) throw std::invalid_argument("--kind must be spi or sps");
        throw std::invalid_argument(r.file.string() + ": the extension is neither .spi nor .sps; give --kind spi|sps");
    }
    r.kind = *kind;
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
    std::error_code ec;
    if (!fs::exists(r.file, ec)) {
        ctx.err << r.file.string() << ": no such file\n";
        return kFileUnusable;
    }
    const store::StructureCheck check = store::CheckStructure(r.file);
    if (!check.accepted()) {
        ctx.err << r.file.string() << ": " << check.message << "\n";
        return kFileUnusable;
    }

    app::ProgramValues values;
    values.files = ctx.files;
    values.InventoryKind = r.kind;
    values.CurrentFile = fs::absolute(r.file);
    store::WorkingCopy work(ctx.files);
    app::InventoryFiles inventory(values, work, ctx.settings);
    if (const auto opened = inventory.OpenInventory(); !opened.ok) {
        ctx.err << opened.message << "\n";
        return kFileUnusable;
    }
    if (!check.status.empty()) ctx.err << check.status << "\n";

    if (r.type != ReportType::Inputs) {
        const std::string problems = calc::ValidateInventory(calc::ReadValidationInput(work.db(), r.kind));
        if (!problems.empty()) {
            ctx.err << "Error Found\n" << problems << "No report was written.\n";
            return kValidationProblems;
        }
        const calc::CalcOutcome outcome = calc::CalculateInventory(work.db(), values.LookupFile(), r.kind);
        if (!outcome.ok) {
            ctx.err << "Error: " << outcome.message << "\nNothing was calculated and no report was written; "
                    << r.file.string() << " is as it was.\n";
            return kFileUnusable;
        }
        const auto saved = inventory.SaveInventory();
        if (!saved.ok) {
            ctx.err << saved.message << "\n";
            return kFileUnusable;
        }
        if (!saved.recentListProblem.empty()) ctx.err << saved.recentListProblem << "\n";
    }

    const fs::path reportFile = ctx.files.reportFile();
    try {
        const report::ReportSiteValues site = report::ReadReportSiteValues(work.db());
        switch (r.type) {
        case ReportType::Loading: report::WritePlanarLoadingReport(work.db(), site, reportFile); break;
        case ReportType::Photo: report::WritePhotoLoadingReport(work.db(), site, reportFile); break;
        case ReportType::Inputs:
            report::WritePlanarInputReport(work.db(), site, report::ReadPlotGridRows(work.db()), reportFile);
            break;
        }
        if (!r.output.empty()) store::replaceFileWithCopy(reportFile, r.output, store::Durability::Durable);
    } catch (const std::exception& e) {
        ctx.err << e.what() << "\nNo report was written.\n";
        return kFileUnusable;
    }
    ctx.out << "Report written to " << (r.output.empty() ? reportFile : fs::absolute(r.output)).string() << "\n";
    return kDone;
}

const CommandRegistrar registerReport("report", "report FILE --type loading|photo|inputs [--kind spi|sps] [-o OUT.rtf]",
                                      writeReport);

} // namespace

} // namespace sorrelby::cli
