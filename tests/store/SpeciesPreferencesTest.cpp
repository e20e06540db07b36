/*
 * Tests the species preference functions against the lookup database in a test program folder.
 * UnlockedSpecies returns every species that is not locked, sorted by name without regard to case,
 * each with its in-use flag and source. StoreSpeciesInUse writes the flags back, and SpeciesInUse
 * returns the species data entry offers. The tests change the lookup directly, by locking a row,
 * dropping the Source column or adding a refusing trigger. They then check that reading, storing
 * and reading again agree, and that a failed store leaves no partial change behind.
 */
#include "store/SpeciesPreferences.h"
#include "TestFolder.h"
#include "store/PlotEditing.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sorrelby::store;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts from its own folder. lookup
// is declared after home, which means it is opened only after home has been constructed.
struct SpeciesPreferencesTest : ::testing::Test {
    sorrelby::test::TestProgramFolder home;
    Database lookup = Database::open(home / "LUInvent.mdb");
};

bool listed(const std::vector<SpeciesPreference>& list, const std::string& text) {
    return std::any_of(list.begin(), list.end(), [&](const auto& s) { return s.text == text; });
}

TEST_F(SpeciesPreferencesTest, ListsUnlockedSpeciesByNameWithTheirFlag) {
    // Locking uses -1 as the set value, and a locked species must drop out of the list.
    lookup.exec("UPDATE Species SET lock = -1 WHERE SpeciesText = 'white fir'");
    const auto list = UnlockedSpecies(lookup);
    ASSERT_FALSE(list.empty());
    EXPECT_FALSE(listed(list, "white fir"));
    // The order is checked with a case-insensitive comparison, so "Western" and "western" sort
    // together rather than by ASCII case.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                            [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    }));
    const auto larch = std::find_if(list.begin(), list.end(), [](const auto& s) { return s.text == "western larch"; });
    const auto juniper =
        std::find_if(list.begin(), list.end(), [](const auto& s) { return s.text == "western juniper"; });
    ASSERT_NE(larch, list.end());
    ASSERT_NE(juniper, list.end());
    // As shipped, western larch is in use and western juniper is not. The store test below flips
    // both.
    EXPECT_TRUE(larch->inUse);
    EXPECT_FALSE(juniper->inUse);
}

TEST_F(SpeciesPreferencesTest, EachSpeciesNamesTheSourceOfItsNumbersWhereTheLookupRecordsIt) {
    const auto list = UnlockedSpecies(lookup);
    ASSERT_FALSE(list.empty());
    for (const auto& s : list) EXPECT_FALSE(s.source.empty()) << s.text;
    const auto pine = std::find_if(list.begin(), list.end(), [](const auto& s) { return s.text == "ponderosa pine"; });
    ASSERT_NE(pine, list.end());
    // The source must be copied exactly from the Species.Source column, not rebuilt from anything
    // else.
    EXPECT_EQ(pine->source,
              std::get<std::string>(*lookup.scalar("SELECT Source FROM Species WHERE SpeciesText = 'ponderosa pine'")));

    // A lookup database from before the sources were recorded still lists its species.
    lookup.exec("ALTER TABLE Species DROP COLUMN Source");
    const auto older = UnlockedSpecies(lookup);
    ASSERT_EQ(older.size(), list.size());
    for (const auto& s : older) EXPECT_TRUE(s.source.empty()) << s.text;
}

TEST_F(SpeciesPreferencesTest, StoredFlagsDecideTheSpeciesOfDataEntry) {
    auto list = UnlockedSpecies(lookup);
    for (auto& s : list) {
        if (s.text == "western larch") s.inUse = false;
        if (s.text == "western juniper") s.inUse = true;
    }
    // Only these two flags change, and SpeciesInUse must reflect both while leaving untouched
    // species such as ponderosa pine offered.
    StoreSpeciesInUse(lookup, list);
    const auto inUse = SpeciesInUse(lookup);
    auto offered = [&](const std::string& t) {
        return std::any_of(inUse.begin(), inUse.end(), [&](const auto& s) { return s.text == t; });
    };
    EXPECT_FALSE(offered("western larch"));
    EXPECT_TRUE(offered("western juniper"));
    EXPECT_TRUE(offered("ponderosa pine"));
    // Reading back must give exactly the list that was stored, with order and every field intact.
    EXPECT_EQ(UnlockedSpecies(lookup), list);
}

TEST_F(SpeciesPreferencesTest, LockedSpeciesAreNeverChanged) {
    lookup.exec("UPDATE Species SET lock = -1, Use = 0 WHERE SpeciesText = 'white fir'");
    const auto key =
        std::get<std::int64_t>(*lookup.scalar("SELECT SortOrder FROM Species WHERE SpeciesText = 'white fir'"));
    // The entry is keyed by SortOrder and asks for the species to be in use. Because the row is
    // locked, its stored Use must remain 0.
    StoreSpeciesInUse(lookup, {{key, "white fir", true, ""}});
    EXPECT_EQ(
        std::get<std::int64_t>(*lookup.scalar("SELECT Use FROM Species WHERE SortOrder = " + std::to_string(key))), 0);
}

TEST_F(SpeciesPreferencesTest, AFailedStoreChangesNothing) {
    auto list = UnlockedSpecies(lookup);
    // Every flag is flipped, so the store must update every unlocked row, including western
    // juniper's.
    for (auto& s : list) s.inUse = !s.inUse;
    // The trigger aborts any update that touches western juniper, so the store fails partway
    // through its rows.
    lookup.exec("CREATE TRIGGER NoJuniper BEFORE UPDATE ON Species WHEN new.SpeciesText = 'western juniper' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(StoreSpeciesInUse(lookup, list), DbError);
    for (auto& s : list) s.inUse = !s.inUse;
    // After the flags are flipped back, the stored state must equal the original list, so rows
    // written before the failure must not persist.
    EXPECT_EQ(UnlockedSpecies(lookup), list);
}

} // namespace
