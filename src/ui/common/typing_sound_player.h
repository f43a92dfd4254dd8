#pragma once

namespace Reelplot {

/// The tick of each character a dialogue types: one hidden source, the clips and settings of the global game
/// settings, and a throttle so that ticks closer than the minimum interval are dropped.
class TypingSoundPlayer {
public:
    /// Makes the source on first use; afterwards takes the settings again and loads a missing clip.
    static void EnsureInitialized();
    /// The sped-up tick when asked for and there is one, else the normal one.
    static void PlayTick(bool accelerated = false);
    static void Pause();
    static void Resume();
    static void Stop();
    /// Lets the next tick play at once.
    static void ResetThrottle();
};

}  // namespace Reelplot
