// sorrelby-print: a report or the graph pages of an inventory file as one PDF file, with no
// display needed (Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise).
#include "app/HeadlessInventory.h"
#include "app/RuntimeFolder.h"
#include "report/InventoryReports.h"
#include "report/PaperSize.h"
#include "report/ui/GraphPrinting.h"
#include "report/ui/PdfFile.h"
#include "report/ui/PrintContext.h"
#include "report/ui/ReportPrinting.h"
#include "report/ui/ResultChart.h"
#include "report/ui/ResultCharts.h"
#include "store/PrivateFolder.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>

#include <cstdlib>
#include <iostream>
#include <optional>

namespace fs = std::filesystem;
using namespace sorrelby;

namespace {

// Printed after every usage error, and also for --help, where kHelpText follows it.
const char* const kUsageText =
    "usage: sorrelby-print [--home DIR] report FILE --type loading|photo|inputs [--kind spi|sps]\n"
    "                      [--paper letter|a4] -o OUT.pdf\n"
    "       sorrelby-print [--home DIR] graphs FILE --type loading|stats [--kind spi|sps]\n"
    "                      [--paper letter|a4] -o OUT.pdf\n"
    "       sorrelby-print --help | --version\n";

const char* const kHelpText =
    "Writes a report or the graph pages of a Sorrelby inventory (.spi, .sps) as one PDF file,\n"
    "laid out as the program prints them. The loading reports and the graphs calculate the\n"
    "inventory first and save the results into FILE, as the program's Reports menu does.\n"
    "\n"
    "  report --type loading   planar intercept loading report (.spi)\n"
    "  report --type photo     photo series loading report (.sps)\n"
    "  report --type inputs    planar intercept input report (.spi)\n"
    "  graphs --type loading   loading graphs (two pages)\n"
    "  graphs --type stats     statistical graphs (one page)\n"
    "  --kind spi|sps          the inventory kind when the extension does not tell\n"
    "  --paper letter|a4       the paper (default: the locale's, Letter in the US and Canada)\n"
    "  --home DIR              the program folder (databases) to use\n"
    "\n"
    "Exit codes: 0 done, 1 a file could not be used, 2 usage error, 3 validation problems.\n";

enum class Command { Report, Graphs };

// What one run asks for, filled in by ParseRequest, which either sets kind or throws. paper starts
// as the locale's paper, so --paper is optional.
struct Request {
    Command command = Command::Report;
    fs::path file;
    fs::path output;
    // The raw --type word: for a report it is turned into the report kind, and for graphs it is
    // compared as it stands.
    std::string type;
    report::ReportKind report = report::ReportKind::PlanarLoading;
    std::optional<store::InventoryKind> kind;
    std::string home;
    report::PaperSize paper = report::UserPaper();
};

// A type of its own, so that main can tell usage errors (exit code 2) apart from every other
// failure.
struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

Request ParseRequest(const std::vector<std::string>& args) {
    Request r;
    std::vector<std::string> positional;
    std::string kindWord;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i past it, so that the value is never read as a
        // positional. At the end of the list, a missing value is a usage error.
        auto value = [&](const char* name) {
            if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
            return args[++i];
        };
        // Both "--home DIR" and "--home=DIR" are accepted. 7 is the length of "--home=", and also
        // of "--type=" and "--kind=" below.
        if (a == "--home") r.home = value("--home");
        else if (a.rfind("--home=", 0) == 0) r.home = a.substr(7);
        else if (a == "--type") r.type = value("--type");
        else if (a.rfind("--type=", 0) == 0) r.type = a.substr(7);
        else if (a == "--kind") kindWord = value("--kind");
        else if (a.rfind("--kind=", 0) == 0) kindWord = a.substr(7);
        else if (a == "-o" || a == "--output") r.output = value("-o");
        else if (a == "--paper" || a.rfind("--paper=", 0) == 0) {
            // 8 is the length of "--paper="; a word that ParsePaperSize does not know is a usage
            // error.
            const std::string word = a == "--paper" ? value("--paper") : a.substr(8);
            const auto paper = report::ParsePaperSize(word);
            if (!paper) throw UsageError("--paper must be letter or a4");
            r.paper = *paper;
        } else if (a.size() > 1 && a[0] == '-') throw UsageError("unknown option " + a);
        else positional.push_back(a);
    }
    // A lone "-" counts as a positional, because only longer words that start with '-' are
    // options. Exactly two positionals are needed: the command and FILE.
    if (positional.size() != 2) throw UsageError("give a command (report or graphs) and one inventory FILE");
    if (positional[0] == "report") r.command = Command::Report;
    else if (positional[0] == "graphs") r.command = Command::Graphs;
    else throw UsageError("unknown command " + positional[0]);
    r.file = positional[1];
    if (r.output.empty()) throw UsageError("-o OUT.pdf is needed");
    // --kind, when given, wins over the extension; otherwise the extension must be .spi or .sps.
    if (!kindWord.empty()) {
        r.kind = store::kindFromTypeWord(kindWord);
        if (!r.kind) throw UsageError("--kind must be spi or sps");
    } else {
        r.kind = store::kindFromPath(r.file);
        if (!r.kind)
            throw UsageError(r.file.string() + ": the extension is neither .spi nor .sps; give --kind spi|sps");
    }
    if (r.command == Command::Report) {
        const auto report = report::ReportKindFromTypeWord(r.type);
        if (!report) throw UsageError("report --type must be loading, photo or inputs");
        r.report = *report;
        // A report that ReportRefusal judges this kind or file cannot have is refused as a usage
        // error, carrying its message.
        if (const std::string refused = report::ReportRefusal(r.report, *r.kind, r.file.string()); !refused.empty())
            throw UsageError(refused);
    } else if (r.type != "loading" && r.type != "stats") {
        throw UsageError("graphs --type must be loading or stats");
    }
    return r;
}

// /proc/self/exe names the running program on Linux. When it cannot be read, argv[0] is made
// absolute against the working folder instead.
fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    return self.parent_path();
}

// A PDF printer on the paper asked for, its file titled after the printout and the site.
QPrinter& PdfPrinter(QPrinter& printer, const Request& r, const QString& title, const std::string& siteName) {
    // Sets up the caller's printer in place and returns that same printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(fs::absolute(r.output).string()));
    report::ui::SetUpPrinter(printer, r.paper);
    printer.setDocName(report::ui::PrintoutTitle(title, QString::fromStdString(siteName)));
    return printer;
}

// Prints the report of the open inventory into `output`; throws std::runtime_error with
// what went wrong.
void PrintReport(const Request& r, app::HeadlessInventory& inventory, const fs::path& scratch) {
    // The report text is first written to a file in the run's scratch folder. PrintReportFile then
    // lays that file out on the printer, using a second scratch file of its own.
    const fs::path reportFile = scratch / "tmp_rpt.tmp";
    report::WriteReport(inventory.db(), r.report, inventory.values().CurrentFile.string(), reportFile);
    QPrinter printer(QPrinter::HighResolution);
    const std::string site = report::ReadResultLabels(inventory.db(), inventory.values().InventoryKind).siteName;
    PdfPrinter(printer, r, QString::fromLatin1(report::ReportTitle(r.report)), site);
    const report::ui::ReportPrintResult printed =
        report::ui::PrintReportFile(printer, reportFile, scratch / "__TempCM.tmp");
    // An error text from printing is turned into an exception, so the caller of print decides the
    // exit code.
    if (!printed.error.isEmpty()) throw std::runtime_error(printed.error.toStdString());
    // "page" for exactly one sheet, "pages" otherwise.
    std::cout << "Report printed to " << printed.outputFile.toStdString() << " (" << printed.sheets
              << (printed.sheets == 1 ? " page)\n" : " pages)\n");
}

// Prints the graph pages of the open inventory into `output`; throws std::runtime_error
// with what went wrong.
void PrintGraphs(const Request& r, app::HeadlessInventory& inventory) {
    store::Database& db = inventory.db();
    // Labels and page headers from the site row, as the main window's charts take them.
    const report::ResultLabels labels = report::ReadResultLabels(db, inventory.values().InventoryKind);
    report::ui::ResultCharts charts([&db, &inventory] {
        return report::ui::ResultChartInputs{&db, inventory.values().InventoryKind};
    });
    QString drawError;
    // Drawing failures arrive through the drawFailed signal rather than a return value, so the
    // message is kept here and checked once drawAll returns.
    QObject::connect(&charts, &report::ui::ResultCharts::drawFailed, [&](const QString& m) { drawError = m; });
    charts.drawAll();
    if (!drawError.isEmpty()) throw std::runtime_error(drawError.toStdString());
    // The plot and total charts print at their own size: that of the results tab's pages
    // in the main window at its first size.
    for (auto* chart : {charts.chtTotal(), charts.chtFines(), charts.chtLarge()}) chart->resize(1040, 560);

    // Any type other than "loading" means the statistics set; ParseRequest lets through only
    // "loading" and "stats".
    const report::ui::GraphSet set =
        r.type == "loading" ? report::ui::GraphSet::Loading : report::ui::GraphSet::Statistics;
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, r, report::ui::GraphTitle(set), labels.siteName);
    // Kept for messages, since this is the file the user named with -o.
    const QString target = printer.outputFileName();
    report::ui::GraphPrintResult result;
    std::string failed;
    // The drawing runs inside PrintToPdfFile. The lambda returns false, with failed set, when the
    // painter cannot begin, the pages fail to draw, or ending the painter fails; a drawing error
    // takes precedence over the end failure. A non-empty text from PrintToPdfFile then replaces
    // failed.
    const QString notWritten = report::ui::PrintToPdfFile(printer, [&] {
        printer.setFullPage(true);
        QPainter painter;
        if (!painter.begin(&printer)) {
            failed = "The file " + target.toStdString() + " cannot be written.";
            return false;
        }
        result = report::ui::DrawGraphPages(painter, printer, set, charts, report::ui::GraphHeaderOf(labels), true);
        const bool written = painter.end();
        if (!result.error.isEmpty()) failed = result.error.toStdString();
        else if (!written) failed = "The file " + target.toStdString() + " cannot be written.";
        return failed.empty();
    });
    if (!notWritten.isEmpty()) failed = notWritten.toStdString();
    if (!failed.empty()) throw std::runtime_error(failed);
    std::cout << "Graphs printed to " << target.toStdString() << " (" << result.sheets
              << (result.sheets == 1 ? " page)\n" : " pages)\n");
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        // --help and --version are looked for before parsing, so either one wins wherever it
        // stands, even next to a usage error.
        if (a == "--help" || a == "-h") {
            std::cout << kUsageText << "\n" << kHelpText;
            return app::kDone;
        }
        if (a == "--version") {
            std::cout << "sorrelby-print " << SORRELBY_VERSION << "\n";
            return app::kDone;
        }
    }
    Request r;
    try {
        r = ParseRequest(args);
    } catch (const UsageError& e) {
        std::cerr << "sorrelby-print: " << e.what() << "\n" << kUsageText;
        return app::kUsage;
    }
    // No display needed: Qt draws offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app::ProvideRuntimeFolder();
    QApplication application(argc, argv);

    try {
        // A working copy and temporary report of this run's own, so a run beside the open
        // program never touches that program's files.
        const store::PrivateFolder scratch("sorrelby-print");
        app::IniSettings settings;
        store::ProgramFiles files{app::ResolveProgramFolder(ExecutableFolder(argv[0]), r.home),
                                  scratch.path() / "W_O_R_K.MDB"};
        app::HeadlessInventory inventory(files, r.file, *r.kind, settings, std::cerr);
        if (!inventory.open()) return app::kFileUnusable;
        const auto print = [&] {
            if (r.command == Command::Report) PrintReport(r, inventory, scratch.path());
            else PrintGraphs(r, inventory);
        };
        // The results are saved last: a printout that failed leaves FILE as it was.
        if (r.command == Command::Graphs || report::ReportNeedsResults(r.report))
            return inventory.run("Nothing was printed.", print);
        try {
            print();
        } catch (const std::exception& e) {
            std::cerr << "Error: " << e.what() << "\nNothing was printed.\n";
            return app::kFileUnusable;
        }
        return app::kDone;
    } catch (const std::exception& e) {
        std::cerr << "sorrelby-print: " << e.what() << "\n";
        return app::kFileUnusable;
    }
}
