/*
 * Shares decoded clips by path, so that one file in use has one clip. `LoadAsync` queues a request
 * and starts a decode unless the clip is in use or already being decoded; `Decoded` then answers
 * each waiting request for that path, and `PollAudioClips` delivers from the front of the queue.
 * The store belongs to the run's state and holds clips weakly, so it does not keep them in memory
 * itself.
 */
#include "engine/media/audio_clips.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/media/audio_clip_loader.h"
#include "engine/media/media_steps.h"

#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <set>

namespace Reelplot::Engine {
namespace {

struct ClipStore {
    struct Request {
        std::string path;
        AudioClips::Completion completion;
        // Empty while the decode is under way. A failure counts as a result too, so it does not
        // block the queue.
        std::optional<AudioClipResult> result;
    };

    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> byPath;
    /// In the order they were asked for, which is the order their completions run in.
    std::deque<Request> requests;
    std::set<std::string, std::less<>> decoding;
    AudioClipLoader loader;

    // Null both for a path never loaded and for a clip that has since been released, whose expired
    // entry may still be in the map.
    std::shared_ptr<const AudioClip> InUse(const std::string& path) const {
        const auto found = byPath.find(path);
        return found == byPath.end() ? nullptr : found->second.lock();
    }

    void Keep(const std::string& path, const std::shared_ptr<const AudioClip>& clip) {
        if (clip)
            byPath[path] = clip;
        else
            byPath.erase(path);
    }

    void Decoded(const std::string& path, AudioClipResult result) {
        // Cleared on failure as well, so that a later request can try the file again.
        decoding.erase(path);
        // A load that was made meanwhile wins, so that one file gives one clip.
        if (std::shared_ptr<const AudioClip> kept = InUse(path))
            result = {std::move(kept), {}};
        else
            Keep(path, result.clip);
        if (!result.error.empty())
            LogWarning("audio clip: {}", result.error);
        // Two requests for one path made during its decode both get a copy of this result, with
        // the same clip or the same error.
        for (Request& request : requests)
            if (!request.result && request.path == path)
                request.result = result;
    }
};

}  // namespace

AudioClipResult AudioClips::Load(const std::string& path) {
    ClipStore& store = RunState<ClipStore>();
    if (std::shared_ptr<const AudioClip> kept = store.InUse(path))
        return {std::move(kept), {}};
    // This decodes even if a background decode of the path is under way; `Decoded` then finds this
    // clip, if still in use, and drops its own.
    AudioClipResult result = LoadAudioClip(path);
    if (result.error.empty())
        store.Keep(path, result.clip);
    else
        LogWarning("audio clip: {}", result.error);
    return result;
}

void AudioClips::LoadAsync(std::string path, Completion completion) {
    ClipStore& store = RunState<ClipStore>();
    ClipStore::Request request{path, std::move(completion), std::nullopt};
    if (std::shared_ptr<const AudioClip> kept = store.InUse(path))
        request.result = AudioClipResult{std::move(kept), {}};
    // A request that finds its clip in use still joins the queue, so its completion never runs
    // inside `LoadAsync`.
    const bool decode = !request.result && !store.decoding.contains(path);
    store.requests.push_back(std::move(request));
    if (!decode)
        return;
    store.decoding.insert(path);
    store.loader.Load(path, [path](AudioClipResult result) {
        // Looked up again when the decode is done, and the result is dropped if the run has no
        // store.
        if (ClipStore* live = ExistingRunState<ClipStore>())
            live->Decoded(path, std::move(result));
    });
}

int AudioClips::Pending() {
    const ClipStore* store = ExistingRunState<ClipStore>();
    return store ? static_cast<int>(store->requests.size()) : 0;
}

void PollAudioClips() {
    ClipStore* store = ExistingRunState<ClipStore>();
    if (!store)
        return;
    // Comes first so that decodes finished by now can be delivered in this same call. The loop
    // below stops at the first request without a result: if A is still decoding, a ready B behind
    // it waits.
    store->loader.Poll();
    // Only what was asked for before this step: a completion that asks again is answered in a later frame.
    for (size_t due = store->requests.size(); due > 0 && store->requests.front().result; --due) {
        // Taken off the queue before its completion runs, since that may call `LoadAsync` and add
        // to the same queue.
        ClipStore::Request request = std::move(store->requests.front());
        store->requests.pop_front();
        if (!request.completion)
            continue;
        // Caught here so that one failing completion does not keep the requests behind it from
        // being answered.
        try {
            request.completion(std::move(*request.result));
        } catch (const std::exception& error) {
            WriteLog(LogKind::Exception,
                     fmt::format("an audio clip's completion ended by an exception: {}", error.what()));
        }
    }
}

}  // namespace Reelplot::Engine
