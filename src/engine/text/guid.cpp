/*
 * Masks the fixed bits into place first, so that plain shifts can then cut the two words into the
 * five printed groups.
 */
#include "engine/text/guid.h"

#include <fmt/format.h>

namespace Reelplot::Engine {

std::string FormatGuid(std::uint64_t high, std::uint64_t low) {
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace Reelplot::Engine
