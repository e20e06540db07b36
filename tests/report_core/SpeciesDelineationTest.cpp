// The loading report's species delineation as a table of records, without a database.
#include "report/SpeciesDelineation.h"

#include <gtest/gtest.h>

using namespace sorrelby;
using report::DelineateSpecies;

namespace {

store::TallyLine Line(std::int64_t id, std::int64_t plot, const char* species, std::array<store::Number, 4> tpa) {
    store::TallyLine l;
    l.id = id;
    l.plotId = plot;
    l.species = species;
    l.tpa = tpa;
    return l;
}

std::vector<store::PlotRecord> Plots(std::initializer_list<std::int64_t> ids) {
    std::vector<store::PlotRecord> plots;
    for (std::int64_t id : ids) plots.emplace_back().id = id;
    return plots;
}

} // namespace

TEST(SpeciesDelineation, GroupsNamesWithoutRegardToCaseNamedByTheFirstLineMade) {
    // Given by plot, as the store reads them; line 2 was made first.
    const std::vector<store::TallyLine> lines = {
        Line(5, 1, "DOUGLAS-FIR", {0.25, 0.1, 0, 0}),
        Line(9, 1, "Aspen", {0.2, std::nullopt, std::nullopt, std::nullopt}),
        Line(2, 3, "Douglas-fir", {0.5, 0, 0, 0}),
        Line(4, 3, "aspen", {0.125, 0, 0.05, std::nullopt}),
        Line(7, 3, "Zelkova", {1, 1, 1, 1}),
    };
    const auto d = DelineateSpecies(Plots({3, 1}), lines);
    ASSERT_EQ(d.species.size(), 3u);
    // Ordered as the names compare without regard to case: "aspen" before "Douglas-fir".
    EXPECT_EQ(d.species[0].species, "aspen");
    EXPECT_EQ(d.species[0].tpa, (std::array<std::optional<double>, 4>{0.325, 0.0, 0.05, std::nullopt}));
    EXPECT_EQ(d.species[1].species, "Douglas-fir");
    EXPECT_EQ(d.species[1].tpa, (std::array<std::optional<double>, 4>{0.75, 0.1, 0.0, 0.0}));
    EXPECT_EQ(d.species[2].species, "Zelkova");
}

TEST(SpeciesDelineation, LinesOfNoSpeciesOrOfAPlotGoneCountOnlyInTheTotal) {
    const std::vector<store::TallyLine> lines = {
        Line(1, 1, "fir", {1, std::nullopt, 0, 0}), Line(2, 1, "   ", {2, std::nullopt, 0, 0}), // cleared to blanks
        Line(3, 1, "", {4, std::nullopt, 0, 0}),                                                // never given a species
        Line(4, 8, "fir", {8, std::nullopt, 0, 0}),                                             // its plot is gone
    };
    const auto d = DelineateSpecies(Plots({1}), lines);
    ASSERT_EQ(d.species.size(), 1u);
    EXPECT_EQ(d.species[0].tpa[0], 1.0);
    EXPECT_EQ(d.total, (std::array<std::optional<double>, 4>{15.0, std::nullopt, 0.0, 0.0}));

    const auto none = DelineateSpecies(Plots({}), {});
    EXPECT_TRUE(none.species.empty());
    EXPECT_EQ(none.total, (std::array<std::optional<double>, 4>{}));
}
