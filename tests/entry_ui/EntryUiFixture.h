#pragma once
#include "TestFolder.h"
#include "store/Database.h"
#include "store/WorkingCopy.h"

#include <QString>
#include <memory>
#include <string>

class QWidget;

namespace sorrelby::test {

// A program folder of its own with the example planar intercept inventory open in its
// working copy, for tests that drive entry widgets.
struct ExampleInventory {
    TestProgramFolder home;
    store::WorkingCopy work{store::ProgramFiles{home.path()}};

    ExampleInventory();
    store::Database& db() { return work.db(); }
    store::Database lookup() { return store::Database::open(home / "LUInvent.mdb"); }
    // A field of the InventoryArea row as text ("" for no value).
    std::string area(const std::string& field);
    // A whole-number query result.
    long long number(const std::string& sql);
};

// Types text into the focused widget as key presses.
void TypeKeys(QWidget* widget, const QString& text);

} // namespace sorrelby::test
