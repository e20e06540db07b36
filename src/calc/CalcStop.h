#pragma once
#include <stdexcept>
#include <string>

namespace sorrelby::calc {

// The texts of the calculation's own stops; the window shows them after "Error: ".
inline constexpr const char* kInvalidSpeciesCode = "Invalid Species code";
inline constexpr const char* kSlashAgeOutOfRange = " Slash age is outside the allowable range - stopped ";
inline constexpr const char* kNoPlotsToCalculate = "No Plots Entered";

// The stop for a 3-inch-plus line whose species is not in the species table, naming the
// plot and the species as typed, e.g. `Invalid Species code: plot 7, 3"+ line "Dougfir"
// has no match in the species table`.
inline std::string InvalidSpeciesText(const std::string& plotNumber, const std::string& lineSpecies) {
    const auto first = lineSpecies.find_first_not_of(' ');
    const std::string species = first == std::string::npos
                                    ? std::string()
                                    : lineSpecies.substr(first, lineSpecies.find_last_not_of(' ') - first + 1);
    return std::string(kInvalidSpeciesCode) + ": " +
           (plotNumber.empty() ? std::string("a plot without a number") : "plot " + plotNumber) + ", 3\"+ line " +
           (species.empty() ? std::string("without a species has pieces")
                            : "\"" + species + "\" has no match in the species table");
}

// A run that ends before its results are complete. Its message is the text the user sees;
// the run's transaction is rolled back, so nothing of it is stored.
class CalcStop : public std::runtime_error {
public:
    explicit CalcStop(const std::string& message) : std::runtime_error(message) {}
};

} // namespace sorrelby::calc
