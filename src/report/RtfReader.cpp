/*
 * Parses rich text in one pass into an RtfDocument. Parser walks the bytes with a stack of
 * GroupState, copying the top on '{' and popping on '}'. It dispatches control words and symbols,
 * and routes each character by the group's destination: the body, a font-table entry, a colour
 * entry, or discard. Body characters are merged into runs of equal formatting in the current
 * paragraph, which \par, \page and the end of input push into the document. The free functions
 * then read plain text and a page count from it, look up fonts and drop a trailing blank page.
 */
#include "RtfReader.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace sorrelby::report {

namespace {

// Windows-1252 characters 0x80 to 0x9F (\ansi documents); 0 where the code page has none.
constexpr char32_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t FromCp1252(unsigned char byte) {
    // Only 0x80 to 0x9F go through the table, with unassigned codes becoming U+FFFD; every other
    // byte keeps its value, as in Latin-1.
    if (byte >= 0x80 && byte < 0xA0) {
        char32_t c = kCp1252High[byte - 0x80];
        return c ? c : U'\uFFFD';
    }
    return byte;
}

// Example: U+00E9 is below 0x800, so it becomes C3 A9 (0xC0|3, 0x80|0x29).
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Where the text of the current group goes.
enum class Destination { Body, FontTable, ColorTable, Skip };

struct GroupState {
    bool bold = false;
    bool underline = false;
    // Half-points; 24 is also what \plain and a bare \fs restore.
    int size = 24;
    int font = 0;
    int unicodeSkip = 1; // \ucN: fallback characters after each \uN
    Destination dest = Destination::Body;
};

// Groups whose contents are not document text.
bool IsSkippedDestination(std::string_view word) {
    static const char* const kSkipped[] = {"stylesheet",   "info",      "pict",     "header",    "headerl",
                                           "headerr",      "headerf",   "footer",   "footerl",   "footerr",
                                           "footerf",      "footnote",  "object",   "themedata", "colorschememapping",
                                           "latentstyles", "datastore", "xmlnstbl", "listtable", "listoverridetable",
                                           "rsidtbl",      "generator", "filetbl",  "revtbl",    "pntext",
                                           "pntxta",       "pntxtb",    "fldinst",  "shppict"};
    // A match counts only when the word opens its group; controlWord checks this.
    for (const char* s : kSkipped)
        if (word == s) return true;
    return false;
}

class Parser {
public:
    explicit Parser(std::string_view in) : in_(in) {}

    RtfDocument run() {
        // The input must start with exactly "{\rtf"; any leading byte makes it fail, and the only
        // other error is the file open in ReadRtfFile.
        if (in_.substr(0, 5) != "{\\rtf") throw RtfError("not a rich-text document");
        while (pos_ < in_.size()) {
            char c = in_[pos_];
            if (c == '{') {
                ++pos_;
                openGroup();
            } else if (c == '}') {
                ++pos_;
                closeGroup();
            } else if (c == '\\') {
                ++pos_;
                controlSequence();
            } else {
                ++pos_;
                // Raw line ends, form feeds and NULs carry no text, so the writer's form feeds
                // vanish and pages come only from \page.
                if (c == '\r' || c == '\n' || c == '\f' || c == '\0') continue;
                if (c == '\t') {
                    character(U'\t');
                    continue;
                }
                character(FromCp1252(static_cast<unsigned char>(c)));
            }
        }
        finishDocument();
        // Unbalanced groups are not reported; whatever is still open at the end is simply left.
        return std::move(doc_);
    }

private:
    GroupState& state() { return stack_.back(); }

    void openGroup() {
        stack_.push_back(stack_.back());
        pendingSkip_ = 0;
        ignorableNext_ = false;
        groupStart_ = true;
    }

    void closeGroup() {
        // A font entry missing its ';' is committed when its group closes.
        if (state().dest == Destination::FontTable) finishFont();
        pendingSkip_ = 0;
        // Surplus '}' never pop the root, so the stack is never empty and state() stays valid.
        if (stack_.size() > 1) stack_.pop_back();
        groupStart_ = false;
    }

    void controlSequence() {
        // A backslash as the last byte is ignored.
        if (pos_ >= in_.size()) return;
        char c = in_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            controlSymbol(c);
            // "{\*\word" marks a destination to skip when unknown: the word still opens the group.
            if (c != '*') groupStart_ = false;
            return;
        }
        size_t start = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
        std::string_view word = in_.substr(start, pos_ - start);
        std::optional<int> param;
        if (pos_ < in_.size() && (in_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(in_[pos_])))) {
            bool negative = in_[pos_] == '-';
            if (negative) ++pos_;
            long value = 0;
            while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
                // Digits are always consumed, but the value stops growing once it reaches
                // 100000000, so the int cannot overflow: ten nines yield 999999999.
                if (value < 100000000) value = value * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            param = static_cast<int>(negative ? -value : value);
        }
        // One space ends a control word and belongs to it.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        // The flag is read before being cleared, so only the first word after '{' (or after "{\*")
        // counts as first.
        bool first = groupStart_;
        groupStart_ = false;
        controlWord(word, param, first);
    }

    void controlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}': character(static_cast<unsigned char>(c)); break;
        case '~': character(U'\u00A0'); break;
        case '_': character(U'\u2011'); break;
        case '-': // optional hyphen: nothing to show
            break;
        case '*': ignorableNext_ = true; break;
        case '\'': hexEscape(); break;
        case '\r':
        case '\n': // a backslash before a line end is a paragraph end
            paragraphEnd();
            break;
        case '\t': character(U'\t'); break;
        default: break;
        }
    }

    void hexEscape() {
        auto hex = [](char h) -> int {
            if (h >= '0' && h <= '9') return h - '0';
            if (h >= 'a' && h <= 'f') return h - 'a' + 10;
            if (h >= 'A' && h <= 'F') return h - 'A' + 10;
            return -1;
        };
        if (pos_ + 2 > in_.size()) {
            pos_ = in_.size();
            return;
        }
        int hi = hex(in_[pos_]), lo = hex(in_[pos_ + 1]);
        pos_ += 2;
        // Both characters are consumed even when not hex, and then nothing is emitted.
        if (hi < 0 || lo < 0) return;
        character(FromCp1252(static_cast<unsigned char>(hi * 16 + lo)));
    }

    void controlWord(std::string_view w, std::optional<int> p, bool firstInGroup) {
        GroupState& s = state();
        // After "{\*" any first word, known or not, sends the whole group to Skip, and nested
        // groups inherit Skip by copy. Any other word clears the marker.
        if (firstInGroup && ignorableNext_) {
            ignorableNext_ = false;
            s.dest = Destination::Skip;
            return;
        }
        ignorableNext_ = false;
        if (firstInGroup && IsSkippedDestination(w)) {
            s.dest = Destination::Skip;
            return;
        }
        // The font and colour tables are recognised wherever they appear, not only at the start of
        // a group.
        if (w == "fonttbl") {
            s.dest = Destination::FontTable;
            return;
        }
        if (w == "colortbl") {
            s.dest = Destination::ColorTable;
            colorOpen_ = RtfColor{};
            return;
        }
        if (s.dest == Destination::Skip) return;
        if (s.dest == Destination::FontTable) {
            fontTableWord(w, p);
            return;
        }
        if (s.dest == Destination::ColorTable) {
            // A colour word without a parameter sets its component to 0.
            int v = p.value_or(0);
            if (w == "red") colorOpen_.red = v;
            else if (w == "green") colorOpen_.green = v;
            else if (w == "blue") colorOpen_.blue = v;
            return;
        }
        // A missing parameter or a nonzero one means on: "\b" and "\b1" set bold, "\b0" clears it.
        bool on = !p || *p != 0;
        if (w == "par") paragraphEnd();
        else if (w == "page") pageBreak();
        else if (w == "line") character(U'\n');
        else if (w == "tab") character(U'\t');
        else if (w == "b") s.bold = on;
        else if (w == "ul" || w == "ulth" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" ||
                 w == "ulwave" || w == "ulthd" || w == "ulhair")
            s.underline = on;
        else if (w == "ulnone") s.underline = false;
        else if (w == "fs") s.size = p.value_or(24);
        else if (w == "f") s.font = p.value_or(doc_.defaultFont);
        else if (w == "plain") {
            s.bold = false;
            s.underline = false;
            s.size = 24;
            s.font = doc_.defaultFont;
        } else if (w == "deff") {
            doc_.defaultFont = p.value_or(0);
            // Groups already open also take the new default, so text after \deff uses it without
            // an \f.
            for (GroupState& g : stack_) g.font = doc_.defaultFont;
        } else if (w == "deftab") doc_.defaultTabTwips = p;
        else if (w == "margl") doc_.marginLeftTwips = p;
        else if (w == "margr") doc_.marginRightTwips = p;
        else if (w == "margt") doc_.marginTopTwips = p;
        else if (w == "margb") doc_.marginBottomTwips = p;
        else if (w == "uc") s.unicodeSkip = std::max(0, p.value_or(1));
        else if (w == "u") unicodeChar(p.value_or(0));
        else if (w == "emdash") character(U'\u2014');
        else if (w == "endash") character(U'\u2013');
        else if (w == "lquote") character(U'\u2018');
        else if (w == "rquote") character(U'\u2019');
        else if (w == "ldblquote") character(U'\u201C');
        else if (w == "rdblquote") character(U'\u201D');
        else if (w == "bullet") character(U'\u2022');
        else if (w == "emspace" || w == "enspace" || w == "qmspace") character(U' ');
        else if (w == "sect") paragraphEnd();
    }

    void fontTableWord(std::string_view w, std::optional<int> p) {
        if (w == "f") {
            finishFont();
            fontOpen_ = RtfFont{};
            // Each \fN inside the table commits the previous entry and opens the next.
            fontOpen_->index = p.value_or(0);
        } else if (fontOpen_ && w.size() > 1 && w[0] == 'f' &&
                   (w == "fnil" || w == "froman" || w == "fswiss" || w == "fmodern" || w == "fscript" ||
                    w == "fdecor" || w == "ftech" || w == "fbidi")) {
            fontOpen_->family = std::string(w.substr(1));
        }
    }

    void finishFont() {
        if (!fontOpen_) return;
        std::string name = fontOpen_->name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        fontOpen_->name = name;
        doc_.fonts.push_back(*fontOpen_);
        fontOpen_.reset();
    }

    void unicodeChar(int value) {
        char32_t unit = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
        int skip = state().unicodeSkip;
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            if (highSurrogate_) character(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
        } else {
            character(unit);
        }
        pendingSkip_ = skip;
    }

    void character(char32_t c) {
        // A raw byte, an \'hh escape or a control symbol each count as one skipped character.
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        GroupState& s = state();
        switch (s.dest) {
        case Destination::Skip: return;
        case Destination::FontTable:
            // Text before an entry's \fN has no open entry and is dropped.
            if (c == U';') finishFont();
            else if (fontOpen_) AppendUtf8(fontOpen_->name, c);
            return;
        case Destination::ColorTable:
            // Each ';' pushes the colour built so far, so a leading ';' yields an entry with all
            // components 0.
            if (c == U';') {
                doc_.colors.push_back(colorOpen_);
                colorOpen_ = RtfColor{};
            }
            return;
        case Destination::Body: break;
        }
        RtfRun format{{}, s.bold, s.underline, s.size, s.font};
        auto& runs = current_.runs;
        // A new run starts whenever bold, underline, size or font differs from the last run.
        if (runs.empty() || !runs.back().sameFormat(format)) runs.push_back(format);
        AppendUtf8(runs.back().text, c);
    }

    void paragraphEnd() {
        // A \par inside a table or a skipped group ends no paragraph.
        if (state().dest != Destination::Body) return;
        pendingSkip_ = 0;
        // The paragraph mark takes the size and font in effect at the \par, not those of its text.
        current_.markSizeHalfPoints = state().size;
        current_.markFont = state().font;
        doc_.paragraphs.push_back(std::move(current_));
        current_ = RtfParagraph{};
    }

    // A page break ends the paragraph it stands in; what follows starts the next page.
    void pageBreak() {
        if (state().dest != Destination::Body) return;
        // A break in an empty paragraph pushes nothing, so consecutive \page controls set the same
        // flag once.
        if (!current_.runs.empty()) paragraphEnd();
        current_.pageBreakBefore = true;
    }

    void finishDocument() {
        finishFont();
        // A last paragraph with no \par is kept only if it has text or carries a page break.
        if (!current_.runs.empty() || current_.pageBreakBefore) {
            current_.markSizeHalfPoints = state().size;
            current_.markFont = state().font;
            doc_.paragraphs.push_back(std::move(current_));
        }
    }

    std::string_view in_;
    size_t pos_ = 0;
    std::vector<GroupState> stack_{GroupState{}};
    RtfDocument doc_;
    RtfParagraph current_;
    std::optional<RtfFont> fontOpen_;
    RtfColor colorOpen_;
    int pendingSkip_ = 0;
    char32_t highSurrogate_ = 0;
    bool ignorableNext_ = false;
    bool groupStart_ = false;
};

} // namespace

std::string RtfParagraph::text() const {
    std::string t;
    for (const RtfRun& r : runs) t += r.text;
    return t;
}

bool RtfParagraph::isBlank() const {
    for (const RtfRun& r : runs)
        for (char c : r.text)
            if (c != ' ') return false;
    return true;
}

const RtfFont* RtfDocument::font(int index) const {
    for (const RtfFont& f : fonts)
        if (f.index == index) return &f;
    // With duplicate indices the first entry wins.
    return nullptr;
}

std::string RtfDocument::plainText() const {
    std::string out;
    for (const RtfParagraph& p : paragraphs) {
        // A flagged paragraph is preceded by a form feed, and every paragraph ends with '\n'.
        if (p.pageBreakBefore) out += '\f';
        out += p.text();
        out += '\n';
    }
    return out;
}

int RtfDocument::pageCount() const {
    // One page plus one per flagged paragraph, so an empty document counts as one page.
    int pages = 1;
    for (const RtfParagraph& p : paragraphs)
        if (p.pageBreakBefore) ++pages;
    return pages;
}

RtfDocument ReadRtf(std::string_view rtf) {
    return Parser(rtf).run();
}

RtfDocument ReadRtfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw RtfError("Cannot read " + file.string());
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return ReadRtf(content);
    } catch (const RtfError&) {
        throw RtfError(file.string() + " is not a rich-text document");
    }
}

void DropTrailingBlankPage(RtfDocument& doc) {
    auto& ps = doc.paragraphs;
    size_t i = ps.size();
    while (i > 0 && ps[i - 1].isBlank() && !ps[i - 1].pageBreakBefore) --i;
    if (i > 0 && ps[i - 1].isBlank() && ps[i - 1].pageBreakBefore) --i;
    ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(i), ps.end());
}

} // namespace sorrelby::report
