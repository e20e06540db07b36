// sorrelby-cli: the inventory operations without windows.
#include "CliCommand.h"

#include "store/PrivateFolder.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sorrelby::cli {

// The table is a function-local static, built on its first call. Registrars in other files can
// therefore add to it during static initialisation, in any order.
std::vector<CommandEntry>& commandTable() {
    static std::vector<CommandEntry> table;
    return table;
}

// Entries keep their registration order, which usage() lists. When two entries share a name, main
// runs the first one.
CommandRegistrar::CommandRegistrar(const char* name, const char* usage, CommandFn fn) {
    commandTable().push_back({name, usage, std::move(fn)});
}

bool ParsedArgs::has(const std::string& name) const {
    for (const auto& [k, v] : options)
        if (k == name) return true;
    return false;
}

std::string ParsedArgs::get(const std::string& name, const std::string& def) const {
    for (const auto& [k, v] : options)
        if (k == name) return v;
    return def;
}

// "--name=value" always carries its value. A bare "--name" takes the next word only when name is
// in valued, else an empty value as a flag. Example: with valued {"kind"}, the words a.spi --kind
// sps --json give positional a.spi and the options kind=sps and json="".
ParsedArgs parseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valued) {
    ParsedArgs p;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The size test keeps a bare "--" as a positional word.
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string name = a.substr(2), value;
            if (auto eq = name.find('='); eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
                // This std::invalid_argument reaches main, which prints it followed by the usage.
                if (i + 1 >= args.size()) throw std::invalid_argument("--" + name + " needs a value");
                value = args[++i];
            }
            p.options.emplace_back(name, value);
        } else if (a == "-o" && i + 1 < args.size()) {
            p.options.emplace_back("o", args[++i]);
        } else {
            p.positional.push_back(a);
        }
    }
    return p;
}

} // namespace sorrelby::cli

namespace {

int usage(std::ostream& os) {
    os << "usage: sorrelby-cli [--home DIR] COMMAND ...\n";
    for (const auto& c : sorrelby::cli::commandTable()) os << "  sorrelby-cli " << c.usage << "\n";
    return sorrelby::cli::kUsage;
}

fs::path executableFolder(const char* argv0) {
    std::error_code ec;
    // The link names the running executable. When it cannot be read, argv0 is made absolute
    // against the current folder.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0);
    return self.parent_path();
}

} // namespace

int main(int argc, char** argv) {
    using namespace sorrelby;
    std::vector<std::string> rest;
    std::string home;
    // --home is taken before or after the command word, and the last one wins. It is removed from
    // rest, so no command sees it.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--home" && i + 1 < argc) home = argv[++i];
        else if (a.rfind("--home=", 0) == 0) home = a.substr(7);
        else rest.push_back(a);
    }
    // Without a command the usage goes to stderr and the exit status is kUsage.
    if (rest.empty()) return usage(std::cerr);
    if (rest[0] == "--help" || rest[0] == "-h") {
        usage(std::cout);
        return cli::kDone;
    }
    if (rest[0] == "--version") {
        std::cout << "sorrelby-cli " SORRELBY_VERSION "\n";
        return cli::kDone;
    }
    const std::string command = rest[0];
    rest.erase(rest.begin());
    for (auto& c : cli::commandTable()) {
        if (c.name != command) continue;
        try {
            app::IniSettings settings;
            // A working copy of this run's own, so a run beside the open window program never
            // touches that program's W_O_R_K.MDB; without one nothing is done.
            const store::PrivateFolder scratch("sorrelby-cli");
            cli::CliContext ctx{store::ProgramFiles{app::ResolveProgramFolder(executableFolder(argv[0]), home),
                                                    scratch.path() / "W_O_R_K.MDB"},
                                scratch.path(),
                                settings,
                                rest,
                                std::cout,
                                std::cerr};
            return c.fn(ctx);
        } catch (const std::invalid_argument& e) {
            std::cerr << "sorrelby-cli " << command << ": " << e.what() << "\n";
            return usage(std::cerr);
        } catch (const std::exception& e) {
            std::cerr << "sorrelby-cli " << command << ": " << e.what() << "\n";
            return cli::kFileUnusable;
        }
    }
    // Reached only when no registered name matches the command word.
    std::cerr << "sorrelby-cli: unknown command " << command << "\n";
    return usage(std::cerr);
}
