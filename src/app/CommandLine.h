#pragma once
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
// The same over words the shell has already split (each argument is one word).
CommandLineWords ParseCommandLine(const std::vector<std::string>& words);

} // namespace sorrelby::app
