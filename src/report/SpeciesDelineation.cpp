/*
 * Sums the per-line loadings of the large classes 4 to 7 by species for the species delineation.
 * InOrderMade sorts the lines by id, so sums and the choice of each species' display name follow
 * the order the lines were made. Grouping uses a case-blind key in an ordered map, which also sets
 * the output order.
 */
#include "SpeciesDelineation.h"

#include <algorithm>
#include <map>
#include <string_view>

namespace sorrelby::report {

namespace {

// The species field compares ASCII letters without regard to case and other bytes as they
// are; this key orders and groups names the same way.
std::string CaseBlindKey(std::string_view name) {
    std::string key(name);
    // Only the ASCII capitals A to Z are lowered; all other bytes, including UTF-8 bytes, stay as
    // they are.
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

void Add(std::array<std::optional<double>, 4>& sum, const std::array<store::Number, 4>& values) {
    for (std::size_t k = 0; k < 4; ++k)
        if (values[k]) sum[k] = sum[k].value_or(0.0) + *values[k];
}

} // namespace

std::vector<const store::TallyLine*> InOrderMade(const std::vector<store::TallyLine>& lines) {
    // The pointers point into `lines` and are valid only while that vector is unchanged.
    std::vector<const store::TallyLine*> ordered;
    ordered.reserve(lines.size());
    for (const store::TallyLine& l : lines) ordered.push_back(&l);
    std::sort(ordered.begin(), ordered.end(),
              [](const store::TallyLine* a, const store::TallyLine* b) { return a->id < b->id; });
    return ordered;
}

bool NamesSpecies(const store::TallyLine& line) {
    return line.species.find_first_not_of(' ') != std::string::npos;
}

SpeciesDelineation DelineateSpecies(const std::vector<store::PlotRecord>& plots,
                                    const std::vector<store::TallyLine>& lines) {
    std::vector<std::int64_t> plotIds;
    plotIds.reserve(plots.size());
    for (const store::PlotRecord& p : plots) plotIds.push_back(p.id);
    // Sorted so that binary_search can tell whether a line's plot is still in the inventory.
    std::sort(plotIds.begin(), plotIds.end());

    SpeciesDelineation out;
    std::map<std::string, SpeciesLoading> bySpecies;
    for (const store::TallyLine* line : InOrderMade(lines)) {
        // The total is added before the species and plot filter, so it also counts lines that have
        // no species and lines whose plot is gone.
        Add(out.total, line->tpa);
        if (!NamesSpecies(*line) || !std::binary_search(plotIds.begin(), plotIds.end(), line->plotId)) continue;
        auto [it, first] = bySpecies.try_emplace(CaseBlindKey(line->species));
        // Only the first line of a key sets the name: with "DF" made before "df", the species is
        // shown as "DF".
        if (first) it->second.species = line->species;
        Add(it->second.tpa, line->tpa);
    }
    out.species.reserve(bySpecies.size());
    for (auto& entry : bySpecies) out.species.push_back(std::move(entry.second));
    return out;
}

} // namespace sorrelby::report
