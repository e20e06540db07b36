#include "PhotoSeries.h"

#include "CalcStop.h"
#include "FiniteResults.h"
#include "FieldValues.h"
#include "InventorySummary.h"
#include "SpeciesCoefficients.h"

#include <array>
#include <vector>

namespace sorrelby::calc {

namespace {

struct PhotoPlot {
    std::int64_t id = 0;
    std::array<double, 7> tpa{};
    double duff = 0, fuelBed = 0;
};

std::vector<PhotoPlot> ReadPlots(store::Database& work) {
    std::vector<PhotoPlot> plots;
    auto st = work.prepare("SELECT ID, TPABrk1, TPABrk2, TPABrk3, TPABrk4, TPABrk5, TPABrk6, TPABrk7, "
                           "DuffDepthAvg, FuelBedDepthAvg FROM Plot ORDER BY rowid");
    while (st.step()) {
        PhotoPlot p;
        p.id = st.getInt(0);
        for (int c = 0; c < 7; ++c) p.tpa[static_cast<std::size_t>(c)] = NumberOrZero(st, 1 + c);
        p.duff = NumberOrZero(st, 8);
        p.fuelBed = NumberOrZero(st, 9);
        plots.push_back(p);
    }
    return plots;
}

} // namespace

void CalculatePhotoSeries(store::Database& work, const std::filesystem::path& lookupFile) {
    const SpeciesCoefficients species = LoadSpeciesCoefficients(lookupFile, false);

    store::Transaction tx(work);
    std::int64_t siteRow = 0;
    {
        auto st = work.prepare("SELECT rowid FROM InventoryArea ORDER BY rowid LIMIT 1");
        if (!st.step()) throw CalcStop("The inventory has no site row (InventoryArea is empty).");
        siteRow = st.getInt(0);
    }
    const std::vector<PhotoPlot> plots = ReadPlots(work);
    if (plots.empty()) throw CalcStop(kNoPlotsToCalculate);
    const int n = static_cast<int>(plots.size());

    std::array<double, 7> sumTpa{};
    double sumDuff = 0, sumFuelBed = 0, sumTotal = 0;
    {
        auto update = work.prepare("UPDATE Plot SET TotTPA0to3 = ?, TotTPA3Plus = ?, TotTPAPlot = ? WHERE ID = ?");
        for (const PhotoPlot& p : plots) {
            const double tot0to3 = p.tpa[0] + p.tpa[1] + p.tpa[2];
            const double tot3plus = p.tpa[3] + p.tpa[4] + p.tpa[5] + p.tpa[6];
            update.reset();
            update.bind(1, tot0to3).bind(2, tot3plus).bind(3, tot3plus + tot0to3).bind(4, p.id);
            update.run();
            for (std::size_t c = 0; c < 7; ++c) sumTpa[c] += p.tpa[c];
            sumDuff += p.duff;
            sumFuelBed += p.fuelBed;
            sumTotal += tot3plus + tot0to3;
        }
    }

    std::array<double, 7> site{};
    for (std::size_t c = 0; c < 7; ++c) site[c] = sumTpa[c] / n;
    auto st = work.prepare("UPDATE InventoryArea SET TPABrk1 = ?, TPABrk2 = ?, TPABrk3 = ?, TPABrk4 = ?, "
                           "TPABrk5 = ?, TPABrk6 = ?, TPABrk7 = ?, TotTPA0to3 = ?, TotTPA3Plus = ?, "
                           "CFPABrk1 = 0, CFPABrk2 = 0, CFPABrk3 = 0, CFPABrk4 = 0, CFPABrk5 = 0, CFPABrk6 = 0, "
                           "CFPABrk7 = 0, CFPATotal = 0, tpatotal = ?, DuffDepthAvg = ?, FuelBedDepthAvg = ? "
                           "WHERE rowid = ?");
    for (int c = 0; c < 7; ++c) st.bind(1 + c, site[static_cast<std::size_t>(c)]);
    st.bind(8, site[0] + site[1] + site[2]).bind(9, site[3] + site[4] + site[5] + site[6]);
    st.bind(10, sumTotal / n).bind(11, sumDuff / n).bind(12, sumFuelBed / n).bind(13, siteRow);
    st.run();

    SummarizeInventory(work, n, species, store::InventoryKind::PhotoSeries);
    RequireFiniteResults(work);
    tx.commit();
}

} // namespace sorrelby::calc
