// Whole-process runs of the command-line programs over inventories of realistic tallies at
// several sizes, each beside a bare SQLite pass over the same rows measured in the same run.
//
// A planar intercept inventory of N plots is the example's site with N plots of three fine
// counts, three fuelbed and two duff depths, a slope and 1-5 tally lines of up to twenty
// diameters (seeded, so every run measures the same file); a photo series inventory repeats
// the example's plots N times over. Each step (validate, calc, the rich-text reports, the
// CSV export, the PDF report, the graphs) runs as its own process on a fresh copy of the
// inventory, as a user runs it; its wall time and peak resident memory are printed beside the bare pass
// (copy the file, read every plot and tally line row, write one value per plot and line in
// one transaction, copy the file out), with the ratio of the two and the growth from the
// size before.
//
//   wholeprocessbench [--sizes 100,1000,10000,50000] [--kinds spi,sps]
//                     [--steps validate,calc,report,inputs,export,pdf,graphs]
#include "store/Database.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using sorrelby::store::Database;
using sorrelby::store::Transaction;

extern char** environ;

namespace {

const fs::path kProgramDir = SORRELBY_BUILD_PROGRAM_DIR;

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Plot and tally line columns but the key, in the table's order.
std::vector<std::string> ColumnsBut(Database& db, const std::string& table, const std::string& key) {
    std::vector<std::string> out;
    for (auto& c : db.columnNames(table))
        if (c != key) out.push_back(c);
    return out;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + sorrelby::store::quoteIdentifier(n);
    return out;
}

void MakePlanar(const fs::path& file, int plots) {
    fs::copy_file(kProgramDir / "PIExample.spi", file);
    auto db = Database::open(file);
    std::vector<std::pair<std::string, std::int64_t>> species;
    {
        auto q = db.prepare("SELECT DISTINCT Species, SpeciesCode FROM Material3Plus WHERE SpeciesCode > 0");
        while (q.step()) species.emplace_back(q.getText(0), q.getInt(1));
    }
    if (species.empty()) throw std::runtime_error("the planar example has no species on its tally lines");
    std::mt19937 random(static_cast<unsigned>(plots));
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Transaction tx(db);
    db.exec("DELETE FROM Material3Plus; DELETE FROM Plot");
    auto plot = db.prepare("INSERT INTO Plot (PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, "
                           "DuffDepth1, DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::string lineSql = "INSERT INTO Material3Plus (PlotID, Species, SpeciesCode";
    for (int i = 1; i <= 20; ++i) lineSql += ", dia" + std::to_string(i);
    lineSql += ") VALUES (?, ?, ?";
    for (int i = 1; i <= 20; ++i) lineSql += ", ?";
    auto line = db.prepare(lineSql + ")");
    for (int p = 1; p <= plots; ++p) {
        plot.bindAll(p, between(0, 70), between(1, 12), between(1, 12), between(1, 12), 0.1 * between(0, 40),
                     0.1 * between(0, 40), between(0, 60), between(0, 30), between(0, 15));
        plot.run();
        plot.reset();
        const auto id = db.lastInsertId();
        for (int l = between(1, 5); l > 0; --l) {
            const auto& [name, code] = species[static_cast<std::size_t>(between(0, int(species.size()) - 1))];
            line.bind(1, id).bind(2, name).bind(3, code);
            const int pieces = between(0, 20);
            for (int i = 1; i <= 20; ++i) line.bind(3 + i, i <= pieces ? between(3, 30) : 0);
            line.run();
            line.reset();
        }
    }
    tx.commit();
}

void MakePhotoSeries(const fs::path& file, int plots) {
    fs::copy_file(kProgramDir / "PSExample.sps", file);
    auto db = Database::open(file);
    const auto columns = ColumnsBut(db, "Plot", "ID");
    Transaction tx(db);
    db.exec("CREATE TEMP TABLE Picked AS SELECT * FROM Plot; DELETE FROM Plot");
    std::int64_t picked = 0;
    {
        auto q = db.prepare("SELECT count(*) FROM Picked");
        if (q.step()) picked = q.getInt(0);
    }
    if (picked == 0) throw std::runtime_error("the photo series example has no plots");
    auto copy = db.prepare("INSERT INTO Plot (" + Joined(columns) + ") SELECT " + Joined(columns) +
                           " FROM Picked LIMIT 1 OFFSET ?");
    auto number = db.prepare("UPDATE Plot SET PlotNumber = ? WHERE ID = ?");
    for (int p = 1; p <= plots; ++p) {
        copy.bind(1, (p - 1) % picked).run();
        copy.reset();
        number.bindAll(p, db.lastInsertId()).run();
        number.reset();
    }
    db.exec("DROP TABLE Picked");
    tx.commit();
}

// What any program has to do with the same rows: read them all, write one value for each
// plot and tally line, and save the file whole.
double BarePass(const fs::path& inventory, const fs::path& dir) {
    const auto t0 = std::chrono::steady_clock::now();
    const fs::path work = dir / "bare.work", out = dir / "bare.out";
    fs::copy_file(inventory, work, fs::copy_options::overwrite_existing);
    {
        auto db = Database::open(work);
        std::vector<std::int64_t> plotIds, lineIds;
        double sum = 0;
        for (const auto& [table, ids] : {std::pair{"Plot", &plotIds}, std::pair{"Material3Plus", &lineIds}}) {
            auto q = db.prepare(std::string("SELECT * FROM ") + table);
            while (q.step()) {
                ids->push_back(q.getInt("ID"));
                for (int c = 0; c < q.columnCount(); ++c)
                    if (!q.isNull(c)) sum += q.getDouble(c);
            }
        }
        Transaction tx(db);
        auto plot = db.prepare("UPDATE Plot SET TPABrk1 = ? WHERE ID = ?");
        for (auto id : plotIds) {
            plot.bindAll(sum, id).run();
            plot.reset();
        }
        auto line = db.prepare("UPDATE Material3Plus SET TPABkr4 = ? WHERE ID = ?");
        for (auto id : lineIds) {
            line.bindAll(sum, id).run();
            line.reset();
        }
        tx.commit();
    }
    fs::copy_file(work, out, fs::copy_options::overwrite_existing);
    return Seconds(std::chrono::steady_clock::now() - t0);
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
    int exitCode = -1;
};

// The program run as its own process, its output dropped; the time is the whole process's.
Run RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("lost " + args[0]);
    run.seconds = Seconds(std::chrono::steady_clock::now() - t0);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// The command line of one step on FILE, empty when the step does not apply to the kind.
std::vector<std::string> StepCommand(const std::string& step, const std::string& kind, const fs::path& file,
                                     const fs::path& dir) {
    const std::string cli = (kProgramDir / "sorrelby-cli").string();
    const std::string print = (kProgramDir / "sorrelby-print").string();
    const std::string loading = kind == "spi" ? "loading" : "photo";
    if (step == "validate") return {cli, "validate", file.string()};
    if (step == "calc") return {cli, "calc", file.string()};
    if (step == "report") return {cli, "report", file.string(), "--type", loading, "-o", (dir / "out.rtf").string()};
    if (step == "inputs") {
        if (kind != "spi") return {};
        return {cli, "report", file.string(), "--type", "inputs", "-o", (dir / "out.rtf").string()};
    }
    if (step == "export") return {cli, "export", file.string(), "-o", (dir / "export").string()};
    if (!fs::exists(print)) return {};
    if (step == "pdf") return {print, "report", file.string(), "--type", loading, "-o", (dir / "out.pdf").string()};
    if (step == "graphs")
        return {print, "graphs", file.string(), "--type", "loading", "-o", (dir / "out.pdf").string()};
    throw std::runtime_error("unknown step " + step);
}

} // namespace

int main(int argc, char** argv) try {
    std::vector<int> sizes{100, 1000, 10000, 50000};
    std::vector<std::string> kinds{"spi", "sps"};
    std::vector<std::string> steps{"validate", "calc", "report", "inputs", "export", "pdf", "graphs"};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--sizes") {
            sizes.clear();
            for (const auto& s : Split(value)) sizes.push_back(std::stoi(s));
        } else if (option == "--kinds") {
            kinds = Split(value);
        } else if (option == "--steps") {
            steps = Split(value);
        } else {
            std::fprintf(stderr, "usage: %s [--sizes N,...] [--kinds spi,sps] [--steps STEP,...]\n", argv[0]);
            return 2;
        }
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string t = (fs::temp_directory_path() / "sorrelby-wholeprocess-XXXXXX").string();
    if (!::mkdtemp(t.data())) throw std::runtime_error("cannot make a temporary folder");
    const fs::path dir = t;

    std::printf("%-4s %7s %-9s %9s %8s %7s %10s %8s %3s\n", "kind", "plots", "step", "seconds", "bare", "ratio",
                "growth", "peak MB", "rc");
    std::map<std::pair<std::string, std::string>, std::pair<int, double>> before; // (kind, step) -> (plots, s)
    for (const auto& kind : kinds) {
        for (int plots : sizes) {
            const fs::path made = dir / ("made." + kind);
            fs::remove(made);
            if (kind == "spi") MakePlanar(made, plots);
            else MakePhotoSeries(made, plots);
            const double bare = BarePass(made, dir);
            for (const auto& step : steps) {
                const fs::path file = dir / ("run." + kind);
                fs::copy_file(made, file, fs::copy_options::overwrite_existing);
                const auto command = StepCommand(step, kind, file, dir);
                if (command.empty()) continue;
                const Run run = RunProgram(command);
                std::string growth = "-";
                if (auto it = before.find({kind, step}); it != before.end() && it->second.second > 0) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%.1fx/%dx", run.seconds / it->second.second,
                                  plots / std::max(1, it->second.first));
                    growth = text;
                }
                before[{kind, step}] = {plots, run.seconds};
                std::printf("%-4s %7d %-9s %9.3f %8.3f %7.2f %10s %8.1f %3d\n", kind.c_str(), plots, step.c_str(),
                            run.seconds, bare, run.seconds / bare, growth.c_str(), run.peakMb, run.exitCode);
                std::fflush(stdout);
            }
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "wholeprocessbench: %s\n", e.what());
    return 1;
}
