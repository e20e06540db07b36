/*
 * Reads and writes an INI file in which only the [General] section is parsed into a key-value map.
 * Every other line is held as one verbatim block, which is written back after [General]. Each
 * setValue, and each remove that erases a key, rewrites the whole file through a .tmp file and a
 * rename; reload empties the map and parses the file again.
 */
#include "Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string unquote(const std::string& raw) {
    std::string v = trim(raw);
    // Only a value wrapped in quotes is unescaped. A backslash takes the next character literally,
    // so "a\"b" gives a"b, while a backslash just before the closing quote stays as it is.
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return v;
    std::string out;
    for (std::size_t i = 1; i + 1 < v.size(); ++i) {
        if (v[i] == '\\' && i + 2 < v.size()) ++i;
        out += v[i];
    }
    return out;
}

std::string quote(const std::string& v) {
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

fs::path SettingsFilePath() {
    if (const char* p = std::getenv("SORRELBY_SETTINGS"); p && *p) return p;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) return fs::path(x) / "Fenwright.ini";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".config" / "Fenwright.ini";
}

IniSettings::IniSettings(fs::path file) : file_(std::move(file)) {
    load();
}

void IniSettings::reload() {
    general_.clear();
    load();
}

void IniSettings::load() {
    std::ifstream in(file_);
    std::string line;
    bool inGeneral = false;
    std::ostringstream others;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        // Any header ends the current section. A later [General] header resumes adding keys, and a
        // repeated key keeps its last value.
        if (!t.empty() && t.front() == '[') {
            inGeneral = t == "[General]";
            // Lines before the first header also go to the verbatim block, so on the next write
            // they move below [General].
            if (!inGeneral) others << line << '\n';
            continue;
        }
        if (!inGeneral) {
            others << line << '\n';
            continue;
        }
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        general_[trim(t.substr(0, eq))] = unquote(t.substr(eq + 1));
    }
    otherSections_ = others.str();
}

void IniSettings::write() const {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    // The += extends the file name itself, so Fenwright.ini is written as Fenwright.ini.tmp in the
    // same folder and the rename replaces it in one step.
    const fs::path temp = fs::path(file_) += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "[General]\n";
        for (const auto& [k, v] : general_) out << k << '=' << quote(v) << '\n';
        if (!otherSections_.empty()) out << '\n' << otherSections_;
        if (!out) return; // settings are a convenience; a read-only home keeps the old file
    }
    fs::rename(temp, file_, ec);
}

std::string IniSettings::value(const std::string& key, const std::string& defaultValue) const {
    const auto it = general_.find(key);
    return it == general_.end() ? defaultValue : it->second;
}

void IniSettings::setValue(const std::string& key, const std::string& value) {
    general_[key] = value;
    write();
}

void IniSettings::remove(const std::string& key) {
    // erase returns 0 for an absent key, so removing a key that is not there writes nothing.
    if (general_.erase(key)) write();
}

} // namespace sorrelby::app
