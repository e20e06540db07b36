#pragma once
#include "store/InventoryRecords.h"

#include <cstdint>
#include <string_view>

namespace sorrelby::calc {

// A whole-number field as the inventory has always held it: a 16-bit integer, rounded to
// the nearest whole number with halves to the even one. A value outside the range stops
// the run with a message naming the field.
std::int16_t ToInteger16(double value, std::string_view field);

// An empty (null) number counts as 0.
inline double NumberOrZero(const store::Number& n) {
    return n.value_or(0.0);
}

// A whole-number field as a 16-bit integer; empty counts as 0.
inline std::int16_t WholeOrZero(const store::WholeField& f) {
    return f.value ? ToInteger16(*f.value, f.name) : 0;
}

} // namespace sorrelby::calc
