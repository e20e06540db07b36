#pragma once
#include "TestFolder.h"
#include "app/InventorySession.h"
#include "app/Settings.h"
#include "store/Database.h"

#include <QString>
#include <memory>
#include <string>

class QWidget;

namespace sorrelby::test {

// A program folder of its own with an example inventory open in an inventory session (the
// planar intercept one unless told), for tests that drive entry widgets.
struct ExampleInventory {
    TestProgramFolder home;
    app::MemorySettings settings;
    app::InventorySession session;

    explicit ExampleInventory(store::InventoryKind kind = store::InventoryKind::PlanarIntercept);
    store::Database& db() { return session.db(); }
    store::Database lookup() { return store::Database::open(home / "LUInvent.mdb"); }
    // A field of the InventoryArea row as text ("" for no value).
    std::string area(const std::string& field);
    // The whole InventoryArea row as stored: each field's kind of value and text, one "|"
    // after each ("~" for no value).
    std::string siteRow();
    // A whole-number query result.
    long long number(const std::string& sql);
};

// Types text into the focused widget as key presses.
void TypeKeys(QWidget* widget, const QString& text);

} // namespace sorrelby::test
