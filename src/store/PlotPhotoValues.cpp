/*
 * Reads and writes a plot's photo-derived values as one SELECT or one UPDATE over a fixed column
 * list, and trims labels to their field sizes. fields() sets the order: seven loadings, two depth
 * averages, BookLabel and PhotoLabel, then book and photo pairs for classes 1 to 7 and for duff
 * and fuelbed. ReadPlotPhotoValues and WritePlotPhotoValues walk the PlotPhotoValues members in
 * that same order, so the list and both walks must change together. NULL and an empty optional map
 * to each other in both directions.
 */
#include "PlotPhotoValues.h"

#include <vector>

namespace sorrelby::store {

namespace {

// The fields in the order read and written.
const std::vector<std::string>& fields() {
    // Built once, on first use: 7 + 4 + 14 + 4 = 29 names, matching the 7 loadings, 2 depths, 2
    // labels and 9 pairs of sources.
    static const std::vector<std::string> f = [] {
        std::vector<std::string> v;
        for (int c = 1; c <= 7; ++c) v.push_back("TPABrk" + std::to_string(c));
        v.insert(v.end(), {"DuffDepthAvg", "FuelBedDepthAvg", "BookLabel", "PhotoLabel"});
        for (int c = 1; c <= 7; ++c) {
            v.push_back("TPA" + std::to_string(c) + "BookLabel");
            v.push_back("TPA" + std::to_string(c) + "PhotoLabel");
        }
        v.insert(v.end(), {"DuffAvgBookLabel", "DuffAvgPhotoLabel", "FuelBedBookLabel", "FuelBedPhotoLabel"});
        return v;
    }();
    return f;
}

std::optional<double> number(const Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.getDouble(col);
}

std::optional<std::string> text(const Statement& st, int col) {
    if (st.isNull(col)) return std::nullopt;
    return st.getText(col);
}

void bindNumber(Statement& st, int index, const std::optional<double>& v) {
    if (v) st.bind(index, *v);
    else st.bindNull(index);
}

void bindText(Statement& st, int index, const std::optional<std::string>& v, std::size_t size) {
    if (v) st.bind(index, FitToField(*v, size));
    else st.bindNull(index);
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx); for example "é" is 2 bytes
// but counts as 1.
std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

// For "abcdef" with size 4: 6 code points exceed 4, the loop keeps 3 and stops at i = 3, giving
// "abc" plus the ellipsis, 4 code points in all. Cuts fall only before lead bytes, so no
// multi-byte character is split.
std::string FitToField(const std::string& text, std::size_t size) {
    if (codePoints(text) <= size) return text;
    // Without this guard, size - 1 below would wrap around.
    if (size == 0) return {};
    // Keep size - 1 code points, then the ellipsis.
    std::size_t kept = 0, i = 0;
    for (; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (kept == size - 1) break;
            ++kept;
        }
    }
    return text.substr(0, i) + "\xE2\x80\xA6";
}

std::optional<PlotPhotoValues> ReadPlotPhotoValues(Database& work, std::int64_t plotId) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < fields().size(); ++i) sql += (i ? ", " : "") + fields()[i];
    auto st = work.prepare(sql + " FROM Plot WHERE ID = ?");
    st.bind(1, plotId);
    if (!st.step()) return std::nullopt;
    PlotPhotoValues v;
    int c = 0;
    // c runs 0-based through the columns in fields() order.
    for (auto& t : v.tonsPerAcre) t = number(st, c++);
    v.duffDepthAvgInches = number(st, c++);
    v.fuelBedDepthAvgInches = number(st, c++);
    v.bookLabel = text(st, c++);
    v.photoLabel = text(st, c++);
    for (auto& s : v.sources) {
        s.book = text(st, c++);
        s.photo = text(st, c++);
    }
    return v;
}

void WritePlotPhotoValues(Database& work, std::int64_t plotId, const PlotPhotoValues& v) {
    std::string sql = "UPDATE Plot SET ";
    for (std::size_t i = 0; i < fields().size(); ++i) sql += (i ? ", " : "") + fields()[i] + " = ?";
    auto st = work.prepare(sql + " WHERE ID = ?");
    // Bind indexes are 1-based; after the 29 fields c is 30, the index of the ID placeholder.
    int c = 1;
    for (const auto& t : v.tonsPerAcre) bindNumber(st, c++, t);
    bindNumber(st, c++, v.duffDepthAvgInches);
    bindNumber(st, c++, v.fuelBedDepthAvgInches);
    // Book labels are trimmed to 40 characters and photo labels to 50.
    bindText(st, c++, v.bookLabel, kPlotBookLabelSize);
    bindText(st, c++, v.photoLabel, kPlotPhotoLabelSize);
    for (const auto& s : v.sources) {
        bindText(st, c++, s.book, kPlotBookLabelSize);
        bindText(st, c++, s.photo, kPlotPhotoLabelSize);
    }
    st.bind(c, plotId);
    st.run();
}

std::string PlotNumberText(Database& work, std::int64_t plotId) {
    auto st = work.prepare("SELECT PlotNumber FROM Plot WHERE ID = ?");
    st.bind(1, plotId);
    // A missing plot and a NULL plot number both give an empty string.
    if (!st.step() || st.isNull(0)) return {};
    return st.getText(0);
}

PhotoSeriesSite ReadPhotoSeriesSite(Database& work) {
    // Only the first site row by rowid is read; with no row, or with NULL fields, the strings stay
    // empty.
    auto st = work.prepare("SELECT InventoryType, BookLabel FROM InventoryArea ORDER BY rowid LIMIT 1");
    PhotoSeriesSite site;
    if (!st.step()) return site;
    if (!st.isNull(0)) site.inventoryType = st.getText(0);
    if (!st.isNull(1)) site.bookLabel = st.getText(1);
    return site;
}

} // namespace sorrelby::store
