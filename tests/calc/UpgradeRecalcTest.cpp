// An inventory written by the program of an older structure keeps its results: brought to
// the current structure and calculated again, every stored figure is what it was.
#include "OlderStructure.h"
#include "TestFolder.h"
#include "calc/CalculateInventory.h"
#include "store/StructureUpgrade.h"

#include <gtest/gtest.h>

#include <map>

using namespace sorrelby;
namespace fs = std::filesystem;

namespace {

// Every value of a table by key and column name.
std::map<std::string, store::Value> tableValues(store::Database& db, const std::string& table) {
    std::map<std::string, store::Value> out;
    auto st = db.prepare("SELECT rowid, * FROM " + table + " ORDER BY rowid");
    while (st.step())
        for (int c = 1; c < st.columnCount(); ++c)
            out[std::to_string(st.getInt(0)) + "." + st.columnName(c)] = st.getValue(c);
    return out;
}

double numberOf(const store::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return -1e300; // empty or text: equal only to itself
}

TEST(UpgradeRecalc, OlderExampleCalculatesAsBeforeAndItsLargeWoodIsAllSound) {
    test::TestFolder dir;
    const fs::path file = dir / "old.spi";
    fs::copy_file(test::BuildProgramFolder() / "PIExample.spi", file);
    const fs::path lookup = test::BuildProgramFolder() / "LUInvent.mdb";
    std::map<std::string, std::map<std::string, store::Value>> before;
    {
        auto db = store::Database::open(file);
        ASSERT_TRUE(calc::CalculateInventory(db, lookup, store::InventoryKind::PlanarIntercept).ok);
        test::MakeOlderStructure(db, "2.3");
        for (const char* t : {"InventoryArea", "Plot", "Material3Plus"}) before[t] = tableValues(db, t);
    }
    ASSERT_EQ(store::CheckStructure(file).outcome, store::StructureCheck::Older);

    auto db = store::Database::open(file);
    ASSERT_TRUE(store::UpgradeStructure(db));
    const auto outcome = calc::CalculateInventory(db, lookup, store::InventoryKind::PlanarIntercept);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    for (const auto& [table, values] : before) {
        const auto after = tableValues(db, table);
        for (const auto& [field, was] : values) {
            ASSERT_TRUE(after.count(field)) << table << " " << field;
            if (std::holds_alternative<std::string>(was)) EXPECT_EQ(after.at(field), was) << table << " " << field;
            else EXPECT_NEAR(numberOf(after.at(field)), numberOf(was), 1e-9) << table << " " << field;
        }
    }
    EXPECT_EQ(std::get<std::int64_t>(*db.scalar("SELECT count(*) FROM Material3Plus WHERE Rotten <> 0")), 0);
}

} // namespace
