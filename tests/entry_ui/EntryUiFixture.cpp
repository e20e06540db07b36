/*
 * Opens an example inventory of a given kind in a session rooted in its own test program folder.
 * It then gives helpers that read the InventoryArea row back as text, run whole-number queries
 * against the session's database, and turn a string into key presses.
 */
#include "EntryUiFixture.h"

#include <QTest>
#include <QWidget>
#include <stdexcept>

namespace sorrelby::test {

namespace {

app::ProgramValues ExampleValues(const TestProgramFolder& home, store::InventoryKind kind) {
    app::ProgramValues v;
    v.files = store::ProgramFiles{home.path()};
    // The photo series example (.sps) for PhotoSeries, the planar intercept one (.spi) for any
    // other kind, in both cases inside the folder home.
    v.CurrentFile = home / (kind == store::InventoryKind::PhotoSeries ? "PSExample.sps" : "PIExample.spi");
    v.InventoryKind = kind;
    return v;
}

} // namespace

// Members are built in declaration order (home, settings, session), so home already exists when
// ExampleValues reads its path.
ExampleInventory::ExampleInventory(store::InventoryKind kind) : session(ExampleValues(home, kind), settings) {
    const auto r = session.openInventory();
    // Throwing here fails the test at construction with the session's message, instead of letting
    // later queries run against an inventory that is not open.
    if (!r.ok) throw std::runtime_error("example inventory did not open: " + r.message);
}

std::string ExampleInventory::area(const std::string& field) {
    auto st = db().prepare("SELECT " + store::quoteIdentifier(field) + " FROM InventoryArea");
    // No row and a null field both give "", so an empty text value cannot be told from a missing
    // one.
    if (!st.step() || st.isNull(0)) return {};
    return st.getText(0);
}

std::string ExampleInventory::siteRow() {
    std::string out;
    auto st = db().prepare("SELECT * FROM InventoryArea");
    while (st.step())
        for (int c = 0; c < st.columnCount(); ++c)
            // The kind of value as well: a whole number 9 is not the number 9.0.
            out += std::to_string(st.getValue(c).index()) + ":" + (st.isNull(c) ? "~" : st.getText(c)) + "|";
    return out;
}

long long ExampleInventory::number(const std::string& sql) {
    auto st = db().prepare(sql);
    // Throws with the query text, so a test that expects a row names the query that gave none.
    if (!st.step()) throw std::runtime_error("no row: " + sql);
    return st.getInt(0);
}

void TypeKeys(QWidget* widget, const QString& text) {
    // One key click per character, sent as its Latin-1 code.
    for (QChar c : text) QTest::keyClick(widget, c.toLatin1());
}

} // namespace sorrelby::test
