#pragma once

#include "engine/media/audio_feed.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Reelplot::Engine {

/// The sound of a video on its way from the decoder thread to the mixer: a short ring of samples, each run of them
/// stamped with the clip time it starts at. What the mixer has taken from it is the clock the pictures follow.
class StreamAudioFeed final : public AudioFeed {
public:
    /// In a stepped run the mixer's take waits (within bounds) for the decoder, so that a run repeats.
    explicit StreamAudioFeed(bool stepped);

    // The decoder thread's side.
    /// Adds samples that start at clip time `time`, each lasting `step` clip seconds. Waits for room; gives up
    /// (false) when the samples belong to an older seek or the feed is closing.
    bool Push(int serial, double time, double step, const float* samples, std::int64_t frames);
    /// Nothing more comes for this seek until something is pushed again.
    void MarkEnd(int serial);
    /// More comes after all: a loop was turned on after the end was marked.
    void Unmark();

    // The main thread's side.
    /// Drops everything and waits for samples of seek `serial`, which start at `time`.
    void Flush(int serial, double time);
    void SetPlaying(bool playing);
    void SetVolume(float volume) { this->volume.store(volume, std::memory_order_relaxed); }
    /// The clip time that is being heard: the time of the next sample to be taken, less what the device still holds.
    double Clock(float latency) const;
    /// True once the end was marked and everything before it was taken.
    bool IsDrained() const;
    /// Wakes whoever waits, for good.
    void Close();

    void MixInto(std::span<float> mix) override;

private:
    struct Run {
        std::uint64_t start;  // index of its first sample
        double time;
        double step;
    };

    static constexpr std::int64_t capacity = 12000;  // a quarter of a second
    static constexpr size_t runCapacity = 64;

    double TimeAt(std::uint64_t index) const;

    const bool stepped;
    mutable std::mutex mutex;
    std::condition_variable room;
    std::condition_variable arrived;
    std::vector<float> ring;
    std::array<Run, runCapacity> runs{};
    size_t firstRun = 0;
    size_t runCount = 0;
    std::uint64_t written = 0;
    std::uint64_t taken = 0;
    int serial = 0;
    double flushTime = 0;
    bool ended = false;
    bool playing = false;
    bool closed = false;
    std::atomic<float> volume{1};
    double heardTime = 0;
    std::chrono::steady_clock::time_point heardAt{};
    double heardStep = 1.0 / 48000;
};

}  // namespace Reelplot::Engine
