/*
 * Carries out single data-entry edits on Plot and its Material3Plus tally lines, and reads the
 * species and age class lists from a separate lookup database. AddPlot and DupPlot share
 * insertPlot, which numbers the new plot and creates its kLinesPerPlot lines inside the caller's
 * transaction. DupPlot then copies the remaining Plot columns from the source through a column
 * list built from the table's own column names. ReadPlotBookMark captures the BookUsed and
 * PhotoLabel pair that MarkPlotChangedByHand overwrites, and WritePlotBookMark stores such a pair
 * back.
 */
#include "PlotEditing.h"

#include "TextCase.h"

namespace sorrelby::store {

namespace {

// Adds the plot row and its lines inside the caller's transaction.
std::int64_t insertPlot(Database& work) {
    // Above the highest number, so a plot added after a delete never repeats a number.
    work.exec("INSERT INTO Plot (PlotNumber) SELECT coalesce(max(PlotNumber), 0) + 1 FROM Plot");
    // Taken right after the insert as the new plot's ID, which each tally line stores in PlotID.
    const std::int64_t id = work.lastInsertId();
    auto line = work.prepare("INSERT INTO Material3Plus (PlotID) VALUES (?)");
    // One prepared statement serves all lines: reset after each run lets it run again with the id
    // rebound.
    for (int i = 0; i < kLinesPerPlot; ++i) {
        line.bind(1, id).run();
        line.reset();
    }
    return id;
}

bool plotExists(Database& work, std::int64_t id) {
    auto st = work.prepare("SELECT 1 FROM Plot WHERE ID = ?");
    st.bind(1, id);
    // step() is true only when the plot row exists.
    return st.step();
}

} // namespace

std::vector<SpeciesChoice> SpeciesInUse(Database& lookup) {
    auto st = lookup.prepare("Select * from Species where Use = -1 order by speciestext");
    std::vector<SpeciesChoice> out;
    // The query selects *, so the two columns are found by name rather than position.
    const int code = st.column("SpeciesCode"), text = st.column("SpeciesText");
    while (st.step()) out.push_back({st.getInt(code), st.getText(text)});
    return out;
}

std::vector<AgeClassChoice> AgeClasses(Database& lookup) {
    auto st = lookup.prepare("SELECT AgeClassCode, AgeClassText FROM AgeClass ORDER BY rowid");
    std::vector<AgeClassChoice> out;
    while (st.step()) out.push_back({st.getInt(0), st.getText(1)});
    return out;
}

int PlotCount(Database& work) {
    auto st = work.prepare("SELECT count(*) FROM Plot");
    // count(*) always returns exactly one row, so the result of step() is not checked.
    st.step();
    return static_cast<int>(st.getInt(0));
}

std::int64_t AddPlot(Database& work) {
    Transaction tx(work);
    const std::int64_t id = insertPlot(work);
    tx.commit();
    return id;
}

std::optional<std::int64_t> DupPlot(Database& work, std::int64_t sourceId) {
    Transaction tx(work);
    // Checked inside the transaction and before any insert, so a missing source returns without
    // committing and adds nothing.
    if (!plotExists(work, sourceId)) return std::nullopt;
    const std::int64_t id = insertPlot(work);
    std::string columns;
    for (const auto& name : work.columnNames("Plot")) {
        const std::string l = AsciiLower(name);
        // Compared in lower case so ID and PlotNumber are skipped whatever their stored case; the
        // copy keeps the key and number insertPlot gave it.
        if (l == "id" || l == "plotnumber") continue;
        columns += (columns.empty() ? "" : ", ") + quoteIdentifier(name);
    }
    // When Plot has no columns but ID and PlotNumber there is nothing to copy, and the new plot is
    // still committed.
    if (!columns.empty()) {
        // With columns a and b this becomes UPDATE Plot SET ("a", "b") = (SELECT "a", "b" FROM
        // Plot WHERE ID = ?) WHERE ID = ?; bindAll fills the source ID first, then the new ID.
        auto st = work.prepare("UPDATE Plot SET (" + columns + ") = (SELECT " + columns +
                               " FROM Plot WHERE ID = ?) WHERE ID = ?");
        st.bindAll(sourceId, id).run();
    }
    tx.commit();
    return id;
}

void DeletePlot(Database& work, std::int64_t plotId) {
    Transaction tx(work);
    // Older files have no trigger that takes a plot's lines with it.
    work.prepare("DELETE FROM Material3Plus WHERE PlotID = ?").bind(1, plotId).run();
    // Both deletes share the transaction, so the plot and its lines go together or not at all.
    work.prepare("DELETE FROM Plot WHERE ID = ?").bind(1, plotId).run();
    tx.commit();
}

void ClearMaterialLine(Database& work, std::int64_t lineId) {
    std::string sql = "UPDATE Material3Plus SET SpeciesCode = 0, Species = '     ', Rotten = 0";
    // Appends ", dia1 = 0" through ", dia20 = 0".
    for (int i = 1; i <= kDiametersPerLine; ++i) sql += ", dia" + std::to_string(i) + " = 0";
    work.prepare(sql + " WHERE ID = ?").bind(1, lineId).run();
}

void SetLineSpecies(Database& work, std::int64_t lineId, const SpeciesChoice& species) {
    work.prepare("UPDATE Material3Plus SET Species = ?, SpeciesCode = ? WHERE ID = ?")
        .bindAll(species.text, species.code, lineId)
        .run();
}

void MarkPlotChangedByHand(Database& work, std::int64_t plotId, const std::optional<std::string>& photoLabel) {
    auto st = work.prepare("UPDATE Plot SET BookUsed = 0, PhotoLabel = ? WHERE ID = ?");
    // An empty photoLabel stores NULL.
    if (photoLabel) st.bind(1, *photoLabel);
    else st.bindNull(1);
    st.bind(2, plotId).run();
}

std::optional<PlotBookMark> ReadPlotBookMark(Database& work, std::int64_t plotId) {
    auto st = work.prepare("SELECT BookUsed, PhotoLabel FROM Plot WHERE ID = ?");
    st.bind(1, plotId);
    if (!st.step()) return std::nullopt;
    // getValue keeps each stored value as it is, NULL included, so WritePlotBookMark can put back
    // exactly what was read.
    return PlotBookMark{st.getValue(0), st.getValue(1)};
}

void WritePlotBookMark(Database& work, std::int64_t plotId, const PlotBookMark& mark) {
    work.prepare("UPDATE Plot SET BookUsed = ?, PhotoLabel = ? WHERE ID = ?")
        .bind(1, mark.bookUsed)
        .bind(2, mark.photoLabel)
        .bind(3, plotId)
        .run();
}

std::optional<std::string> PlotPhotoLabel(Database& work, std::int64_t plotId) {
    auto st = work.prepare("SELECT PhotoLabel FROM Plot WHERE ID = ?");
    st.bind(1, plotId);
    // A missing plot and a NULL label both give nothing.
    if (!st.step() || st.isNull(0)) return std::nullopt;
    return st.getText(0);
}

} // namespace sorrelby::store
