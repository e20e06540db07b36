#include "CommandLine.h"

#include <algorithm>

namespace sorrelby::app {

CommandLineWords ParseCommandLine(const std::vector<std::string>& words) {
    auto unmask = [](std::string w) {
        std::replace(w.begin(), w.end(), '?', ' ');
        return w;
    };
    CommandLineWords out;
    if (!words.empty()) out.typeWord = unmask(words[0]);
    if (words.size() > 1) out.path = unmask(words[1]);
    return out;
}

CommandLineWords ParseCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string current;
    for (char c : commandLine) {
        if (c == ' ' || c == '\t') {
            if (!current.empty()) words.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) words.push_back(current);
    return ParseCommandLine(words);
}

} // namespace sorrelby::app
