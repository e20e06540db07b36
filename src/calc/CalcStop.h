#pragma once
#include "store/Database.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// A whole-number field as the inventory has always held it: a 16-bit integer, rounded to
// the nearest whole number with halves to the even one. A value outside the range stops
// the run with a message naming the field.
std::int16_t ToInteger16(double value, std::string_view field);

// A numeric column of the current row; an empty (null) field counts as 0.
inline double NumberOrZero(const store::Statement& st, int col) {
    return st.isNull(col) ? 0.0 : st.getDouble(col);
}

// A whole-number column of the current row as a 16-bit integer; empty counts as 0.
std::int16_t WholeOrZero(const store::Statement& st, int col);

} // namespace sorrelby::calc
