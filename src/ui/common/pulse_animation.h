#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Makes its object grow and shrink back without end while enabled, to draw the eye to it.
class PulseAnimation : public Component {
public:
    /// The largest scale, reached halfway through each beat.
    float peakScale = 1.18f;
    /// Seconds of one grow-and-shrink, in real time so that a paused story does not stop it.
    float beatSeconds = 1.1f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Reelplot
