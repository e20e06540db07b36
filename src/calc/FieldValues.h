#pragma once
#include "store/Database.h"

#include <cstdint>
#include <string_view>

namespace sorrelby::calc {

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
