#include "BenchInventory.h"

#include "store/Database.h"
#include "store/Schema.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace sorrelby::bench {

namespace {
const char* const kSpecies[] = {"Douglas-fir", "ponderosa pine", "lodgepole pine", "western larch"};
} // namespace

BenchInventory::BenchInventory(int plots) {
    std::string t = (fs::temp_directory_path() / "sorrelby-benchinventory-XXXXXX").string();
    if (!::mkdtemp(t.data())) throw std::runtime_error("mkdtemp failed");
    dir = t;
    file = dir / "big.spi";
    auto db = store::Database::open(file, store::OpenMode::Create);
    store::createInventorySchema(db);
    store::Transaction tx(db);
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
        plot.bindAll(p % 1000, 0.01 * (p % 50), 0.1 * (p % 30)).run();
        plot.reset();
        const auto id = db.lastInsertId();
        for (const char* s : kSpecies) {
            line.bindAll(id, s).run();
            line.reset();
        }
    }
    tx.commit();
}

BenchInventory::~BenchInventory() {
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BenchInventory& InventoryOf(int plots) {
    static std::map<int, std::unique_ptr<BenchInventory>> made;
    auto& slot = made[plots];
    if (!slot) slot = std::make_unique<BenchInventory>(plots);
    return *slot;
}

} // namespace sorrelby::bench
