#include "PlanarIntercept.h"

#include "CalcStop.h"
#include "FiniteResults.h"
#include "FieldValues.h"
#include "FineCoefficients.h"
#include "InventorySummary.h"
#include "LargeBreakpoints.h"
#include "SpeciesCoefficients.h"

#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace sorrelby::calc {

namespace {

// Site parameters of the run.
struct SiteParameters {
    std::int64_t rowid = 0;
    std::array<double, 4> tranLen{}; // feet: classes 1, 2, 3, then 3 in. and more
    LargeBreakpoints breaks;
    std::int16_t ageClass = 0;
    FineComposition composition;
};

struct PlotInputs {
    std::int64_t id = 0;
    std::string number; // as stored, for messages
    std::int16_t slope = 0;
    std::array<double, 3> fuelBedDepth{};
    std::array<double, 2> duffDepth{};
    std::array<std::int16_t, 3> count{};
    double needles = 0;
};

struct TallyLine {
    std::int64_t id = 0;
    std::string species;
    bool rotten = false;
    std::array<double, 20> dia{}; // inches
};

std::string_view TrimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Tons per acre over cubic feet per acre; no volume without a specific gravity.
std::optional<double> Volume(double tonsPerAcre, double specificGravity) {
    if (specificGravity == 0.0) return std::nullopt;
    return tonsPerAcre * kCubicFeetPerTon / specificGravity;
}

double Per(double value, double feet) { return feet == 0 ? 0.0 : value / feet; }

void BindOptional(store::Statement& st, int index, const std::optional<double>& v) {
    if (v) st.bind(index, *v);
    else st.bindNull(index);
}

SiteParameters ReadSite(store::Database& work) {
    auto st = work.prepare("SELECT rowid, TrnsLen0_25, TrnsLen25_1, TrnsLen1_3, TrnsLen3, LrgeBrk1, LrgeBrk2, "
                           "LrgeBrk3, AgeClass, Species1, Species2, Species3, SpeciesPercent1, SpeciesPercent2, "
                           "SpeciesPercent3 FROM InventoryArea ORDER BY rowid LIMIT 1");
    if (!st.step()) throw CalcStop("The inventory has no site row (InventoryArea is empty).");
    SiteParameters s;
    s.rowid = st.getInt(0);
    for (int i = 0; i < 4; ++i) s.tranLen[static_cast<std::size_t>(i)] = NumberOrZero(st, 1 + i);
    s.breaks = LargeBreakpoints::FromSite(WholeOrZero(st, 5), WholeOrZero(st, 6), WholeOrZero(st, 7));
    s.ageClass = WholeOrZero(st, 8);
    for (int k = 0; k < 3; ++k) {
        s.composition.code[static_cast<std::size_t>(k)] = WholeOrZero(st, 9 + k);
        s.composition.percent[static_cast<std::size_t>(k)] = WholeOrZero(st, 12 + k);
    }
    return s;
}

std::vector<PlotInputs> ReadPlots(store::Database& work) {
    std::vector<PlotInputs> plots;
    auto st = work.prepare("SELECT ID, TrnsSlope, FuelBedDepth1, FuelBedDepth2, FuelBedDepth3, DuffDepth1, "
                           "DuffDepth2, ParticleCount0_25, ParticleCount25_1, ParticleCount1_3, tpaneedles, PlotNumber "
                           "FROM Plot ORDER BY rowid");
    while (st.step()) {
        PlotInputs p;
        p.id = st.getInt(0);
        p.slope = WholeOrZero(st, 1);
        for (int i = 0; i < 3; ++i) p.fuelBedDepth[static_cast<std::size_t>(i)] = NumberOrZero(st, 2 + i);
        for (int i = 0; i < 2; ++i) p.duffDepth[static_cast<std::size_t>(i)] = NumberOrZero(st, 5 + i);
        for (int i = 0; i < 3; ++i) p.count[static_cast<std::size_t>(i)] = WholeOrZero(st, 7 + i);
        p.needles = NumberOrZero(st, 10);
        p.number = st.getText(11);
        plots.push_back(p);
    }
    return plots;
}

std::string NumberedAssignments(const char* stem, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i) out += std::string(out.empty() ? "" : ", ") + stem + std::to_string(i) + " = ?";
    return out;
}

// One run: the prepared statements are made once and reused for every plot and line.
class PlanarRun {
public:
    PlanarRun(store::Database& work, const SpeciesCoefficients& species, const SiteParameters& site,
              const FineCoefficients& fine, const std::array<double, 3>& nonHoriz, int plotCount)
        : species_(species), site_(site), fine_(fine), nonHoriz_(nonHoriz), n_(plotCount),
          selectLines_(work.prepare(LinesSql())),
          updateLine_(work.prepare("UPDATE Material3Plus SET " + NumberedAssignments("TPABkr", 4, 7) + ", " +
                                   NumberedAssignments("CFPABrk", 4, 7) + " WHERE ID = ?")),
          updatePlot_(work.prepare("UPDATE Plot SET " + NumberedAssignments("TPABrk", 1, 7) + ", " +
                                   NumberedAssignments("CFPABrk", 1, 7) +
                                   ", DuffDepthAvg = ?, FuelBedDepthAvg = ?, TotTPA0to3 = ?, TotTPA3Plus = ?, "
                                   "TotTPAPlot = ?, TPA3PlusSound = ?, TPA3PlusRotten = ? WHERE ID = ?")) {}

    void Plot(const PlotInputs& plot);
    void WriteSite(store::Database& work);

private:
    static std::string LinesSql() {
        std::string sql = "SELECT ID, Species, Rotten";
        for (int i = 1; i <= 20; ++i) sql += ", dia" + std::to_string(i);
        return sql + " FROM Material3Plus WHERE PlotID = ? ORDER BY ID";
    }
    const SpeciesRow& LineSpecies(const PlotInputs& plot, const TallyLine& line) const;
    void ReadLines(std::int64_t plotId);

    const SpeciesCoefficients& species_;
    const SiteParameters& site_;
    const FineCoefficients& fine_;
    const std::array<double, 3> nonHoriz_;
    const int n_;
    store::Statement selectLines_, updateLine_, updatePlot_;
    std::vector<TallyLine> lines_; // the current plot's lines, reused from plot to plot

    // Site sums: loadings and volumes of classes 1 to 7, depths, totals.
    std::array<double, 7> sumTpa_{}, sumCfpa_{};
    double sumDuff_ = 0, sumFuelBed_ = 0, sumTotal_ = 0, sumVolume_ = 0;
    double sumSound_ = 0, sumRotten_ = 0; // classes 4 to 7 by the condition of the wood
};

void PlanarRun::ReadLines(std::int64_t plotId) {
    lines_.clear();
    selectLines_.reset();
    selectLines_.bind(1, plotId);
    while (selectLines_.step()) {
        TallyLine& line = lines_.emplace_back();
        line.id = selectLines_.getInt(0);
        line.species = selectLines_.getText(1);
        line.rotten = NumberOrZero(selectLines_, 2) != 0;
        for (int i = 0; i < 20; ++i) line.dia[static_cast<std::size_t>(i)] = NumberOrZero(selectLines_, 3 + i);
    }
}

const SpeciesRow& PlanarRun::LineSpecies(const PlotInputs& plot, const TallyLine& line) const {
    // First row whose name matches without its outer blanks; letter case counts.
    const std::string_view name = TrimBlanks(line.species);
    if (!name.empty())
        for (int r = 1; r <= kSpeciesRows; ++r)
            if (TrimBlanks(species_.row(r).name) == name) return species_.row(r);
    throw CalcStop(InvalidSpeciesText(plot.number, line.species));
}

void PlanarRun::Plot(const PlotInputs& plot) {
    const double slopeCrr = SlopeFactor(plot.slope);
    std::array<double, 7> tpa{}; // classes 1 to 7
    std::array<std::optional<double>, 7> cfpa;

    for (std::size_t c = 0; c < 3; ++c)
        tpa[c] = Per(plot.count[c] * nonHoriz_[c] * fine_.fineDsqSpg[c] * slopeCrr, site_.tranLen[c]);
    for (std::size_t c = 0; c < 3; ++c)
        cfpa[c] = Volume(tpa[c], species_.row(kMixedSpeciesRow).specificGravity[c]);

    // Classes 4 to 7: each line with its own species' specific gravity; the plot's volume
    // is the sum of its lines' volumes.
    std::array<double, 4> plotVolume{};
    double sound = 0, rotten = 0;
    ReadLines(plot.id);
    for (const TallyLine& line : lines_) {
        const int counted = CountedDiameters(line.dia);
        std::array<double, 4> rowTpa{};
        std::array<std::optional<double>, 4> rowCfpa{0.0, 0.0, 0.0, 0.0};
        // An empty line (no species, no pieces) adds nothing and needs no species.
        if (counted > 0 || !TrimBlanks(line.species).empty()) {
            const SpeciesRow& sp = LineSpecies(plot, line);
            // Rotten wood weighs less; a row without a rotten gravity weighs it as sound.
            const double gravity = line.rotten ? sp.rottenGravity.value_or(sp.specificGravity[3]) : sp.specificGravity[3];
            const double secant = LargeWoodSecant(sp, site_.ageClass);
            std::array<double, 4> dsq{};
            // A 0 is a cell left empty, not the end of the line: the pieces after it count.
            for (const auto d : line.dia)
                if (d != 0) dsq[static_cast<std::size_t>(site_.breaks.ClassOf(d) - 4)] += double(d) * d;
            for (std::size_t k = 0; k < 4; ++k) {
                rowTpa[k] = Per(gravity * kLargeWoodConstant * dsq[k] * slopeCrr * secant, site_.tranLen[3]);
                rowCfpa[k] = Volume(rowTpa[k], gravity);
                tpa[3 + k] += rowTpa[k];
                (line.rotten ? rotten : sound) += rowTpa[k];
                plotVolume[k] += rowCfpa[k].value_or(0.0);
            }
        }
        updateLine_.reset();
        for (std::size_t k = 0; k < 4; ++k) {
            updateLine_.bind(static_cast<int>(1 + k), rowTpa[k] / n_);
            BindOptional(updateLine_, static_cast<int>(5 + k),
                         rowCfpa[k] ? std::optional<double>(*rowCfpa[k] / n_) : std::nullopt);
        }
        updateLine_.bind(9, line.id);
        updateLine_.run();
    }
    for (std::size_t k = 0; k < 4; ++k) cfpa[3 + k] = plotVolume[k];

    const double duff = (plot.duffDepth[0] + plot.duffDepth[1]) / 2.0;
    const double fuelBed = (plot.fuelBedDepth[0] + plot.fuelBedDepth[1] + plot.fuelBedDepth[2]) / 3.0;
    const double tot0to3 = tpa[0] + tpa[1] + tpa[2];
    const double tot3plus = tpa[3] + tpa[4] + tpa[5] + tpa[6];

    updatePlot_.reset();
    for (std::size_t c = 0; c < 7; ++c) {
        updatePlot_.bind(static_cast<int>(1 + c), tpa[c]);
        BindOptional(updatePlot_, static_cast<int>(8 + c), cfpa[c]);
    }
    updatePlot_.bind(15, duff).bind(16, fuelBed).bind(17, tot0to3).bind(18, tot3plus).bind(19, tot0to3 + tot3plus);
    updatePlot_.bind(20, sound).bind(21, rotten);
    updatePlot_.bind(22, plot.id);
    updatePlot_.run();

    double volume = 0.0;
    for (std::size_t c = 0; c < 7; ++c) {
        sumTpa_[c] += tpa[c];
        sumCfpa_[c] += cfpa[c].value_or(0.0);
        volume += cfpa[c].value_or(0.0);
    }
    sumDuff_ += duff;
    sumFuelBed_ += fuelBed;
    sumSound_ += sound;
    sumRotten_ += rotten;
    // The plot's own needle field enters the site total as it always has.
    sumTotal_ += tot0to3 + tot3plus + plot.needles;
    sumVolume_ += volume;
}

void PlanarRun::WriteSite(store::Database& work) {
    auto st = work.prepare("UPDATE InventoryArea SET " + NumberedAssignments("TPABrk", 1, 7) + ", " +
                           NumberedAssignments("CFPABrk", 1, 7) +
                           ", DuffDepthAvg = ?, FuelBedDepthAvg = ?, tpatotal = ?, CFPATotal = ?, "
                           "TPA3PlusSound = ?, TPA3PlusRotten = ? WHERE rowid = ?");
    for (std::size_t c = 0; c < 7; ++c) {
        st.bind(static_cast<int>(1 + c), sumTpa_[c] / n_);
        st.bind(static_cast<int>(8 + c), sumCfpa_[c] / n_);
    }
    st.bind(15, sumDuff_ / n_).bind(16, sumFuelBed_ / n_).bind(17, sumTotal_ / n_).bind(18, sumVolume_ / n_);
    st.bind(19, sumSound_ / n_).bind(20, sumRotten_ / n_);
    st.bind(21, site_.rowid);
    st.run();
}

} // namespace

double SlopeFactor(double slopePercent) {
    const double s = slopePercent / 100.0;
    return std::sqrt(1.0 + s * s);
}

void CalculatePlanarIntercept(store::Database& work, const std::filesystem::path& lookupFile) {
    const SpeciesCoefficients species = LoadSpeciesCoefficients(lookupFile, true);
    // Every fine-fuel figure leans on the mixed-species row; without it they would all be 0.
    if (species.filledRows() < kMixedSpeciesRow)
        throw CalcStop("The species table of " + lookupFile.string() + " has " + std::to_string(species.filledRows()) +
                       " rows; the calculation needs at least " + std::to_string(kMixedSpeciesRow) + " (row " +
                       std::to_string(kMixedSpeciesRow) + " holds the mixed species).");

    store::Transaction tx(work);
    const SiteParameters site = ReadSite(work);
    FineCoefficients fine = ComposeFineCoefficients(species, site.ageClass, site.composition);
    std::array<double, 3> nonHoriz = NonHorizontalFactors(site.ageClass, fine.domSpecies, fine.domPercent);
    ApplyMeasuredSecants(species, site.ageClass, site.composition, fine, nonHoriz);

    const std::vector<PlotInputs> plots = ReadPlots(work);
    if (plots.empty()) throw CalcStop(kNoPlotsToCalculate);
    const int n = static_cast<int>(plots.size());

    PlanarRun run(work, species, site, fine, nonHoriz, n);
    for (const PlotInputs& plot : plots) run.Plot(plot);
    run.WriteSite(work);

    SummarizeInventory(work, n, species, store::InventoryKind::PlanarIntercept);
    RequireFiniteResults(work);
    tx.commit();
}

} // namespace sorrelby::calc
