#include "EntryUiFixture.h"

#include <QTest>
#include <QWidget>
#include <stdexcept>

namespace sorrelby::test {

ExampleInventory::ExampleInventory() {
    const auto r = work.open(home / "PIExample.spi");
    if (!r.ok) throw std::runtime_error("example inventory did not open: " + r.message);
}

std::string ExampleInventory::area(const std::string& field) {
    auto st = db().prepare("SELECT " + store::quoteIdentifier(field) + " FROM InventoryArea");
    if (!st.step() || st.isNull(0)) return {};
    return st.getText(0);
}

long long ExampleInventory::number(const std::string& sql) {
    auto st = db().prepare(sql);
    if (!st.step()) throw std::runtime_error("no row: " + sql);
    return st.getInt(0);
}

void TypeKeys(QWidget* widget, const QString& text) {
    for (QChar c : text) QTest::keyClick(widget, c.toLatin1());
}

} // namespace sorrelby::test
