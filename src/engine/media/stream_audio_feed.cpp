/*
 * Passes timed samples from a pushing thread to a mixing one through a fixed ring guarded by one
 * mutex. Push writes and waits on `room`, while MixInto reads, adds to the mix and frees space.
 * `written` and `taken` only grow: their difference is what the ring holds, and each modulo the
 * capacity is a slot. Flush changes the serial, which turns away pushes for an older seek. Clock
 * works from the time noted at the last take.
 */
#include "engine/media/stream_audio_feed.h"

#include "engine/media/audio_format.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {

StreamAudioFeed::StreamAudioFeed(bool stepped) : stepped(stepped), ring(capacity * mixChannels) {}

// Expects the mutex to be held. Past the newest run's start it extrapolates, so the index just
// after the last sample has a time too.
double StreamAudioFeed::TimeAt(std::uint64_t index) const {
    // Runs are in order; the one that holds `index` is the last that starts at or before it.
    const Run* holder = nullptr;
    for (size_t i = 0; i < runCount; ++i) {
        const Run& run = runs[(firstRun + i) % runCapacity];
        if (run.start > index)
            break;
        holder = &run;
    }
    if (!holder)
        return flushTime;
    return holder->time + static_cast<double>(index - holder->start) * holder->step;
}

bool StreamAudioFeed::Push(int pushSerial, double time, double step, const float* samples, std::int64_t frames) {
    std::unique_lock lock(mutex);
    while (frames > 0) {
        // A free run slot is needed as well as sample room, because the next piece may open a new
        // run. The wait gives up the mutex, so serial and closed are checked again afterwards.
        room.wait(lock, [&] {
            return closed || pushSerial != serial ||
                   (static_cast<std::int64_t>(written - taken) < capacity && runCount < runCapacity);
        });
        if (closed || pushSerial != serial)
            return false;
        const Run* last = runCount ? &runs[(firstRun + runCount - 1) % runCapacity] : nullptr;
        const double expected = last ? last->time + static_cast<double>(written - last->start) * last->step : -1;
        // A piece continues the last run when its step is equal and its time lies within half a
        // sample of where that run would go on. That absorbs rounding, while a speed change or a
        // jump opens a new run.
        if (!last || last->step != step || std::abs(expected - time) > step * 0.5) {
            runs[(firstRun + runCount) % runCapacity] = {written, time, step};
            ++runCount;
        }
        // At least 1 after the wait. With 10000 frames held, a push of 5000 writes 2000 now and
        // the other 3000 as the mixer makes room.
        const std::int64_t count = std::min(frames, capacity - static_cast<std::int64_t>(written - taken));
        for (std::int64_t i = 0; i < count; ++i) {
            const size_t slot = static_cast<size_t>((written + static_cast<std::uint64_t>(i)) % capacity) * mixChannels;
            ring[slot] = samples[i * mixChannels];
            ring[slot + 1] = samples[i * mixChannels + 1];
        }
        written += static_cast<std::uint64_t>(count);
        samples += count * mixChannels;
        frames -= count;
        time += static_cast<double>(count) * step;
        ended = false;
        arrived.notify_all();
    }
    return true;
}

void StreamAudioFeed::MarkEnd(int endSerial) {
    std::lock_guard lock(mutex);
    // An end marked for an older seek must not end the sound of the current one.
    if (endSerial != serial)
        return;
    ended = true;
    arrived.notify_all();
}

void StreamAudioFeed::Unmark() {
    std::lock_guard lock(mutex);
    ended = false;
}

void StreamAudioFeed::Flush(int newSerial, double time) {
    std::lock_guard lock(mutex);
    serial = newSerial;
    // Empties the ring by moving the reader up to the writer; the indices go on counting and the
    // old samples are simply overwritten later.
    taken = written;
    runCount = 0;
    flushTime = time;
    heardTime = time;
    // The zero time point means nothing was taken yet, so Clock stands still at `time` until the
    // first take.
    heardAt = {};
    ended = false;
    // A Push still waiting with the older serial wakes here and returns false.
    room.notify_all();
}

void StreamAudioFeed::SetPlaying(bool value) {
    std::lock_guard lock(mutex);
    playing = value;
    heardAt = {};
}

double StreamAudioFeed::Clock(float latency) const {
    std::lock_guard lock(mutex);
    if (latency <= 0 || heardAt == std::chrono::steady_clock::time_point{})
        return heardTime;
    // The device plays what it took over `latency`; between two takes the clock runs on by itself.
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - heardAt).count();
    const double behind = std::max(0.0, static_cast<double>(latency) - since);
    // heardStep * mixRate is clip seconds per real second. At double speed, with heardTime 5.0,
    // latency 0.1 and 0.04 s since the take, 0.06 s is still unheard, giving 5.0 - 0.12 = 4.88. It
    // never falls below the time of the last flush.
    return std::max(flushTime, heardTime - behind * heardStep * mixRate);
}

bool StreamAudioFeed::IsDrained() const {
    std::lock_guard lock(mutex);
    return ended && taken == written;
}

void StreamAudioFeed::Close() {
    std::lock_guard lock(mutex);
    closed = true;
    room.notify_all();
    arrived.notify_all();
}

void StreamAudioFeed::MixInto(std::span<float> mix) {
    std::unique_lock lock(mutex);
    if (!playing || closed)
        return;
    const auto wanted = static_cast<std::int64_t>(mix.size() / mixChannels);
    if (stepped)
        arrived.wait_for(lock, steppedWaitLimit,
                         [&] { return closed || ended || static_cast<std::int64_t>(written - taken) >= wanted; });
    // With too little sound the rest of the mix stays as it was, since samples are added and not
    // written over.
    const std::int64_t count = std::min(wanted, static_cast<std::int64_t>(written - taken));
    const float gain = volume.load(std::memory_order_relaxed);
    for (std::int64_t i = 0; i < count; ++i) {
        const size_t slot = static_cast<size_t>((taken + static_cast<std::uint64_t>(i)) % capacity) * mixChannels;
        mix[static_cast<size_t>(i) * mixChannels] += ring[slot] * gain;
        mix[static_cast<size_t>(i) * mixChannels + 1] += ring[slot + 1] * gain;
    }
    taken += static_cast<std::uint64_t>(count);
    // Runs that lie wholly behind the reader are done with.
    while (runCount > 1 && runs[(firstRun + 1) % runCapacity].start <= taken) {
        // The last run is kept even when read to its end, because TimeAt needs it to time the next
        // sample. With runs starting at 0 and 4800, reaching 4800 drops the first.
        firstRun = (firstRun + 1) % runCapacity;
        --runCount;
    }
    if (count > 0) {
        heardTime = TimeAt(taken);
        heardStep = runCount ? runs[firstRun].step : heardStep;
        heardAt = std::chrono::steady_clock::now();
        room.notify_all();
    }
}

}  // namespace Reelplot::Engine
