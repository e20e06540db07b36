#include "ReportSiteValues.h"

#include "ReportFields.h"

#include <cctype>
#include <ctime>

namespace sorrelby::report {

namespace {

// A field's text as a bound text box shows it.
std::string shown(const store::Statement& st, const char* field) {
    const store::Value v = st.getValue(field);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    if (const auto* x = std::get_if<double>(&v)) return GeneralNumberText(*x);
    return {};
}

bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

} // namespace

std::string DisplayDate(const std::string& stored) {
    auto digits = [&](std::size_t from, std::size_t count) {
        if (from + count > stored.size()) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(stored[i]))) return false;
        return true;
    };
    const bool iso = digits(0, 4) && stored.size() >= 10 && stored[4] == '-' && digits(5, 2) &&
                     stored[7] == '-' && digits(8, 2) && (stored.size() == 10 || stored[10] == ' ' || stored[10] == 'T');
    if (!iso) return stored;
    return stored.substr(5, 2) + "/" + stored.substr(8, 2) + "/" + stored.substr(0, 4);
}

ReportSiteValues ReadReportSiteValues(store::Database& db) {
    ReportSiteValues v;
    auto st = db.prepare("SELECT * FROM InventoryArea");
    if (!st.step()) return v;
    v.siteName = shown(st, "LocationName");
    v.organization = shown(st, "Organization");
    v.acres = shown(st, "Acres");
    v.takenBy = shown(st, "InventoryBy");
    v.dateTaken = DisplayDate(shown(st, "InventoryDate"));
    v.ageClass = shown(st, "AgeClassText");
    v.foliageRetainedPercent = shown(st, "NeedlesRetainedPercent");
    static const char* const kTransect[] = {"TrnsLen0_25", "TrnsLen25_1", "TrnsLen1_3", "TrnsLen3"};
    for (int i = 0; i < 4; ++i) v.transectLength[i] = shown(st, kTransect[i]);
    for (int i = 0; i < 3; ++i) {
        const std::string k = std::to_string(i + 1);
        v.classBreak[i] = shown(st, ("LrgeBrk" + k).c_str());
        // The species list is bound to the code and shows the chosen species' text; a
        // cleared species has no code (and blanks as its text) and shows an empty list.
        const auto code = NumberOf(st.getValue(("Species" + k).c_str()));
        const std::string text = shown(st, ("Species" + k + "Text").c_str());
        v.species[i] = code && *code > 0 && !blank(text) ? text : std::string();
        v.speciesPercent[i] = shown(st, ("SpeciesPercent" + k).c_str());
        v.speciesDbh[i] = shown(st, ("Species" + k + "DBH").c_str());
    }
    return v;
}

std::string ProducedAtNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M", &local);
    return text;
}

} // namespace sorrelby::report
