#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace sorrelby::report {

// The two papers reports and graphs are laid out for.
enum class PaperSize { Letter, A4 };

// The paper a locale name ("en_US.UTF-8", "fr_CA", "de_DE@euro") uses: Letter in the
// territories that print on it, A4 everywhere else (and for "C", "POSIX" or no name).
PaperSize PaperOfLocale(std::string_view localeName);

// The paper of the user's locale, as the C library reads it: LC_ALL, else LC_PAPER, else
// LANG.
PaperSize UserPaper();

// "letter" or "a4" in any letter case; nothing for another word.
std::optional<PaperSize> ParsePaperSize(std::string_view word);

const char* PaperName(PaperSize paper); // "letter" / "a4"

} // namespace sorrelby::report
