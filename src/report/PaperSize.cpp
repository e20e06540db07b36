/*
 * Picks Letter or A4 from the territory part of a locale name, reads the user's locale from the
 * environment, and converts a paper size to and from its command-line word.
 */
#include "PaperSize.h"

#include "store/TextCase.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace sorrelby::report {

PaperSize PaperOfLocale(std::string_view localeName) {
    // The territories whose locales print on Letter (the C library's LC_PAPER data).
    static constexpr std::array<std::string_view, 15> kLetter = {"US", "CA", "MX", "PH", "CL", "CO", "CR", "GT",
                                                                 "NI", "PA", "PR", "SV", "VE", "DO", "BZ"};
    const std::size_t underscore = localeName.find('_');
    // A name with no territory, such as "C", "POSIX" or "en", falls to A4.
    if (underscore == std::string_view::npos) return PaperSize::A4;
    std::string_view territory = localeName.substr(underscore + 1);
    // The codeset and modifier are dropped, so "en_US.UTF-8" gives "US" and "de_DE@euro" gives
    // "DE".
    territory = territory.substr(0, territory.find_first_of(".@"));
    return std::find(kLetter.begin(), kLetter.end(), territory) != kLetter.end() ? PaperSize::Letter : PaperSize::A4;
}

PaperSize UserPaper() {
    // The first variable that is set and non-empty decides the paper; an unset or empty one is
    // skipped.
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return PaperOfLocale(value);
    return PaperSize::A4;
}

std::optional<PaperSize> ParsePaperSize(std::string_view word) {
    // Lower-casing lets "Letter", "LETTER" and "A4" match.
    const std::string lower = store::AsciiLower(std::string(word));
    if (lower == "letter") return PaperSize::Letter;
    if (lower == "a4") return PaperSize::A4;
    return std::nullopt;
}

const char* PaperName(PaperSize paper) {
    return paper == PaperSize::Letter ? "letter" : "a4";
}

} // namespace sorrelby::report
