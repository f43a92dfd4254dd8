#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <random>
#include <string>

/// The run's one source of chance. With the launch options' `seed` a run draws the same numbers every time;
/// without, the seed comes from the system. The mapping from bits to numbers is our own, so a seed means the same
/// on every standard library. Main thread only.
namespace Reelplot::Engine {

/// The seed this run's generator started from, to print for a run that should be repeated.
std::uint64_t RandomSeed();

/// Uniform in [min, max): `max` itself never comes. An empty range (max <= min) gives `min`.
int RandomInt(int min, int max);

/// Uniform in [min, max], both ends included. The ends may come in either order.
float RandomFloat(float min, float max);

/// The run's generator itself, for `std::shuffle` and the standard distributions.
std::mt19937_64& RandomGenerator();

/// A new version-4 GUID from the run's generator, lowercase: "3f2a9c1e-7b4d-4e8a-9c0f-1d2e3f4a5b6c".
std::string NewGuid();

}  // namespace Reelplot::Engine
