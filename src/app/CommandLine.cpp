/*
 * Turns a raw command line or shell-split arguments into a type word and a path, takes the
 * program's own options out first, and makes a relative path absolute against a given folder. The
 * string overload only splits at blanks and tabs and hands its words to the vector overload, which
 * holds all the type word and path rules. ResolveCommandLinePath works on that result and must see
 * the folder the program started in.
 */
#include "CommandLine.h"

#include "store/InventoryKind.h"

#include <algorithm>
#include <cctype>

namespace sorrelby::app {

CommandLineWords ParseCommandLine(const std::vector<std::string>& words) {
    auto unmask = [](std::string w) {
        std::replace(w.begin(), w.end(), '?', ' ');
        return w;
    };
    CommandLineWords out;
    if (words.empty()) return out;
    // A first word that is a type word once unmasked is taken as the type word and is never tried
    // as a file path.
    if (!store::kindFromTypeWord(unmask(words[0]))) {
        if (const auto kind = store::kindFromPath(words[0])) {
            out.typeWord = store::typeWord(*kind);
            // Upper-cased, so the derived type word has one form whatever case store::typeWord
            // returns.
            std::transform(out.typeWord.begin(), out.typeWord.end(), out.typeWord.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            // The path is kept unmasked, because here "?" is an ordinary file name character.
            out.path = words[0];
            return out;
        }
    }
    out.typeWord = unmask(words[0]);
    if (words.size() > 1) out.path = unmask(words[1]);
    // A lone word that is no type word may still name something (a folder, a file of
    // another name): kept as the path too, so that the program can say why it opens nothing.
    else if (!store::kindFromTypeWord(out.typeWord)) out.path = words[0];
    return out;
}

CommandLineWords ParseCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string current;
    for (char c : commandLine) {
        if (c == ' ' || c == '\t') {
            // Runs of blanks or tabs give no empty words. current is cleared after the move
            // because a moved-from string's content is unspecified.
            if (!current.empty()) words.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) words.push_back(current);
    return ParseCommandLine(words);
}

ProgramArguments ParseProgramArguments(const std::vector<std::string>& args) {
    ProgramArguments out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --home takes the next argument only when one follows. A trailing --home falls through
        // every test and is kept as a word.
        if (a == "--home" && i + 1 < args.size()) out.home = args[++i];
        else if (a.rfind("--home=", 0) == 0) out.home = a.substr(7);
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--version") out.version = true;
        else out.words.push_back(a);
    }
    return out;
}

CommandLineWords ResolveCommandLinePath(CommandLineWords words, const std::filesystem::path& workingFolder) {
    if (words.path.empty()) return words;
    const std::filesystem::path path(words.path);
    // lexically_normal folds "." and ".." without touching the disk: "../a.spi" from /x/y becomes
    // /x/a.spi even when that file does not exist.
    if (path.is_relative()) words.path = (workingFolder / path).lexically_normal().string();
    return words;
}

} // namespace sorrelby::app
