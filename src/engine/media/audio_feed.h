#pragma once

#include "engine/base/names.h"

#include <span>

namespace Reelplot::Engine {

/// Sound that is decoded while it plays, such as a video's, mixed beside the voices.
class AudioFeed {
public:
    /// Adds the feed's next samples into `mix` (interleaved stereo at the mix rate). Runs on the sound thread, or on
    /// the main thread without a device, with the mixer locked: it must not call back into the mixer.
    virtual void MixInto(std::span<float> mix) = 0;

protected:
    ~AudioFeed() = default;
};

}  // namespace Reelplot::Engine
