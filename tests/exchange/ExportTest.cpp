/*
 * Tests the inventory export: the site and plot tables in US and metric units, the Consume
 * loadings text, the large size classes chosen from the breaks, and the summary table that joins
 * exports of several files. A fixture copies the bundled planar-intercept example into a temporary
 * folder, marks one tally line rotten, runs the calculation and reads the export inputs, so the
 * tests can compare exported cells with stored results. The helpers Rows, Num and Empty turn
 * tables into header-keyed maps and read cells by their variant alternative. They record a gtest
 * failure instead of throwing. Other tests build ExportInputs by hand to pin down empty values,
 * CSV quoting and classes that do not nest.
 */
#include "calc/CalculateInventory.h"
#include "calc/SpeciesCoefficients.h"
#include "exchange/ConsumeLoadings.h"
#include "exchange/InventoryExport.h"
#include "exchange/SummaryTable.h"
#include "photo/CsvTable.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace sorrelby;
using exchange::ExportCell;
using exchange::UnitSystem;
namespace fs = std::filesystem;

namespace {

// The one table of an export by name, its rows as header -> cell.
std::vector<std::map<std::string, ExportCell>> Rows(const exchange::ExportContent& content, const std::string& name) {
    // Only the first table with a matching name is read; any later table of the same name is
    // ignored.
    for (const auto& t : content.tables) {
        if (t.name != name) continue;
        std::vector<std::map<std::string, ExportCell>> rows;
        for (const auto& row : t.rows) {
            // A row whose length differs from the header is reported but still mapped up to the
            // shorter length, so looking up a missing header later throws from at().
            EXPECT_EQ(row.size(), t.header.size()) << name;
            auto& out = rows.emplace_back();
            for (std::size_t i = 0; i < row.size() && i < t.header.size(); ++i) out[t.header[i]] = row[i];
        }
        return rows;
    }
    // ADD_FAILURE is used because FAIL() returns void and cannot appear in a function that returns
    // a value.
    ADD_FAILURE() << "no table " << name;
    return {};
}

double Num(const ExportCell& cell) {
    // Both integer counts and computed doubles count as numbers; a string or empty cell fails and
    // yields 0.
    if (auto* d = std::get_if<double>(&cell)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&cell)) return static_cast<double>(*i);
    ADD_FAILURE() << "not a number";
    return 0;
}

bool Empty(const ExportCell& cell) {
    // An empty cell is a value that was not given, which is distinct from a cell holding 0.
    return std::holds_alternative<std::monostate>(cell);
}

// The planar example calculated, with one tally line holding pieces of 9-20 and over 20 in.
// made rotten, as read for an export.
class CalculatedExample : public ::testing::Test {
protected:
    void SetUp() override {
        // The UPDATE below works on a copy, so the bundled example stays unchanged for other
        // tests.
        fs::copy_file(test::BuildProgramFolder() / "PIExample.spi", file_);
        auto db = store::Database::open(file_);
        // The lowest-ID line with any diameter of 20 or more is made rotten, and the changes count
        // proves exactly one row was hit, so the rotten over-20 class gets a load.
        db.exec("UPDATE Material3Plus SET Rotten = 1 WHERE ID = (SELECT min(ID) FROM Material3Plus WHERE "
                "max(dia1, dia2, dia3, dia4, dia5) >= 20)");
        ASSERT_EQ(db.changes(), 1);
        // The calculation must run before ReadExportInputs so that the results it reads hold the
        // calculated figures.
        const auto outcome = calc::CalculateInventory(db, lookup_, store::InventoryKind::PlanarIntercept);
        ASSERT_TRUE(outcome.ok) << outcome.message;
        in_ = exchange::ReadExportInputs(db, store::InventoryKind::PlanarIntercept, file_.string());
    }
    test::TestFolder folder_;
    // Members initialize in declaration order, so folder_ already exists when file_ is built from
    // it.
    fs::path file_ = folder_ / "inv.spi";
    fs::path lookup_ = test::BuildProgramFolder() / "LUInvent.mdb";
    exchange::ExportInputs in_;
};

} // namespace

TEST_F(CalculatedExample, SiteFiguresCarryTheirUnitsAndConvertByTheExactDefinitions) {
    const auto us = Rows(exchange::MakeExport(in_, UnitSystem::Us), "site");
    const auto metric = Rows(exchange::MakeExport(in_, UnitSystem::Metric), "site");
    ASSERT_EQ(us.size(), 1u);
    ASSERT_EQ(metric.size(), 1u);
    const store::SiteResults& r = in_.results;
    // The US figures are the stored ones, under headers that name their unit.
    EXPECT_NEAR(Num(us[0].at("load_total_t_ac")), *r.plotTotal.mean, 1e-9);
    EXPECT_NEAR(Num(us[0].at("load_total_t_ac_se")), *r.plotTotal.stdErr, 1e-9);
    EXPECT_NEAR(Num(us[0].at("duff_depth_in")), *r.duffDepth.mean, 1e-9);
    // The 12 plots, the 35 ft transect and the 120 acres come from the bundled example file.
    EXPECT_EQ(Num(us[0].at("load_total_n")), 12);
    EXPECT_EQ(Num(us[0].at("transect_3plus_in_ft")), 35);
    EXPECT_EQ(Num(us[0].at("area_ac")), 120);
    EXPECT_EQ(std::get<std::string>(us[0].at("inventory_date")), "2026-08-14");
    EXPECT_EQ(std::get<std::string>(us[0].at("coefficient_set")), in_.site.coefficientSet);
    EXPECT_FALSE(in_.site.coefficientSet.empty());
    // Metric: 1 t/ac = 0.90718474 Mg / 0.40468564224 ha, 1 in. = 2.54 cm, 1 ft = 0.3048 m.
    EXPECT_NEAR(Num(metric[0].at("load_total_Mg_ha")), *r.plotTotal.mean * 2.241702312388912, 1e-8);
    EXPECT_NEAR(Num(metric[0].at("load_total_Mg_ha_sd")), *r.plotTotal.stdDev * 2.241702312388912, 1e-8);
    EXPECT_NEAR(Num(metric[0].at("duff_depth_cm")), *r.duffDepth.mean * 2.54, 1e-9);
    // Worked: 35 ft × 0.3048 = 10.668 m, and 120 ac × 0.40468564224 = 48.5622770688 ha.
    EXPECT_DOUBLE_EQ(Num(metric[0].at("transect_3plus_in_m")), 10.668);
    EXPECT_DOUBLE_EQ(Num(metric[0].at("area_ha")), 48.5622770688);
    // A percent error has no unit to convert.
    EXPECT_EQ(Num(metric[0].at("load_total_pct_err")), Num(us[0].at("load_total_pct_err")));
    // The metric export replaces the US-named headers rather than adding to them.
    EXPECT_EQ(metric[0].count("load_total_t_ac"), 0u);
}

TEST_F(CalculatedExample, ConsumptionSplitAgreesWithTheCalculationsOwnClassesAndPlotRows) {
    const calc::SpeciesCoefficients species =
        calc::LoadSetCoefficients(lookup_, in_.site, store::InventoryKind::PlanarIntercept).species;
    const auto c = exchange::MakeConsumeLoadings(in_, species, true, "1.0", "12/13/2026");
    // Everything up to the first newline is the generator line, and the rest is parsed as CSV.
    const auto table = photo::ParseCsv(c.text.substr(c.text.find('\n') + 1));
    // Lines end in CRLF, so cutting at '\r' gives the first line without its terminator.
    EXPECT_EQ(c.text.substr(0, c.text.find('\r')),
              "GeneratorName=Sorrelby,GeneratorVersion=1.0,DateCreated=12/13/2026");
    ASSERT_EQ(table.rows.size(), 13u); // the site, then the 12 plots
    std::map<std::string, std::size_t> col;
    for (std::size_t i = 0; i < table.header.size(); ++i) col[table.header[i]] = i;
    const auto at = [&](std::size_t row, const std::string& name) {
        // Fields are found by header name; stod throws on a field that is not numeric.
        return std::stod(table.rows[row].fields.at(col.at(name)));
    };
    const store::SiteResults& r = in_.results;
    // The example's breaks are 6, 9, 20: its classes 9-20 and over 20 are the layout's, and
    // its 3-6 and 6-9 make up 3-9; sound and rotten part them as the calculation does.
    EXPECT_NEAR(at(0, "w_sound_3_9_loading") + at(0, "w_rotten_3_9_loading"), *r.classTpa[3].mean + *r.classTpa[4].mean,
                1e-5);
    // The class indices are 3 and 4 for 3-6 and 6-9, 5 for 9-20, 6 for over 20 and 0 for the
    // smallest class.
    EXPECT_NEAR(at(0, "w_sound_9_20_loading") + at(0, "w_rotten_9_20_loading"), *r.classTpa[5].mean, 1e-5);
    EXPECT_NEAR(at(0, "w_sound_gt20_loading") + at(0, "w_rotten_gt20_loading"), *r.classTpa[6].mean, 1e-5);
    EXPECT_NEAR(at(0, "w_rotten_3_9_loading") + at(0, "w_rotten_9_20_loading") + at(0, "w_rotten_gt20_loading"),
                *r.rotten3Plus.mean, 1e-5);
    // This is nonzero only because the fixture made a line with a diameter of at least 20 rotten.
    EXPECT_GT(at(0, "w_rotten_gt20_loading"), 0);
    EXPECT_NEAR(at(0, "w_sound_0_quarter_loading"), *r.classTpa[0].mean, 1e-5);
    EXPECT_NEAR(at(0, "duff_upper_depth"), *r.duffDepth.mean, 1e-5);
    // The site row is the mean of the plot rows.
    for (const char* name : {"w_sound_3_9_loading", "w_sound_9_20_loading", "w_rotten_gt20_loading"}) {
        double sum = 0;
        // Rows 1 to 12 are the plots, and each gets equal weight in the mean.
        for (std::size_t p = 1; p <= 12; ++p) sum += at(p, name);
        EXPECT_NEAR(sum / 12, at(0, name), 1e-5) << name;
    }
    // Litter is listed as not measured, while the rotten 9-20 column, which the planar inventory
    // gives, is not listed.
    EXPECT_NE(std::find(c.notMeasured.begin(), c.notMeasured.end(), "litter_loading"), c.notMeasured.end());
    EXPECT_EQ(std::find(c.notMeasured.begin(), c.notMeasured.end(), "w_rotten_9_20_loading"), c.notMeasured.end());
    // Nothing is unsplit because the example's breaks fall on the layout's class edges.
    EXPECT_TRUE(c.unsplit.empty());
}

TEST(InventoryExport, EmptyValuesStayEmptyPiecesAreListedAndTextIsQuoted) {
    exchange::ExportInputs in;
    in.site.locationName = "Bear \"Creek\", Unit 4";
    in.site.inventoryDate = "8/4/2026";
    store::PlotRecord p1, p2;
    p1.id = 10;
    p1.numberValue = std::int64_t{1};
    // count[0] is set, yet count_025_1in stays empty below, so index 0 feeds a different column.
    p1.count[0].value = 14;
    // Worked: the first three classes give 0.5 + 0 + 1 = 1.5 for load_0_3in; the fourth gives 2,
    // and the three empty ones add nothing to load_3plus_in.
    p1.tpa = {0.5, 0, 1, 2, {}, {}, {}};
    p2.id = 20;
    p2.numberValue = std::int64_t{2};
    p2.slope.value = 30;
    in.plots = {p1, p2};
    store::TallyLine a, b, c;
    a.plotId = 10;
    a.species = "Douglas-fir";
    a.dia[0] = 4;
    a.dia[2] = 12; // the empty cell between is no piece
    b.plotId = 20;
    b.species = "ponderosa pine";
    b.rotten = true;
    b.dia[0] = 25;
    // A zero diameter is no piece either: this line yields only the 25 in. row.
    b.dia[1] = 0;
    c.plotId = 20; // a line of no pieces
    in.lines = {a, b, c};
    // A depth some photos did not give rests on the plots that gave it.
    in.results.plots = 3;
    in.results.duffDepthPlots = 2;
    const auto content = exchange::MakeExport(in, UnitSystem::Us);

    const auto site = Rows(content, "site");
    // duff_depth_n comes from duffDepthPlots, while fuelbed_depth_n takes the full plot count of
    // 3.
    EXPECT_EQ(Num(site[0].at("duff_depth_n")), 2);
    EXPECT_EQ(Num(site[0].at("fuelbed_depth_n")), 3);
    EXPECT_TRUE(Empty(site[0].at("area_ac")));
    EXPECT_TRUE(Empty(site[0].at("load_total_t_ac")));
    // The M/D/Y date is written as year-month-day with zero padding.
    EXPECT_EQ(std::get<std::string>(site[0].at("inventory_date")), "2026-08-04");
    const auto plots = Rows(content, "plots");
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_TRUE(Empty(plots[0].at("slope_pct")));
    EXPECT_EQ(Num(plots[1].at("slope_pct")), 30);
    EXPECT_TRUE(Empty(plots[0].at("count_025_1in")));
    EXPECT_EQ(Num(plots[0].at("load_0_3in_t_ac")), 1.5);
    EXPECT_EQ(Num(plots[0].at("load_3plus_in_t_ac")), 2); // the empty classes add nothing
    EXPECT_TRUE(Empty(plots[1].at("load_total_t_ac")));   // nothing given: empty, not 0

    for (const auto& t : content.tables) {
        if (t.name == "pieces") {
            // Each given diameter becomes one row, matched to its plot number through plotId, with
            // rotten as 0 or 1 and lines counted from 1 within each plot.
            EXPECT_EQ(exchange::CsvText(t), "plot_number,line,species,rotten,diameter_in\r\n"
                                            "1,1,Douglas-fir,0,4\r\n"
                                            "1,1,Douglas-fir,0,12\r\n"
                                            "2,1,ponderosa pine,1,25\r\n");
        }
        if (t.name == "site") {
            // The name contains quotes and a comma, so the field is quoted and each inner quote
            // doubled.
            EXPECT_NE(exchange::CsvText(t).find(",\"Bear \"\"Creek\"\", Unit 4\","), std::string::npos);
        }
    }
    // A table without rows keeps its header.
    in.plots.clear();
    EXPECT_FALSE(Rows(exchange::MakeExport(in, UnitSystem::Us), "plots").size());
    for (const auto& t : exchange::MakeExport(in, UnitSystem::Metric).tables)
        if (t.name == "plots") {
            // The header is kept in the metric export as well.
            EXPECT_EQ(t.header.front(), "plot_number");
        }
}

TEST(InventoryExport, ClassesFollowTheBreaksTheResultsWereCalculatedWith) {
    using store::InventoryKind;
    struct Case {
        InventoryKind kind;
        std::array<store::Number, 3> breaks;
        std::vector<std::string> ids;
    };
    // A default-constructed Number is unset; the cases show it acts like 0 breaks.
    const store::Number none;
    const Case cases[] = {
        {InventoryKind::PlanarIntercept, {0.0, 0.0, 0.0}, {"3_6in", "6_9in", "9_20in", "20plus_in"}},
        {InventoryKind::PlanarIntercept, {6.0, 9.0, 0.0}, {"3_6in", "6_9in", "9plus_in"}},
        {InventoryKind::PlanarIntercept, {none, none, none}, {"3_6in", "6_9in", "9_20in", "20plus_in"}},
        // A planar calculation takes whole inches: 7.5 splits at 8.
        {InventoryKind::PlanarIntercept, {7.5, 12.0, 0.0}, {"3_8in", "8_12in", "12plus_in"}},
        {InventoryKind::PhotoSeries, {0.0, 0.0, 0.0}, {"3plus_in"}},
        {InventoryKind::PhotoSeries, {9.0, 20.0, 0.0}, {"3_9in", "9_20in", "20plus_in"}},
        {InventoryKind::PhotoSeries, {7.5, 12.0, 20.0}, {"3_7p5in", "7p5_12in", "12_20in", "20plus_in"}},
    };
    // Planar breaks of 0 or unset fall back to 6, 9 and 20, and a third break of 0 drops the last
    // class; a photo series with no breaks keeps a single 3+ class and writes 7.5 as 7p5.
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (const auto& k : exchange::LargeClassesOf(c.kind, c.breaks)) ids.push_back(exchange::ClassId(k));
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(ConsumeLoadings, PhotoClassesThatDoNotNestAreNamedAndWrittenWhereMostOfThemLies) {
    exchange::ExportInputs in;
    in.kind = store::InventoryKind::PhotoSeries;
    in.site.locationName = "Ridge";
    in.results.largeBreaks = {7.5, 12.0, 20.0};
    in.results.plots = 1;
    const double loads[] = {0.1, 0.2, 0.3, 1, 2, 4, 8};
    for (std::size_t c = 0; c < 7; ++c) in.results.classTpa[c].mean = loads[c];
    // With empty species coefficients and no rotten split, only the sound columns get loads.
    const auto c = exchange::MakeConsumeLoadings(in, calc::SpeciesCoefficients{}, false, "1.0", "01/02/2027");
    const auto table = photo::ParseCsv(c.text.substr(c.text.find('\n') + 1));
    ASSERT_EQ(table.rows.size(), 1u);
    std::map<std::string, double> v;
    // The first two columns are skipped because they are not loadings; the second holds the
    // location name.
    for (std::size_t i = 2; i < table.header.size(); ++i) v[table.header[i]] = std::stod(table.rows[0].fields[i]);
    EXPECT_EQ(table.rows[0].fields[1], "Ridge");
    EXPECT_EQ(v["w_sound_3_9_loading"], 1);      // 3-7.5 nests in 3-9
    // Worked: 7.5-12 has 1.5 in. below 9 and 3 in. above, so all of its load of 2 goes to 9-20.
    EXPECT_EQ(v["w_sound_9_20_loading"], 2 + 4); // 7.5-12 mostly in 9-20, 12-20 nests
    EXPECT_EQ(v["w_sound_gt20_loading"], 8);
    // Worked: the total is all seven class loads, 15.6.
    EXPECT_EQ(v["Total_available_fuel_loading"], 0.1 + 0.2 + 0.3 + 1 + 2 + 4 + 8);
    ASSERT_EQ(c.unsplit.size(), 1u);
    EXPECT_NE(c.unsplit[0].find("7.5-12 in."), std::string::npos) << c.unsplit[0];
    // A photo series has no rotten split: those columns are listed as not measured.
    EXPECT_NE(std::find(c.notMeasured.begin(), c.notMeasured.end(), "w_rotten_gt20_loading"), c.notMeasured.end());
}

TEST(SummaryTable, EveryColumnMetInOrderWithFailedRowsKeepingTheirPlace) {
    test::TestFolder folder;
    exchange::SummaryTable table(folder / "spool");
    exchange::ExportTable a{
        "site", {"file", "site_name", "load_3_6in_t_ac"}, {{std::string("a.spi"), std::string("A, north"), 1.5}}};
    exchange::ExportTable b{
        "site", {"file", "site_name", "load_3_9in_t_ac"}, {{std::string("b.sps"), {}, std::int64_t{2}}}};
    // The path given to add replaces the table's own file cell, as the expected /x/a.spi shows.
    table.add("/x/a.spi", a);
    table.addFailed("/x/c.spi", "file is not a database");
    table.add("/x/b.sps", b);
    std::ostringstream out;
    table.writeCsv(out);
    // Headers are joined in first-seen order after file and message. A failed row fills only
    // message, and a cell that was not given, such as b's site_name, is written empty.
    EXPECT_EQ(out.str(), "file,message,site_name,load_3_6in_t_ac,load_3_9in_t_ac\r\n"
                         "/x/a.spi,,\"A, north\",1.5,\r\n"
                         "/x/c.spi,file is not a database,,,\r\n"
                         "/x/b.sps,,,,2\r\n");
    // The failed file counts as a row.
    EXPECT_EQ(table.rows(), 3);
}
