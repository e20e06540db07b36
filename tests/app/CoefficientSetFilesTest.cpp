// The user's own coefficient sets: written out, checked and installed, kept through a new
// edition of the lookup database; and what opening an inventory tells about its set.
#include "app/CoefficientSetFiles.h"
#include "TestFolder.h"
#include "app/InventoryRun.h"
#include "app/InventorySession.h"
#include "app/UserProgramFolder.h"
#include "photo/CsvTable.h"
#include "store/CoefficientSets.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sorrelby;
using namespace sorrelby::app;
using sorrelby::test::ReadFile;
using sorrelby::test::TestFolder;
using sorrelby::test::TestProgramFolder;
using sorrelby::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// The measured set as a file, every row as written.
struct ExportedSet {
    // Each ExportedSet gets its own program folder. The measured secants set is exported from that
    // folder's lookup database to set.csv, and its text is kept for the cases to edit.
    ExportedSet() {
        auto lookup = store::Database::open(home / "LUInvent.mdb");
        app::ExportCoefficientSet(lookup, store::kMeasuredSecantsSet, csv);
        text = ReadFile(csv);
    }
    // The text with the field `column` of the data row for `code` replaced.
    std::string with(std::int64_t code, const std::string& column, const std::string& value) const {
        // Rebuilds the file from the parsed table. The header names are joined as they are, every
        // data field goes through CsvField, and only the field in `column` of rows whose first
        // field is the code's decimal text is replaced. An unknown column leaves col at the header
        // size, so nothing is replaced. For example, with(15, "secant_0-0.24in", "1.11") changes
        // one field of the white fir row.
        const photo::CsvTable t = photo::ParseCsv(text);
        std::size_t col = 0;
        while (col < t.header.size() && t.header[col] != column) ++col;
        std::string out;
        for (std::size_t i = 0; i < t.header.size(); ++i) out += (i ? "," : "") + t.header[i];
        out += "\n";
        for (const auto& r : t.rows) {
            std::string line;
            for (std::size_t i = 0; i < r.fields.size(); ++i) {
                const bool replace = i == col && r.fields[0] == std::to_string(code);
                line += (i ? "," : "") + photo::CsvField(replace ? value : r.fields[i]);
            }
            out += line + "\n";
        }
        return out;
    }
    TestProgramFolder home;
    fs::path csv = home / "set.csv";
    std::string text;
};

// A round trip: the exported file, imported under a new name, must give the same species rows as
// the measured set it came from.
TEST(CoefficientSetFiles, ExportedSetImportsUnderANewNameWithTheSameCoefficients) {
    ExportedSet set;
    // The header line must begin with the species columns followed by the first gravity column.
    EXPECT_EQ(set.text.substr(0, set.text.find('\n')).find("species_code,species_name,sg_0-0.24in"), 0u);
    auto lookup = store::Database::open(set.home / "LUInvent.mdb");
    // The options are the name, the description and whether to replace. The empty description here
    // comes back below as "Imported from set.csv".
    const auto problems = app::ImportCoefficientSet(lookup, set.csv, {"Sierra (ours)", "", false});
    ASSERT_TRUE(problems.empty()) << problems.front();

    // The set is looked up with different letter case, so set names match regardless of case.
    const auto info = store::FindCoefficientSet(lookup, "sierra (OURS)");
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->shipped);
    EXPECT_EQ(info->description, "Imported from set.csv");
    const auto ours = store::ReadSetSpeciesRows(lookup, "Sierra (ours)", store::SpeciesColumns::All);
    const auto theirs = store::ReadSetSpeciesRows(lookup, store::kMeasuredSecantsSet, store::SpeciesColumns::All);
    ASSERT_EQ(ours.size(), theirs.size());
    // The shipped measured set has 26 species rows. The six slots are compared with a relative
    // tolerance of one part in 10^9 to allow for the text round trip, while secants and rotten
    // gravity must match exactly.
    ASSERT_EQ(ours.size(), 26u);
    for (std::size_t r = 0; r < ours.size(); ++r) {
        EXPECT_EQ(ours[r].code.value, theirs[r].code.value);
        for (std::size_t s = 1; s <= 6; ++s)
            EXPECT_NEAR(ours[r].slot[s], theirs[r].slot[s], theirs[r].slot[s] * 1e-9) << r << " slot " << s;
        EXPECT_EQ(ours[r].secant, theirs[r].secant) << r;
        EXPECT_EQ(ours[r].rottenGravity, theirs[r].rottenGravity) << r;
    }

    // The user's set takes the delivered age-class rules.
    EXPECT_EQ(store::ReadSetAgeClassRules(lookup, "Sierra (ours)").size(), 4u);
    EXPECT_EQ(store::ReadSetAgeClassRules(lookup, "Sierra (ours)"),
              store::ReadSetAgeClassRules(lookup, store::kBrownGeneralSet));

    // Installed once more only when replacing is asked for; a shipped set never.
    EXPECT_FALSE(app::ImportCoefficientSet(lookup, set.csv, {"Sierra (ours)", "", false}).empty());
    EXPECT_TRUE(app::ImportCoefficientSet(lookup, set.csv, {"Sierra (ours)", "again", true}).empty());
    EXPECT_FALSE(app::ImportCoefficientSet(lookup, set.csv, {store::kBrownGeneralSet, "", true}).empty());
    EXPECT_THROW(store::RemoveCoefficientSet(lookup, store::kBrownGeneralSet), std::invalid_argument);
    // A user set can be removed, and it is no longer found afterwards.
    store::RemoveCoefficientSet(lookup, "Sierra (ours)");
    EXPECT_FALSE(store::FindCoefficientSet(lookup, "Sierra (ours)"));
}

// Each faulty file is refused before anything is written, naming file, line and column.
TEST(CoefficientSetFiles, FaultyFilesAreRefusedNamingFileLineAndColumn) {
    ExportedSet set;
    // Line 2 is ponderosa pine (code 122, the first row), line 12 white fir (code 15).
    const std::string noHeaderColumn = [&] {
        std::string t = set.text;
        // The header column is renamed from secant_1-2.9in to secant_1-3in; find returns the first
        // occurrence, which lies in the header line.
        const auto at = t.find(",secant_1-2.9in");
        return t.replace(at, std::string(",secant_1-2.9in").size(), ",secant_1-3in");
    }();
    const struct {
        const char* what;
        std::string text;
        const char* expected;
    } cases[] = {
        {"unknown species", set.with(15, "species_code", "9999"),
         "set.csv: line 12, column species_code: unknown species code 9999"},
        {"missing column", noHeaderColumn, "set.csv: line 1, column secant_1-2.9in: the column is missing"},
        {"gravity too low", set.with(122, "sg_0-0.24in", "0.05"),
         "set.csv: line 2, column sg_0-0.24in: specific gravity 0.05 is outside 0.1 to 1.2"},
        {"rotten gravity too high", set.with(15, "sg_3in+_rotten", "1.3"),
         "set.csv: line 12, column sg_3in+_rotten: specific gravity 1.3 is outside 0.1 to 1.2"},
        {"d² of 0", set.with(15, "d2_natural_0.25-0.9in_in2", "0"),
         "set.csv: line 12, column d2_natural_0.25-0.9in_in2: d² 0 must be greater than 0"},
        {"negative d²", set.with(15, "d2_slash_1-2.9in_in2", "-2"),
         "set.csv: line 12, column d2_slash_1-2.9in_in2: d² -2 must be greater than 0"},
        {"secant below 1", set.with(15, "secant_0-0.24in", "0.98"),
         "set.csv: line 12, column secant_0-0.24in: secant 0.98 is outside 1 to 1.5"},
        {"secant above 1.5", set.with(15, "secant_3in+", "1.6"),
         "set.csv: line 12, column secant_3in+: secant 1.6 is outside 1 to 1.5"},
        {"not a number", set.with(15, "sg_1-2.9in", "0,5x"),
         "set.csv: line 12, column sg_1-2.9in: \"0,5x\" is not a number"},
        {"empty gravity", set.with(15, "sg_3in+_sound", ""),
         "set.csv: line 12, column sg_3in+_sound: a value is needed"},
        {"species twice", set.with(15, "species_code", "122"),
         "set.csv: line 12, column species_code: species code 122 is given already on line 2"},
    };
    // The lookup database is reopened for each case, and after a refused import no set named
    // Faulty may exist.
    for (const auto& c : cases) {
        WriteFile(set.csv, c.text);
        auto lookup = store::Database::open(set.home / "LUInvent.mdb");
        const auto problems = app::ImportCoefficientSet(lookup, set.csv, {"Faulty", "", false});
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems.front(), c.expected) << c.what;
        EXPECT_FALSE(store::FindCoefficientSet(lookup, "Faulty")) << c.what;
    }
    // A species left out is named too.
    std::string missing = set.text;
    const auto line12 = [&] {
        std::size_t at = 0;
        for (int i = 0; i < 11; ++i) at = missing.find('\n', at) + 1;
        return at;
    }();
    missing.erase(line12, missing.find('\n', line12) + 1 - line12);
    WriteFile(set.csv, missing);
    auto lookup = store::Database::open(set.home / "LUInvent.mdb");
    const auto problems = app::ImportCoefficientSet(lookup, set.csv, {"Faulty", "", false});
    // Exactly one problem is expected: the absent species, named by code and name, with no line or
    // column.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(), "set.csv: species 15 (white fir) has no row");
}

// A new edition of the lookup database brings its own shipped sets and keeps the user's.
TEST(CoefficientSetFiles, TheUsersSetSurvivesANewLookupEdition) {
    ExportedSet set;
    TestFolder share, user;
    // Stamp 1 marks the shared edition, and the first sync gives the user folder its copy of the
    // lookup database.
    WriteFile(share / kResourcesStampFile, "1\n");
    fs::copy_file(set.home / "LUInvent.mdb", share / "LUInvent.mdb");
    SyncProgramFolder(share.path(), user.path());
    {
        auto lookup = store::Database::open(user / "LUInvent.mdb");
        // The user's set differs from the measured set only in white fir's smallest secant, 1.11,
        // so it can be recognised after the next sync.
        WriteFile(set.csv, set.with(15, "secant_0-0.24in", "1.11"));
        ASSERT_TRUE(app::ImportCoefficientSet(lookup, set.csv, {"Regional", "Our own", false}).empty());
    }
    // The next edition corrects a shipped coefficient.
    WriteFile(share / kResourcesStampFile, "2\n");
    {
        auto lookup = store::Database::open(share / "LUInvent.mdb");
        // The next edition's change is made in the shared copy only, under stamp 2: every set's
        // SpGravitySizeCls_4 for species 15 becomes 0.33 there.
        lookup.exec("UPDATE SetSpecies SET SpGravitySizeCls_4 = 0.33 WHERE SpeciesCode = 15");
    }
    // Only the lookup database is reported as upgraded.
    ASSERT_EQ(SyncProgramFolder(share.path(), user.path()).upgraded, std::vector<fs::path>{"LUInvent.mdb"});
    auto lookup = store::Database::open(user / "LUInvent.mdb");
    const auto info = store::FindCoefficientSet(lookup, "Regional");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->description, "Our own");
    const auto rows = store::ReadSetSpeciesRows(lookup, "Regional", store::SpeciesColumns::All);
    ASSERT_EQ(rows.size(), 26u);
    // Row 10 is the eleventh species, white fir with code 15, and it still holds the user's
    // secant.
    EXPECT_EQ(rows[10].code.value, 15.0);
    EXPECT_EQ(rows[10].secant[0], 1.11);
    EXPECT_EQ(store::ReadSetAgeClassRules(lookup, "Regional").size(), 4u);
    // The measured set in the user's copy now carries the new edition's 0.33, so the shipped sets
    // were renewed while Regional was kept.
    EXPECT_EQ(std::get<double>(*lookup.scalar("SELECT SpGravitySizeCls_4 FROM SetSpecies WHERE SetName = '" +
                                              std::string(store::kMeasuredSecantsSet) + "' AND SpeciesCode = 15")),
              0.33);
}

// Opening tells when the results on file rest on other coefficients than the inventory
// names, before the next calculation replaces them.
TEST(CoefficientSetFiles, OpeningTellsWhenTheResultsRestOnOtherCoefficients) {
    // TestProgramFolder provides the program folder the inventory PIExample.spi is opened from,
    // and the settings live only in memory.
    TestProgramFolder home;
    app::MemorySettings settings;
    app::ProgramValues values;
    values.files.folder = home.path();
    values.CurrentFile = home / "PIExample.spi";
    {
        // In the first session the inventory is opened and calculated, so its results are stored
        // with the measured secants set it names.
        app::InventorySession session(values, settings);
        ASSERT_TRUE(session.openInventory().ok);
        ASSERT_EQ(app::RunInventory(session).stage, app::RunStage::Done);
    }
    {
        // In the second session the status is empty because the results match. Choosing Brown's
        // set marks the results stale without recalculating, and the save stores the new name
        // alongside the old results.
        app::InventorySession session(values, settings);
        EXPECT_EQ(session.openInventory().status, "");
        session.chooseCoefficientSet(store::kBrownGeneralSet);
        EXPECT_TRUE(session.resultsStale());
        ASSERT_TRUE(session.saveInventory().ok);
    }
    app::InventorySession session(values, settings);
    // In the third session opening reports the mismatch, naming both sets, and running again
    // brings the results in line.
    EXPECT_EQ(session.openInventory().status, "The stored results were calculated with \"" +
                                                  std::string(store::kMeasuredSecantsSet) + "\", not with \"" +
                                                  store::kBrownGeneralSet +
                                                  "\" that this inventory names: the next "
                                                  "calculation replaces them.");
    ASSERT_EQ(app::RunInventory(session).stage, app::RunStage::Done);
    // Coefficients of the set changed since (a new edition).
    {
        // A Brown coefficient of the first species by SortOrder is edited in the lookup database,
        // as a new edition would change it.
        auto lookup = store::Database::open(home / "LUInvent.mdb");
        lookup.prepare("UPDATE SetSpecies SET SpGravitySizeCls_1 = 0.5 WHERE SetName = ? AND SortOrder = 1")
            .bind(1, store::kBrownGeneralSet)
            .run();
    }
    // Now the set names match, but the coefficients differ from those the results used, and
    // opening reports that instead.
    app::InventorySession again(values, settings);
    EXPECT_EQ(again.openInventory().status, "The coefficients of \"" + std::string(store::kBrownGeneralSet) +
                                                "\" changed since the stored results were calculated: the next "
                                                "calculation replaces them.");
}

// A new inventory takes the set chosen as the default.
TEST(CoefficientSetFiles, NewInventoriesTakeTheDefaultSet) {
    TestProgramFolder home;
    app::MemorySettings settings;
    app::ProgramValues values;
    values.files.folder = home.path();
    {
        // With no setting stored, a created inventory names kDefaultCoefficientSet.
        app::InventorySession session(values, settings);
        ASSERT_TRUE(session.createInventory().ok);
        EXPECT_EQ(session.coefficientSet(), store::kDefaultCoefficientSet);
    }
    // Once the setting names Brown's set, a new session creates inventories that name it.
    settings.setValue(app::settings::CoefficientSet, store::kBrownGeneralSet);
    app::InventorySession session(values, settings);
    ASSERT_TRUE(session.createInventory().ok);
    EXPECT_EQ(session.coefficientSet(), store::kBrownGeneralSet);
}

} // namespace
