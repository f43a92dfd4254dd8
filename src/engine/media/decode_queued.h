#pragma once

#include "engine/base/names.h"

#include <cstdint>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace Reelplot::Engine {

/// Sends one packet (or, for null, the end) to a decoder, and hands every frame that comes out to `take`.
void DecodeQueued(AVCodecContext* context, const AVPacket* packet, AVFrame* frame, void (*take)(void*, AVFrame&),
                  void* taker);

template <class Take>
void DecodeQueued(AVCodecContext* context, const AVPacket* packet, AVFrame* frame, const Take& take) {
    DecodeQueued(
        context, packet, frame, [](void* taker, AVFrame& decoded) { (*static_cast<const Take*>(taker))(decoded); },
        const_cast<void*>(static_cast<const void*>(&take)));
}

/// The decoder's best guess of when a frame shows, in its track's units; `none` when it has no idea.
std::int64_t StampOf(const AVFrame& frame);
inline constexpr std::int64_t none = INT64_MIN;

}  // namespace Reelplot::Engine
