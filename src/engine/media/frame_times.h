#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <vector>

namespace Reelplot::Engine {

/// When each picture of a clip shows, in seconds from the clip's start: a table read from the file when it could be
/// read whole, else a regular rate from its headers.
class FrameTimes {
public:
    FrameTimes() = default;
    /// `times` are in presentation order; `end` is when the last picture stops showing.
    static FrameTimes FromTable(std::vector<double> times, double end);
    static FrameTimes Regular(double first, double rate, std::int64_t count);

    std::int64_t Count() const { return count; }
    double TimeOf(std::int64_t frame) const;
    /// The picture that shows at `time`: the last one that starts at or before it, and the first before that.
    std::int64_t FrameAt(double time) const;
    double End() const { return end; }

private:
    std::vector<double> table;
    double first = 0;
    double rate = 0;
    std::int64_t count = 0;
    double end = 0;
};

}  // namespace Reelplot::Engine
