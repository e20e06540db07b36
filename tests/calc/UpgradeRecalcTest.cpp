// An inventory written by the program of an older structure keeps its results: brought to
// the current structure and calculated again, every stored figure is what it was.
#include "OlderStructure.h"
#include "TestFolder.h"
#include "calc/CalculateInventory.h"
#include "store/CoefficientSets.h"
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

// The lookup database as the program had it before measured secants: the same species
// rows without secants, and no coefficient sets.
fs::path LookupBeforeSecants(const fs::path& folder) {
    const fs::path lookup = folder / "LUInvent-2.3.mdb";
    fs::copy_file(test::BuildProgramFolder() / "LUInvent.mdb", lookup);
    auto db = store::Database::open(lookup);
    db.exec("UPDATE Species SET SecantSizeCls_1 = NULL, SecantSizeCls_2 = NULL, SecantSizeCls_3 = NULL, "
            "SecantSizeCls_4 = NULL; DELETE FROM SetSpecies; DELETE FROM CoefficientSet;");
    return lookup;
}

// A 2.3 inventory of natural fuels, 60 % white fir, with white fir pieces: the species the
// measured secants change. Calculated by the program of its day, brought to the current
// structure and calculated again, every figure is the same to the last bit.
TEST(UpgradeRecalc, SecantSpeciesFileFrom23KeepsEveryFigureExactly) {
    test::TestFolder dir;
    const fs::path file = dir / "fir.spi";
    fs::copy_file(test::BuildProgramFolder() / "PIExample.spi", file);
    const fs::path lookup = test::BuildProgramFolder() / "LUInvent.mdb";
    std::map<std::string, std::map<std::string, store::Value>> before;
    {
        auto db = store::Database::open(file);
        db.exec("UPDATE InventoryArea SET Species1 = 15, Species1Text = 'white fir', SpeciesPercent1 = 60, "
                "AgeClass = 1, AgeClassText = 'Natural fuels (not slash)';"
                "UPDATE Material3Plus SET Species = 'white fir', SpeciesCode = 15 WHERE ID % 2 = 1");
        ASSERT_TRUE(
            calc::CalculateInventory(db, LookupBeforeSecants(dir.path()), store::InventoryKind::PlanarIntercept).ok);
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
        // Inputs once whole numbers are held as numbers with decimals now: the same figure.
        for (const auto& [field, was] : values) {
            if (std::holds_alternative<std::string>(was)) EXPECT_EQ(after.at(field), was) << table << " " << field;
            else EXPECT_EQ(numberOf(after.at(field)), numberOf(was)) << table << " " << field;
        }
    }

    // The measured set is what would have changed them: the fine classes of white fir
    // come out lower.
    const double brown = *std::get_if<double>(&before["InventoryArea"]["1.TPABrk1"]);
    db.prepare("UPDATE InventoryArea SET CoefficientSet = ?").bind(1, store::kMeasuredSecantsSet).run();
    ASSERT_TRUE(calc::CalculateInventory(db, lookup, store::InventoryKind::PlanarIntercept).ok);
    EXPECT_LT(std::get<double>(*db.scalar("SELECT TPABrk1 FROM InventoryArea")), brown * 0.98);
}

} // namespace
