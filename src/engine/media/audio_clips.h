#pragma once

#include "engine/media/audio_clip.h"

#include <functional>
#include <string>

namespace Reelplot::Engine {

/// The run's audio clips by file path. A clip that is still in use somewhere is handed out again rather than decoded
/// again; one that nothing holds any more is let go of.
class AudioClips {
public:
    using Completion = std::function<void(AudioClipResult result)>;

    /// Decodes the file now (blocking) unless its clip is in use.
    static AudioClipResult Load(const std::string& path);
    /// Decodes the file on a worker thread. `completion` runs once, on the main thread, in a later frame's notices
    /// step, in the order the loads were asked for; loads of one file share one decode. Wrap it with `WhileAlive`
    /// when it captures an owner.
    static void LoadAsync(std::string path, Completion completion);
    /// Loads asked for whose completion has not run yet.
    static int Pending();
};

}  // namespace Reelplot::Engine
