/*
 * Maps the plot entry grid onto the Plot table. kPlotFields pairs each PlotField with its stored
 * column name and kind, and a static_assert ties that table to the enum, so a grid position equals
 * the enum's value. PlotRows builds its SELECTs from that list, and setField goes through
 * gridrows::storeField, which refuses the key and out-of-range positions and requires exactly one
 * changed row. ParseFieldText turns typed text into the Value a field of a given kind stores.
 */
#include "PlotRows.h"

#include "GridRowAccess.h"

#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <sqlite3.h>

namespace sorrelby::store {

// Only spaces and tabs count as blank. Numeric text is trimmed, so " 3 " reads as 3, but "12x"
// gives nothing. For a yes/no field "5" gives -1 and "0" gives 0.
std::optional<Value> ParseFieldText(FieldKind kind, const std::string& text) {
    const auto b = text.find_first_not_of(" \t");
    // An all-blank text stays as typed in a Text field, for example "  ". An empty text, or blank
    // text in a numeric field, becomes Value{}.
    if (b == std::string::npos) return kind == FieldKind::Text && !text.empty() ? Value{text} : Value{};
    if (kind == FieldKind::Text) return Value{text};
    const std::string t = text.substr(b, text.find_last_not_of(" \t") - b + 1);
    const char* begin = t.c_str();
    char* end = nullptr;
    // Cleared first so that ERANGE below can come only from this conversion.
    errno = 0;
    if (kind == FieldKind::Whole || kind == FieldKind::YesNo) {
        const long long v = std::strtoll(begin, &end, 10);
        if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
        if (kind == FieldKind::YesNo) return Value{std::int64_t{v == 0 ? 0 : -1}};
        return Value{static_cast<std::int64_t>(v)};
    }
    // Decimal: plain notation only, so "inf", "nan" and hexadecimal are not numbers here.
    if (t.find_first_not_of("0123456789.-+") != std::string::npos) return std::nullopt;
    const double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE) return std::nullopt;
    return Value{v};
}

namespace gridrows {

// Column 0 is ID because kPlotFields starts with it, and readRow takes the row key from there.
std::string selectList(const std::vector<FieldInfo>& fields) {
    std::string out;
    for (const auto& f : fields) {
        if (!out.empty()) out += ", ";
        out += quoteIdentifier(f.name);
    }
    return out;
}

GridRow readRow(const Statement& st, std::size_t fieldCount) {
    GridRow row;
    row.id = st.getInt(0);
    row.values.reserve(fieldCount);
    // The key is also stored as values[0], so positions in values match positions in the field
    // list.
    for (std::size_t i = 0; i < fieldCount; ++i) row.values.push_back(st.getValue(static_cast<int>(i)));
    return row;
}

void storeField(Database& db, const char* table, const std::vector<FieldInfo>& fields, int firstEditable,
                std::int64_t id, int field, const Value& value) {
    // PlotRows passes PlotNumber's position, 1, as firstEditable, so only the key at 0 is refused.
    if (field < firstEditable || field >= static_cast<int>(fields.size()))
        throw DbError(SQLITE_MISUSE, std::string("The field cannot be changed in ") + table + ".");
    auto st = db.prepare("UPDATE " + quoteIdentifier(table) + " SET " + quoteIdentifier(fields[field].name) +
                         " = ? WHERE ID = ?");
    st.bind(1, value).bind(2, id).run();
    // This runs without its own transaction; a count other than 1 means no row had that ID.
    if (db.changes() != 1) throw DbError(SQLITE_NOTFOUND, std::string("The row is no longer in ") + table + ".");
}

} // namespace gridrows

namespace {

struct PlotFieldEntry {
    PlotField field;
    FieldInfo info;
};

// Entries must follow the PlotField order, because a field's position here is its enum value.
constexpr PlotFieldEntry kPlotFields[] = {
    {PlotField::ID, {"ID", FieldKind::Whole}},
    {PlotField::PlotNumber, {"PlotNumber", FieldKind::Whole}},
    {PlotField::TrnsSlope, {"TrnsSlope", FieldKind::Whole}},
    {PlotField::FuelBedDepth1, {"FuelBedDepth1", FieldKind::Decimal}},
    {PlotField::FuelBedDepth2, {"FuelBedDepth2", FieldKind::Decimal}},
    {PlotField::FuelBedDepth3, {"FuelBedDepth3", FieldKind::Decimal}},
    {PlotField::DuffDepth1, {"DuffDepth1", FieldKind::Decimal}},
    {PlotField::DuffDepth2, {"DuffDepth2", FieldKind::Decimal}},
    {PlotField::ParticleCount0_25, {"ParticleCount0_25", FieldKind::Whole}},
    {PlotField::ParticleCount25_1, {"ParticleCount25_1", FieldKind::Whole}},
    {PlotField::ParticleCount1_3, {"ParticleCount1_3", FieldKind::Whole}},
    {PlotField::PhotoLabel, {"PhotoLabel", FieldKind::Text}},
    {PlotField::BookLabel, {"BookLabel", FieldKind::Text}},
    {PlotField::TPABrk1, {"TPABrk1", FieldKind::Decimal}},
    {PlotField::TPABrk2, {"TPABrk2", FieldKind::Decimal}},
    {PlotField::TPABrk3, {"TPABrk3", FieldKind::Decimal}},
    {PlotField::TPABrk4, {"TPABrk4", FieldKind::Decimal}},
    {PlotField::TPABrk5, {"TPABrk5", FieldKind::Decimal}},
    {PlotField::TPABrk6, {"TPABrk6", FieldKind::Decimal}},
    {PlotField::TPABrk7, {"TPABrk7", FieldKind::Decimal}},
    {PlotField::DuffDepthAvg, {"DuffDepthAvg", FieldKind::Decimal}},
    {PlotField::FuelBedDepthAvg, {"FuelBedDepthAvg", FieldKind::Decimal}},
};
static_assert(static_cast<int>(std::size(kPlotFields)) == kPlotFieldCount && gridrows::InEnumOrder(kPlotFields),
              "every PlotField once, in its order");

} // namespace

const std::vector<FieldInfo>& PlotRows::fields() {
    static const std::vector<FieldInfo> list = gridrows::Infos(kPlotFields);
    return list;
}

std::vector<GridRow> PlotRows::readAll() {
    std::vector<GridRow> rows;
    // SQLite sorts NULL plot numbers first in ascending order, which positionOf reproduces.
    auto st = db_.prepare("SELECT " + gridrows::selectList(fields()) + " FROM Plot ORDER BY PlotNumber, ID");
    while (st.step()) rows.push_back(gridrows::readRow(st, fields().size()));
    return rows;
}

std::optional<std::int64_t> PlotRows::positionOf(std::int64_t id) {
    // The same order as readAll(): plot number (empty ones first), then key. No row when
    // there is no such plot.
    auto st = db_.prepare("SELECT (SELECT count(*) FROM Plot AS p WHERE p.PlotNumber < q.PlotNumber OR "
                          "(p.PlotNumber IS q.PlotNumber AND p.ID < q.ID) OR "
                          "(p.PlotNumber IS NULL AND q.PlotNumber IS NOT NULL)) FROM Plot AS q WHERE q.ID = ?");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    // Plots (ID 5, number NULL), (ID 2, number 1) and (ID 3, number 1) are read in the order 5, 2,
    // 3. For ID 3 the count is 2: ID 5 counts through the NULL test and ID 2 through the
    // equal-number test.
    return st.getInt(0);
}

std::optional<GridRow> PlotRows::read(std::int64_t id) {
    auto st = db_.prepare("SELECT " + gridrows::selectList(fields()) + " FROM Plot WHERE ID = ?");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    return gridrows::readRow(st, fields().size());
}

std::int64_t PlotRows::count() {
    // An absent result counts as 0.
    return std::get<std::int64_t>(db_.scalar("SELECT count(*) FROM Plot").value_or(Value{std::int64_t{0}}));
}

void PlotRows::setField(std::int64_t id, PlotField field, const Value& value) {
    gridrows::storeField(db_, "Plot", fields(), FieldPosition(PlotField::PlotNumber), id, FieldPosition(field), value);
}

} // namespace sorrelby::store
