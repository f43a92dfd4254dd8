#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <random>
#include <string>

namespace Reelplot::Engine {

/// A version 4 GUID, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lowercase hex, from 128 random bits; the version and
/// variant bits are set over them.
std::string FormatGuid(std::uint64_t high, std::uint64_t low);

/// A fresh version 4 GUID drawn from `random`, so that a run with a fixed seed repeats its GUIDs.
template <std::uniform_random_bit_generator Random>
std::string NewGuid(Random& random) {
    std::uniform_int_distribution<std::uint64_t> bits;
    const std::uint64_t high = bits(random);
    return FormatGuid(high, bits(random));
}

}  // namespace Reelplot::Engine
