/*
 * Rounds floating-point values and converts doubles to integers. The integer conversions apply
 * their rounding rule while the value is still a double, then go through `Saturate`, whose cast is
 * reached only by values that fit the target type.
 */
#include "engine/text/number_rounding.h"

#include <cmath>
#include <limits>

namespace Reelplot::Engine {
namespace {

template <class Float>
Float HalfToEven(Float value) {
    const Float rounded = std::round(value);
    // `std::round` sends ties away from zero, so a tie is halved first: 2.5 gives 2 * round(1.25)
    // = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == Float(0.5))
        return Float(2) * std::round(value / Float(2));
    return rounded;
}

template <class Integer>
Integer Saturate(double value) {
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    // Both limits are powers of two (less one, for the upper), so the comparisons are exact in a double.
    if (value <= static_cast<double>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::min();
    // The negated minimum, 2^63 for 64 bits, is exact in a double, whereas the maximum, 2^63 - 1,
    // is not.
    if (value >= -static_cast<double>(std::numeric_limits<Integer>::min()))
        return std::numeric_limits<Integer>::max();
    return static_cast<Integer>(value);
}

}  // namespace

float RoundHalfToEven(float value) {
    return HalfToEven(value);
}

double RoundHalfToEven(double value) {
    return HalfToEven(value);
}

float RoundHalfAwayFromZero(float value) {
    return std::round(value);
}

double RoundHalfAwayFromZero(double value) {
    return std::round(value);
}

float Truncate(float value) {
    return std::trunc(value);
}

double Truncate(double value) {
    return std::trunc(value);
}

std::int32_t ToInt32(double value) {
    return Saturate<std::int32_t>(value);
}

std::int64_t ToInt64(double value) {
    return Saturate<std::int64_t>(value);
}

std::int32_t RoundToInt(double value) {
    return Saturate<std::int32_t>(HalfToEven(value));
}

std::int32_t FloorToInt(double value) {
    return Saturate<std::int32_t>(std::floor(value));
}

std::int32_t CeilToInt(double value) {
    return Saturate<std::int32_t>(std::ceil(value));
}

}  // namespace Reelplot::Engine
