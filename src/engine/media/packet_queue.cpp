/*
 * Keeps packets and marks in one line, so that a decoder meets a flush or an end of pass exactly
 * between the packets it separates. Byte and duration totals follow each push and pop, and emptied
 * packet structures wait in `spare` for the next push.
 */
#include "engine/media/packet_queue.h"

extern "C" {
#include <libavcodec/packet.h>
}

namespace Reelplot::Engine {

PacketQueue::~PacketQueue() {
    Clear();
    for (AVPacket*& packet : spare)
        av_packet_free(&packet);
}

// `packet` comes back blank and ready for the next read, whether or not a structure could be had
// for its content.
void PacketQueue::PushData(AVPacket* packet, int serial, int pass) {
    AVPacket* held = nullptr;
    if (!spare.empty()) {
        held = spare.back();
        spare.pop_back();
    } else {
        held = av_packet_alloc();
        if (!held) {
            av_packet_unref(packet);
            return;
        }
    }
    av_packet_move_ref(held, packet);
    bytes += held->size;
    duration += held->duration > 0 ? held->duration : 0;
    items.push_back({QueuedPacket::Kind::Data, held, serial, pass, 0, false});
}

void PacketQueue::PushMark(QueuedPacket::Kind kind, int serial, int pass, double from, bool last) {
    items.push_back({kind, nullptr, serial, pass, from, last});
}

// The queue must not be empty.
QueuedPacket PacketQueue::Pop() {
    QueuedPacket front = items.front();
    items.pop_front();
    if (front.packet) {
        bytes -= front.packet->size;
        duration -= front.packet->duration > 0 ? front.packet->duration : 0;
    }
    return front;
}

// Null is accepted because marks carry no packet, which lets `Clear` pass on whatever it pops.
void PacketQueue::Recycle(AVPacket* packet) {
    if (!packet)
        return;
    av_packet_unref(packet);
    spare.push_back(packet);
}

void PacketQueue::Clear() {
    while (!items.empty())
        Recycle(Pop().packet);
    bytes = 0;
    duration = 0;
}

}  // namespace Reelplot::Engine
