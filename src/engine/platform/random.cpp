#include "engine/platform/random.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Reelplot::Engine {
namespace {

std::uint64_t SystemSeed() {
    std::random_device device;
    return (std::uint64_t{device()} << 32) | device();
}

struct RandomState {
    std::uint64_t seed = Launch().seed ? *Launch().seed : SystemSeed();
    std::mt19937_64 generator{seed};
};

RandomState& State() {
    return RunState<RandomState>();
}

/// Uniform in [0, span) without the bias of a plain modulo: draws that fall in the last, incomplete round of `span`
/// are thrown away.
std::uint64_t Below(std::uint64_t span) {
    auto& generator = State().generator;
    const std::uint64_t limit =
        std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    for (;;) {
        const std::uint64_t draw = generator();
        if (draw < limit)
            return draw % span;
    }
}

}  // namespace

std::uint64_t RandomSeed() {
    return State().seed;
}

int RandomInt(int min, int max) {
    if (max <= min)
        return min;
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - std::int64_t{min});
    return static_cast<int>(std::int64_t{min} + static_cast<std::int64_t>(Below(span)));
}

float RandomFloat(float min, float max) {
    // 24 bits are all that a float's mantissa holds; dividing by 2^24 - 1 lets both ends come.
    constexpr std::uint64_t steps = (std::uint64_t{1} << 24) - 1;
    const double fraction = static_cast<double>(State().generator() >> 40) / static_cast<double>(steps);
    // In double the difference cannot overflow, and a result between two floats rounds to one of them.
    const double value = double{min} + (double{max} - double{min}) * fraction;
    return std::clamp(static_cast<float>(value), std::min(min, max), std::max(min, max));
}

std::mt19937_64& RandomGenerator() {
    return State().generator;
}

std::string NewGuid() {
    auto& generator = State().generator;
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    high = (high & ~std::uint64_t{0xF000}) | 0x4000;                         // version 4
    low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);  // the RFC's variant
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFF);
}

}  // namespace Reelplot::Engine
