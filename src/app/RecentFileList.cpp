/*
 * Keeps the recent-file list KTRFileList.txt in a program folder, one line per record of three
 * quoted, comma-separated values: type word, path and saved time. Reading and rewriting both go
 * through parse, so a line it rejects is skipped when read and dropped when the list is rewritten.
 * RecordRecentFile writes the whole list to ktrlist.tmp and renames that over the list.
 * NewestRecentFiles orders records by the time text that ShortDateTimeNow produces.
 */
#include "RecentFileList.h"

#include "store/LocalTime.h"
#include "store/TextCase.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

namespace fs = std::filesystem;

namespace sorrelby::app {

namespace {

// Each quote inside the value is doubled, so a"b becomes "a""b", which parse reads back as a"b.
std::string quoted(const std::string& v) {
    std::string out = "\"";
    for (char c : v) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

std::string line(const RecentFileRecord& r) {
    return quoted(r.typeWord) + "," + quoted(r.path) + "," + quoted(r.savedAt);
}

// Three quoted values separated by commas; a doubled quote inside a value is one quote.
bool parse(const std::string& text, RecentFileRecord& r) {
    std::vector<std::string> values;
    std::size_t i = 0;
    // At most three values are read, and anything after the third is ignored. Blanks and commas
    // before a value are skipped, so an empty value only counts when written as a pair of quotes.
    while (i < text.size() && values.size() < 3) {
        while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
        if (i >= text.size()) break;
        std::string v;
        if (text[i] == '"') {
            ++i;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        v += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += text[i++];
            }
        } else {
            while (i < text.size() && text[i] != ',') v += text[i++];
        }
        values.push_back(v);
    }
    // A line with only a type word and a path is accepted with an empty time, which sorts last in
    // NewestRecentFiles.
    if (values.size() < 2) return false;
    r.typeWord = values[0];
    r.path = values[1];
    r.savedAt = values.size() > 2 ? values[2] : "";
    return true;
}

[[noreturn]] void fail(const fs::path& file) {
    // Stream errors need not set errno, so RecordRecentFile clears it first, and a zero here is
    // reported as EIO.
    const int err = errno ? errno : EIO;
    throw RecentFileError(err, file.string() + ": " + std::strerror(err));
}

} // namespace

std::vector<RecentFileRecord> NewestRecentFiles(std::vector<RecentFileRecord> records, std::size_t limit) {
    // "12/31/2026 14:05:09" as a number that sorts by time; -1 when it is not that form.
    auto sortKey = [](const std::string& at) -> long long {
        int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
        if (std::sscanf(at.c_str(), "%d/%d/%d %d:%d:%d", &mo, &d, &y, &h, &mi, &s) != 6) return -1;
        // The year is followed by month, day, hour, minute and second at two decimal digits each,
        // so a larger number is a later time; the -1 of an unreadable time sorts below every real
        // one.
        return ((((y * 100LL + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
    };
    // The sort is descending and stable: newest first, and records with equal keys, including all
    // unreadable ones, keep their list order.
    std::stable_sort(records.begin(), records.end(), [&](const RecentFileRecord& a, const RecentFileRecord& b) {
        return sortKey(a.savedAt) > sortKey(b.savedAt);
    });
    std::vector<RecentFileRecord> out;
    for (auto& r : records) {
        // The limit counts kept records, so skipped repeats do not use it up; a limit of 0 gives
        // an empty result.
        if (out.size() >= limit) break;
        // After the sort, the first record of a path is its newest, so later records with the same
        // path, letter case ignored, are dropped.
        const bool seen = std::any_of(out.begin(), out.end(), [&](const RecentFileRecord& o) {
            return store::AsciiEqualIgnoringCase(o.path, r.path);
        });
        if (!seen) out.push_back(std::move(r));
    }
    return out;
}

std::string ShortDateTimeNow() {
    return store::LocalTimeText(std::time(nullptr), "%m/%d/%Y %H:%M:%S");
}

std::vector<RecentFileRecord> ReadRecentFiles(const fs::path& programFolder) {
    std::vector<RecentFileRecord> out;
    std::ifstream in(programFolder / "KTRFileList.txt");
    std::string text;
    // With no list, the stream is not open, the first getline fails and the result is empty.
    // Stripping the CR accepts the CRLF lines that RecordRecentFile writes.
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        RecentFileRecord r;
        if (parse(text, r)) out.push_back(r);
    }
    return out;
}

void RecordRecentFile(const fs::path& programFolder, const std::string& path, const std::string& typeWord,
                      const std::string& savedAt) {
    const std::string when = savedAt.empty() ? ShortDateTimeNow() : savedAt;
    const fs::path list = programFolder / "KTRFileList.txt";
    const fs::path temp = programFolder / "ktrlist.tmp";
    std::error_code ec;
    errno = 0;
    // Without a list there is nothing to merge, so the one record is written straight to the file.
    if (!fs::exists(list, ec)) {
        std::ofstream out(list, std::ios::binary);
        out << line({typeWord, path, when}) << "\r\n";
        out.close();
        if (!out) fail(list);
        return;
    }
    fs::remove(temp, ec);
    {
        std::ifstream in(list, std::ios::binary);
        if (!in) fail(list);
        std::ofstream out(temp, std::ios::binary);
        if (!out) fail(temp);
        bool matched = false;
        std::string text;
        while (std::getline(in, text)) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            RecentFileRecord r;
            if (!parse(text, r)) continue;
            // Every matching line is rewritten: its stored type word stays, the path takes the
            // caller's spelling and the time becomes when.
            if (store::AsciiEqualIgnoringCase(r.path, path)) {
                r = {r.typeWord, path, when};
                matched = true;
            }
            out << line(r) << "\r\n";
        }
        if (!matched) out << line({typeWord, path, when}) << "\r\n";
        // Closing inside the block flushes and releases both files before the rename; a failed
        // buffered write shows on the stream only after close.
        out.close();
        if (!out) fail(temp);
    }
    // Rename over the list: the old list stays whole until the new one is complete.
    fs::rename(temp, list, ec);
    if (ec) throw RecentFileError(ec.value(), list.string() + ": " + ec.message());
}

} // namespace sorrelby::app
