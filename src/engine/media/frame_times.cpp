/*
 * Maps between picture numbers and seconds, either through a table of start times or by a constant
 * rate. Both factories fill the same fields, and an empty `table` is what sends the two lookups to
 * the rate arithmetic.
 */
#include "engine/media/frame_times.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

// Times are computed alike on both sides of a comparison; this only absorbs rounding of the source's time base.
constexpr double slack = 1e-6;

}  // namespace

FrameTimes FrameTimes::FromTable(std::vector<double> times, double end) {
    FrameTimes frames;
    frames.count = static_cast<std::int64_t>(times.size());
    frames.first = times.empty() ? 0 : times.front();
    frames.end = end;
    frames.table = std::move(times);
    return frames;
}

FrameTimes FrameTimes::Regular(double first, double rate, std::int64_t count) {
    FrameTimes frames;
    frames.first = first;
    frames.rate = rate > 0 ? rate : 25;
    frames.count = std::max<std::int64_t>(count, 0);
    frames.end = first + static_cast<double>(frames.count) / frames.rate;
    return frames;
}

double FrameTimes::TimeOf(std::int64_t frame) const {
    if (count == 0)
        return 0;
    frame = std::clamp<std::int64_t>(frame, 0, count - 1);
    if (!table.empty())
        return table[static_cast<size_t>(frame)];
    return first + static_cast<double>(frame) / rate;
}

std::int64_t FrameTimes::FrameAt(double time) const {
    if (count == 0 || std::isnan(time))
        return 0;
    if (!table.empty()) {
        // With starts 0, 0.04 and 0.08, a time of 0.04 finds index 2, so the answer is 1; a time
        // before the first start would give -1, which the max lifts to 0.
        const auto after = std::upper_bound(table.begin(), table.end(), time + slack);
        return std::max<std::int64_t>(0, after - table.begin() - 1);
    }
    const double index = std::floor((time - first) * rate + slack);
    // Clamped while still a double, because casting an infinite or huge value to an integer is
    // undefined.
    return static_cast<std::int64_t>(std::clamp(index, 0.0, static_cast<double>(count - 1)));
}

}  // namespace Reelplot::Engine
