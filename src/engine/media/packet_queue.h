#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <deque>
#include <vector>

struct AVPacket;

namespace Reelplot::Engine {

/// What the demuxer hands a decoder: packets, and the marks that reset or drain it.
struct QueuedPacket {
    enum class Kind { Data, Flush, EndOfPass };

    Kind kind = Kind::Data;
    AVPacket* packet = nullptr;
    /// Counts seeks; anything of an older one is dropped.
    int serial = 0;
    /// Counts passes of a loop since the last seek; each adds the clip's length to the times.
    int pass = 0;
    /// For a flush: the clip time from which pictures and sound are wanted.
    double from = 0;
    /// For the end of a pass: no pass follows it (unless looping is turned on later).
    bool last = false;
};

/// Packets waiting for one decoder. Not locked itself: the stream's pipeline holds its lock around it. Packet
/// structures are reused, so that a steady stream allocates none.
class PacketQueue {
public:
    PacketQueue() = default;
    PacketQueue(const PacketQueue&) = delete;
    PacketQueue& operator=(const PacketQueue&) = delete;
    ~PacketQueue();

    /// Moves `packet`'s content into a queued packet of the given serial and pass.
    void PushData(AVPacket* packet, int serial, int pass);
    void PushMark(QueuedPacket::Kind kind, int serial, int pass, double from, bool last = false);
    bool Empty() const { return items.empty(); }
    /// Takes the front; a data packet must be given back with `Recycle` once sent.
    QueuedPacket Pop();
    void Recycle(AVPacket* packet);
    void Clear();

    int Count() const { return static_cast<int>(items.size()); }
    std::int64_t Bytes() const { return bytes; }
    /// Of the queued data packets, in the track's time base.
    std::int64_t Duration() const { return duration; }

private:
    std::deque<QueuedPacket> items;
    std::vector<AVPacket*> spare;
    std::int64_t bytes = 0;
    std::int64_t duration = 0;
};

}  // namespace Reelplot::Engine
