// Table and column names belong to the store: no source file outside src/store names one
// in a string literal, so windows, the session, the calculation and the reports reach
// stored fields only through the store's records and field enums.
#include "TestFolder.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace sorrelby::store;

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The string literals of C++ source text with their line numbers; comments, character
// literals and #include lines are passed over.
std::vector<std::pair<int, std::string>> StringLiterals(const std::string& text) {
    std::vector<std::pair<int, std::string>> out;
    int line = 1;
    const std::size_t n = text.size();
    std::size_t i = 0;
    const auto skipTo = [&](std::size_t end) {
        line += static_cast<int>(
            std::count(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(std::min(end, n)), '\n'));
        i = std::min(end, n);
    };
    while (i < n) {
        const char c = text[i];
        if (text.compare(i, 2, "//") == 0) {
            skipTo(text.find('\n', i));
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = text.find("*/", i + 2);
            skipTo(end == std::string::npos ? n : end + 2);
        } else if (text.compare(i, 8, "#include") == 0) {
            skipTo(text.find('\n', i));
        } else if (c == '\'' && !(i > 0 && isWordChar(text[i - 1]))) { // not a digit separator
            std::size_t j = i + 1;
            while (j < n && text[j] != '\'') j += text[j] == '\\' ? 2 : 1;
            skipTo(j + 1);
        } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
            const std::size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
            const std::size_t end = text.find(close, open);
            out.emplace_back(line, text.substr(open + 1, end - open - 1));
            skipTo(end + close.size());
        } else if (c == '"') {
            std::string literal;
            std::size_t j = i + 1;
            for (; j < n && text[j] != '"'; ++j) {
                if (text[j] == '\\' && j + 1 < n) literal += text[j++];
                literal += text[j];
            }
            out.emplace_back(line, literal);
            skipTo(j + 1);
        } else {
            if (c == '\n') ++line;
            ++i;
        }
    }
    return out;
}

// Finds table and column names in string literals. A literal that is exactly a name is a
// hit; so is a word of a literal that can only be a name (mixed case inside the word, a
// digit or an underscore: "TrnsSlope", "dia1", "Material3Plus", in any letter case) or the
// stem of a numbered name ("TPABrk" + number); in SQL text (SELECT, FROM, ...) every word
// that is a name is one. Plain words that are names ("Plot", "Species", "Notes") are left
// alone in a sentence.
class NameFinder {
public:
    explicit NameFinder(const std::vector<std::string>& names) {
        for (const auto& name : names) {
            exact_.insert(name);
            any_.insert(lower(name));
            if (distinctive(name)) distinctive_.insert(lower(name));
            std::string stem = name;
            while (!stem.empty() && std::isdigit(static_cast<unsigned char>(stem.back()))) stem.pop_back();
            if (stem.size() >= 3 && stem != name) stems_.insert(stem);
        }
        for (const auto& name : names) stems_.erase(name); // "Species" of "Species1" is a plain word
    }

    std::vector<std::string> find(const std::string& literal) const {
        std::vector<std::string> hits;
        if (exact_.count(literal)) hits.push_back(literal);
        const bool sql = isSql(literal);
        for (const std::string& word : words(literal)) {
            if (word == literal && exact_.count(literal)) continue;
            const std::string key = lower(word);
            if (distinctive_.count(key) || stems_.count(word) || (sql && any_.count(key))) hits.push_back(word);
        }
        return hits;
    }

private:
    static bool distinctive(const std::string& name) {
        for (std::size_t i = 0; i < name.size(); ++i) {
            const auto c = static_cast<unsigned char>(name[i]);
            if (std::isdigit(c) || c == '_') return true;
            if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1]))) return true;
        }
        // All lower case and longer than an ordinary word ("tpaneedles").
        return name.size() > 6 && lower(name) == name;
    }
    // The words of a text: runs of letters, digits and underscores that begin with a letter
    // or an underscore ("0to3" is a number, not a word).
    static std::vector<std::string> words(const std::string& s) {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < s.size()) {
            if (!isWordChar(s[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < s.size() && isWordChar(s[j])) ++j;
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) out.push_back(s.substr(i, j - i));
            i = j;
        }
        return out;
    }
    static bool isSql(const std::string& s) {
        for (const std::string& w : words(s))
            for (const char* keyword :
                 {"SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "ALTER", "PRAGMA", "FROM", "WHERE", "JOIN"})
                if (w == keyword) return true;
        return false;
    }

    std::set<std::string> exact_, any_, distinctive_, stems_;
};

std::vector<std::string> SchemaNames() {
    sorrelby::test::TestFolder folder;
    std::vector<std::string> names;
    int file = 0;
    for (auto create : {&createInventorySchema, &createLookupSchema, &createPhotoSchema}) {
        auto db = Database::open(folder / ("schema" + std::to_string(++file) + ".db"), OpenMode::Create);
        create(db);
        for (auto& n : TableAndColumnNames(db)) names.push_back(std::move(n));
    }
    return names;
}

// Literals that equal a name but are texts the user sees (a column heading, a window
// title) or a command's key, by file relative to the source folder. A file mapped to "*"
// is being moved into the store elsewhere.
const std::map<std::string, std::set<std::string>>& Allowed() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"src/app/ui/MainWindow.cpp", {"Notes"}},                                 // the Notes command and its caption
        {"src/app/ui/PlotEditingCommands.cpp", {"Notes"}},                        // the Notes command
        {"src/app/ui/NotesWindow.cpp", {"Notes"}},                                // the window title
        {"src/app/ui/EntryGridColumns.cpp", {"ID", "Plot", "PlotID", "Species"}}, // column headings
        {"src/app/ui/PreferencesWindow.cpp", {"Organization", "Species"}},        // headings
        {"src/app/ui/SiteParametersPanel.cpp", {"Acres", "Organization", "Species"}},                  // captions
        {"src/app/ui/EditNames.cpp", {"Acres", "Notes", "Organization", "Plot", "Species", "Rotten"}}, // edit names
        {"src/albumtool/AlbumToolWindow.cpp", {"Photos"}},                                             // a heading
        {"src/photo/ui/PhotoBrowseWindow.cpp", {"Plot"}},                                              // a heading
        {"src/report/ChartData.cpp", {"Rotten"}},                                                      // a chart label
        {"src/report/PhotoLoadingReport.cpp", {"Plot"}}, // a column heading
    };
    return allowed;
}

TEST(SchemaNames, TheFinderSeesNamesInCodeButNotInCommentsOrSentences) {
    const NameFinder finder({"Plot", "PlotNumber", "TPABrk1", "TPABrk2", "dia1", "Species", "Species1", "tpaneedles"});
    struct Case {
        const char* source;
        std::vector<std::string> hits; // per literal, in order, joined by "|"
    } cases[] = {
        {R"(model->column(QStringLiteral("PlotNumber"));)", {"PlotNumber"}},
        {R"(lower(field) != "plotnumber")", {"plotnumber"}},
        {R"(const std::string f = "TPABrk" + std::to_string(k);)", {"TPABrk"}},
        {R"(db.prepare("SELECT tpaneedles, dia1 FROM Plot WHERE ID = ?");)", {"tpaneedles|dia1|Plot"}},
        {R"(tr("Delete Plot %1"); "Species"; "Species 2")", {"", "Species", ""}},
        {"// \"PlotNumber\" in a comment\n/* \"dia1\" */ 'x'; '\"'; 1'000; #include \"PlotNumber.h\"", {}},
        {"R\"sql(UPDATE Plot SET dia1 = 0)sql\"", {"Plot|dia1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> found;
        for (const auto& [line, literal] : StringLiterals(c.source)) {
            std::string joined;
            for (const auto& h : finder.find(literal)) joined += (joined.empty() ? "" : "|") + h;
            found.push_back(joined);
        }
        EXPECT_EQ(found, c.hits) << c.source;
    }
}

TEST(SchemaNames, NoSourceOutsideTheStoreNamesATableOrColumn) {
    const std::vector<std::string> names = SchemaNames();
    ASSERT_GT(names.size(), 100u);
    const NameFinder finder(names);
    const fs::path root = SORRELBY_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(root / "src" / "store"));
    std::ostringstream found;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path& p = entry.path();
        if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
        const std::string relative = p.lexically_relative(root).generic_string();
        if (relative.rfind("src/store/", 0) == 0) continue;
        ++files;
        const auto allowed = Allowed().find(relative);
        if (allowed != Allowed().end() && allowed->second.count("*")) continue;
        std::ifstream in(p, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (const auto& [line, literal] : StringLiterals(text)) {
            if (allowed != Allowed().end() && allowed->second.count(literal)) continue;
            for (const auto& hit : finder.find(literal))
                found << relative << ":" << line << ": \"" << literal << "\" names " << hit << "\n";
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_EQ(found.str(), "") << "Table and column names belong in src/store; use its records and field enums.";
}

} // namespace
