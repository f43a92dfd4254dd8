#pragma once

#include "engine/base/names.h"

#include <cstdint>

namespace Reelplot::Engine {

/// A tie goes to the even neighbour: 0.5 → 0, 1.5 → 2, 2.5 → 2.
float RoundHalfToEven(float value);
double RoundHalfToEven(double value);
/// A tie goes away from zero: 0.5 → 1, -2.5 → -3.
float RoundHalfAwayFromZero(float value);
double RoundHalfAwayFromZero(double value);
/// Drops the fraction: -2.7 → -2.
float Truncate(float value);
double Truncate(double value);

// Float to integer without undefined behaviour: NaN gives 0, and a value out of range gives the nearest limit.

/// Drops the fraction.
std::int32_t ToInt32(double value);
std::int64_t ToInt64(double value);
/// Rounds half to even first, as the game's arithmetic does.
std::int32_t RoundToInt(double value);
std::int32_t FloorToInt(double value);
std::int32_t CeilToInt(double value);

}  // namespace Reelplot::Engine
