#pragma once

#include "engine/scene/component.h"

namespace Reelplot::Engine {

/// Where the game is heard from. The scene holds one as a marker; the volume and the pause it offers are global and
/// apply to everything heard, whether or not a listener exists.
class AudioListener final : public Component {
public:
    /// 0 to 1, applied to every sound on its way out, video sound included.
    static float Volume();
    static void SetVolume(float volume);

    /// Pauses every audio source (their one-shots too) where it is, and resumes them. Sources keep counting as
    /// playing meanwhile; video sound sent straight out goes on, so that a video still reaches its end.
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace Reelplot::Engine
