#pragma once

namespace Reelplot {

/// A vibration at a clip time.
struct VibrationEvent {
    /// Clip time in seconds.
    float time = 0;
    /// Strength, 1 to 100.
    int intensity = 50;
    /// Milliseconds; 0 or less means 100.
    int durationMs = 100;

    template <class Fields>
    void Describe(Fields& f) {
        f("time", time);
        f("intensity", intensity);
        f("durationMs", durationMs);
    }
};

}  // namespace Reelplot
