/*
 * Builds the temporary inventories the benchmarks share. The constructor makes a unique folder and
 * creates big.spi with the inventory schema. Inside one transaction it fills the file either with
 * site and plot results (WriteResults) or with measured inputs (WriteInputs). The destructor
 * deletes the folder. InventoryOf keeps one inventory for each (contents, plots) pair, so every
 * benchmark that asks for the same pair in a run gets the same file, built only once.
 */
#include "BenchInventory.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace sorrelby::bench {

namespace {
// Each plot gets one tally line for each of these names, in this order; WriteInputs indexes
// entries 0 to 3 directly.
const char* const kSpecies[] = {"Douglas-fir", "ponderosa pine", "lodgepole pine", "western larch"};
} // namespace

namespace {

// The UPDATE has no WHERE, so it sets every InventoryArea row the schema left and adds none.
void WriteResults(store::Database& db, int plots) {
    db.exec("UPDATE InventoryArea SET LocationName = 'Bench Unit', TrnsLen0_25 = 6, TrnsLen25_1 = 6, "
            "TrnsLen1_3 = 12, TrnsLen3 = 35, LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, TPABrk1 = 0.2, "
            "TPABrk2 = 0.5, TPABrk3 = 1.25, TPABrk4 = 1.5, TPABrk5 = 0.4, TPABrk6 = 3.5, TPABrk7 = 1, "
            "StdTPABrk1 = 0.1, SerrTPABrk1 = 0.01, PerrTPABrk1 = 5, tpatotal = 9.5, tpaneedles = 0.4, "
            "DuffDepthAvg = 1.2, FuelBedDepthAvg = 4");
    auto plot = db.prepare("INSERT INTO Plot (PlotNumber, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, "
                           "TPABrk7, DuffDepthAvg, FuelBedDepthAvg) VALUES (?, ?, 0.5, 1.25, ?, 0, 3.5, 1, 1.2, 4)");
    auto line = db.prepare("INSERT INTO Material3Plus (PlotID, Species, TPABkr4, TPABkr5, TPABkr6, TPABkr7) "
                           "VALUES (?, ?, 0.001, 0.002, 0.003, 0.004)");
    for (int p = 1; p <= plots; ++p) {
        // The three placeholders are the plot number p % 1000, TPABrk1 0.01 * (p % 50) and TPABrk4
        // 0.1 * (p % 30); for example, p = 57 gives 57, 0.07 and 2.7, and plot numbers repeat
        // after 1,000 plots.
        plot.bindAll(p % 1000, 0.01 * (p % 50), 0.1 * (p % 30)).run();
        plot.reset();
        // Read right after the plot insert and before any line insert, so every tally line's
        // PlotID points at this plot.
        const auto id = db.lastInsertId();
        for (const char* s : kSpecies) {
            line.bindAll(id, s).run();
            line.reset();
        }
    }
}

void WriteInputs(store::Database& db, int plots) {
    db.exec("UPDATE InventoryArea SET TrnsLen0_25 = 6, TrnsLen25_1 = 6, TrnsLen1_3 = 12, TrnsLen3 = 35, "
            "LrgeBrk1 = 6, LrgeBrk2 = 9, LrgeBrk3 = 20, AgeClass = 2, Species1 = 202, SpeciesPercent1 = 60, "
            "Species1DBH = 14, Species2 = 122, SpeciesPercent2 = 30, Species2DBH = 18, "
            "NeedlesRetainedPercent = 60");
    auto plot = db.prepare("INSERT INTO Plot (PlotNumber, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, "
                           "DuffDepth1, DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3) "
                           "VALUES (?, ?, 3, 5, 8, 0.4, 2.1, ?, 15, 9)");
    // Placeholders 1 and 2 are PlotID and Species, SpeciesCode is the literal 0, and placeholders
    // 3 to 22 are dia1 to dia20.
    std::string lineSql = "INSERT INTO Material3Plus (PlotID, Species, SpeciesCode";
    for (int i = 1; i <= 20; ++i) lineSql += ", dia" + std::to_string(i);
    lineSql += ") VALUES (?, ?, 0";
    for (int i = 1; i <= 20; ++i) lineSql += ", ?";
    auto line = db.prepare(lineSql + ")");
    for (int p = 1; p <= plots; ++p) {
        // For p = 75 this binds slope 15 and fine count 45.
        plot.bindAll(p, p % 60, 10 + p % 40).run();
        plot.reset();
        const auto id = db.lastInsertId();
        for (int l = 0; l < 4; ++l) {
            line.bind(1, id).bind(2, kSpecies[l]);
            // Diameters always fall between 3 and 29; for p = 1, l = 0, i = 1 the value is 3 + 6 %
            // 27 = 9.
            for (int i = 1; i <= 20; ++i) line.bind(2 + i, 3 + (p + l * 7 + i * 5) % 27);
            line.run();
            line.reset();
        }
    }
}

} // namespace

BenchInventory::BenchInventory(int plots, BenchContents contents) {
    std::string t = (fs::temp_directory_path() / "sorrelby-benchinventory-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer.
    if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
    dir = t;
    file = dir / "big.spi";
    auto db = store::Database::open(file, store::OpenMode::Create);
    store::createInventorySchema(db);
    store::Transaction tx(db);
    if (contents == BenchContents::Results) WriteResults(db, plots);
    else WriteInputs(db, plots);
    tx.commit();
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
BenchInventory::~BenchInventory() {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BenchInventory& InventoryOf(int plots, BenchContents contents) {
    static std::map<std::pair<BenchContents, int>, std::unique_ptr<BenchInventory>> made;
    auto& slot = made[{contents, plots}];
    // If the constructor throws, the slot stays empty, and a later call tries again.
    if (!slot) slot = std::make_unique<BenchInventory>(plots, contents);
    return *slot;
}

} // namespace sorrelby::bench
