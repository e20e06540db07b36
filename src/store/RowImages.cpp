/*
 * Snapshots a plot with its tally lines, or a single tally line, as column-name and value lists,
 * and writes them back. SELECT * makes an image hold every column the table has at capture time.
 * RestorePlot puts the plot and each line back in one transaction with INSERT OR REPLACE, so rows
 * with the same key are overwritten rather than duplicated. Lines that did not exist at capture
 * are left in place.
 */
#include "RowImages.h"

namespace sorrelby::store {

namespace {

// Names and values are pushed in the same column order, so Put can pair them by index.
RowImage ImageOf(const Statement& st) {
    RowImage image;
    for (int c = 0; c < st.columnCount(); ++c) {
        image.fields.push_back(st.columnName(c));
        image.values.push_back(st.getValue(c));
    }
    return image;
}

// The field names come from the table itself (a SELECT * of it), never from outside.
void Put(Database& db, const char* table, const RowImage& image) {
    std::string fields, marks;
    for (const std::string& f : image.fields) {
        fields += (fields.empty() ? "" : ", ") + quoteIdentifier(f);
        marks += marks.empty() ? "?" : ", ?";
    }
    // INSERT OR REPLACE replaces any row that clashes on the key or another unique column; bind
    // indexes are 1-based.
    auto st = db.prepare(std::string("INSERT OR REPLACE INTO ") + table + " (" + fields + ") VALUES (" + marks + ")");
    for (std::size_t i = 0; i < image.values.size(); ++i) st.bind(static_cast<int>(i + 1), image.values[i]);
    st.run();
}

} // namespace

std::optional<PlotImage> CapturePlot(Database& db, std::int64_t plotId) {
    auto plot = db.prepare("SELECT * FROM Plot WHERE ID = ?");
    plot.bind(1, plotId);
    if (!plot.step()) return std::nullopt;
    PlotImage image{ImageOf(plot), {}};
    auto lines = db.prepare("SELECT * FROM Material3Plus WHERE PlotID = ? ORDER BY ID");
    lines.bind(1, plotId);
    while (lines.step()) image.lines.push_back(ImageOf(lines));
    return image;
}

std::optional<RowImage> CaptureTallyLine(Database& db, std::int64_t lineId) {
    auto st = db.prepare("SELECT * FROM Material3Plus WHERE ID = ?");
    st.bind(1, lineId);
    if (!st.step()) return std::nullopt;
    return ImageOf(st);
}

void RestorePlot(Database& db, const PlotImage& image) {
    Transaction tx(db);
    Put(db, "Plot", image.plot);
    for (const RowImage& line : image.lines) Put(db, "Material3Plus", line);
    tx.commit();
}

void RestoreTallyLine(Database& db, const RowImage& image) {
    // A single statement, run without its own transaction.
    Put(db, "Material3Plus", image);
}

} // namespace sorrelby::store
