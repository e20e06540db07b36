#pragma once
#include <stdexcept>
#include <string>

namespace sorrelby::calc {

// The texts of the calculation's own stops; the window shows them after "Error: ".
inline constexpr const char* kInvalidSpeciesCode = "Invalid Species code";
inline constexpr const char* kSlashAgeOutOfRange = " Slash age is outside the allowable range - stopped ";
inline constexpr const char* kNoPlotsToCalculate = "No Plots Entered";

// A run that ends before its results are complete. Its message is the text the user sees;
// the run's transaction is rolled back, so nothing of it is stored.
class CalcStop : public std::runtime_error {
public:
    explicit CalcStop(const std::string& message) : std::runtime_error(message) {}
};

} // namespace sorrelby::calc
