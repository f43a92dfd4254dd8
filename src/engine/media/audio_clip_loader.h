#pragma once

#include "engine/media/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Engine {

/// Decodes audio clips on a worker thread. Completions run on the main thread, inside `Poll()`, in the order the
/// loads were asked for.
class AudioClipLoader {
public:
    using Completion = std::function<void(AudioClipResult result)>;

    AudioClipLoader();
    AudioClipLoader(const AudioClipLoader&) = delete;
    AudioClipLoader& operator=(const AudioClipLoader&) = delete;
    /// Drops what is still waiting, and lets a decode under way finish first; its completion does not run.
    ~AudioClipLoader();

    /// The clip is named `name`, else the path.
    void Load(std::string path, Completion completion, std::string name = {});
    void Decode(std::vector<std::byte> bytes, std::string name, Completion completion);

    /// Runs the completions of finished loads. In a stepped run it first waits (within bounds) for every load asked
    /// for before, so that a run repeats.
    void Poll();
    /// Loads asked for whose completion has not run yet.
    int Pending() const { return static_cast<int>(completions.size()); }

private:
    struct Worker;

    void Enqueue(std::string location, std::string name, std::vector<std::byte> bytes, bool inMemory,
                 Completion completion);

    std::unique_ptr<Worker> worker;
    std::uint64_t nextTicket = 1;
    // Kept on the main thread only: a completion may hold handles, which are not for other threads.
    std::vector<std::pair<std::uint64_t, Completion>> completions;
};

}  // namespace Reelplot::Engine
