#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace sorrelby::app {

struct CommandLineWords {
    std::string typeWord; // "SPI" / "SPS" as given; empty when absent
    std::string path;     // empty when absent
};

// The first two words of a command line split at blanks and tabs, "?" standing for a blank
// in each; everything from the third word on is ignored.
CommandLineWords ParseCommandLine(const std::string& commandLine);
// The same over words the shell has already split (each argument is one word). A first word
// that is no type word but the path of an inventory file (.spi or .sps, any letter case), as
// a file manager passes a double-clicked file, stands for the type word of its extension and
// itself, taken whole: there "?" is an ordinary file name character. Any other lone first
// word is kept as the path as well, so that what it names can be told.
CommandLineWords ParseCommandLine(const std::vector<std::string>& words);
// The words with a relative path made absolute against `workingFolder`, the folder the
// program was started in: read before the program changes its working folder, so
// "sorrelby plots.spi" opens the file in the folder the user named it from.
CommandLineWords ResolveCommandLinePath(CommandLineWords words, const std::filesystem::path& workingFolder);

// The options every Sorrelby program takes before its own words.
struct ProgramArguments {
    std::string home;               // --home DIR or --home=DIR: the program folder
    bool help = false;              // --help or -h
    bool version = false;           // --version
    std::vector<std::string> words; // everything else, in order
};
ProgramArguments ParseProgramArguments(const std::vector<std::string>& args);

} // namespace sorrelby::app
