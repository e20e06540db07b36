#include "FieldValues.h"

#include "CalcStop.h"

#include <cmath>

namespace sorrelby::calc {

std::int16_t ToInteger16(double value, std::string_view field) {
    const double r = std::nearbyint(value); // the default rounding mode: halves to even
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        throw CalcStop("Overflow: the value of " + std::string(field) + " is outside -32768 to 32767");
    return static_cast<std::int16_t>(r);
}

} // namespace sorrelby::calc
