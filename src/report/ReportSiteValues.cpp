#include "ReportSiteValues.h"

#include "ReportFields.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace sorrelby::report {

namespace {

// A number as a bound text box shows it; nothing stored shows an empty box.
std::string shown(const store::Number& v) {
    return v ? GeneralNumberText(*v) : std::string();
}

bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

} // namespace

std::string DisplayDate(const std::string& stored) {
    auto digits = [&](std::size_t from, std::size_t count) {
        if (from + count > stored.size()) return false;
        for (std::size_t i = from; i < from + count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(stored[i]))) return false;
        return true;
    };
    const bool iso = digits(0, 4) && stored.size() >= 10 && stored[4] == '-' && digits(5, 2) && stored[7] == '-' &&
                     digits(8, 2) && (stored.size() == 10 || stored[10] == ' ' || stored[10] == 'T');
    if (!iso) return stored;
    return stored.substr(5, 2) + "/" + stored.substr(8, 2) + "/" + stored.substr(0, 4);
}

ReportSiteValues ReportSiteValuesOf(const store::SiteRecord& site) {
    ReportSiteValues v;
    v.siteName = site.locationName;
    v.organization = site.organization;
    v.acres = shown(site.acres);
    v.takenBy = site.inventoryBy;
    v.dateTaken = DisplayDate(site.inventoryDate);
    v.ageClass = site.ageClassText;
    v.coefficients = site.coefficientSet;
    v.foliageRetainedPercent = shown(site.needlesRetainedPercent);
    for (std::size_t i = 0; i < 4; ++i) v.transectLength[i] = shown(site.transectLength[i]);
    for (std::size_t i = 0; i < 3; ++i) {
        v.classBreak[i] = shown(site.largeBreak[i].value);
        // The species list is bound to the code and shows the chosen species' text; a
        // cleared species has no code (and blanks as its text) and shows an empty list.
        const store::Number& code = site.speciesCode[i].value;
        const std::string& text = site.speciesText[i];
        v.species[i] = code && *code > 0 && !blank(text) ? text : std::string();
        v.speciesPercent[i] = shown(site.speciesPercent[i].value);
        v.speciesDbh[i] = shown(site.speciesDbh[i].value);
    }
    return v;
}

ReportSiteValues ReadReportSiteValues(store::Database& db) {
    const std::optional<store::SiteRecord> site = store::ReadSiteRecord(db);
    return site ? ReportSiteValuesOf(*site) : ReportSiteValues();
}

std::string ProducedAtNow() {
    std::tm when{};
    // SOURCE_DATE_EPOCH (seconds since 1970, UTC) stands for the clock, as in reproducible
    // builds: the same inventory then gives the same report, byte for byte, from any front end.
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    char* end = nullptr;
    const long long seconds = epoch && *epoch ? std::strtoll(epoch, &end, 10) : 0;
    if (epoch && *epoch && end && *end == '\0' && seconds >= 0) {
        const auto fixed = static_cast<std::time_t>(seconds);
        gmtime_r(&fixed, &when);
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &when);
    }
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M", &when);
    return text;
}

} // namespace sorrelby::report
