#pragma once

#include "engine/base/names.h"

struct AVBufferPool;
struct AVFrame;
struct SwsContext;

namespace Reelplot::Engine {

/// Brings a decoded picture to upright YUV 4:2:0, which the renderer uploads as it is. A picture that already is
/// passes through without a copy; others are converted (and turned) into buffers reused from picture to picture.
class PictureConverter {
public:
    explicit PictureConverter(int rotation) : rotation(rotation) {}
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;
    ~PictureConverter();

    /// Moves `decoded` into `out`, converting when needed; false when the picture cannot be converted.
    bool Convert(AVFrame& decoded, AVFrame& out);

private:
    bool Scale(const AVFrame& decoded, AVFrame& out);
    bool Turn(const AVFrame& upright, AVFrame& out);
    bool Allocate(AVFrame& frame, int width, int height, AVBufferPool*& pool, int& poolWidth, int& poolHeight);

    int rotation;
    SwsContext* scaler = nullptr;
    AVBufferPool* scaledPool = nullptr;
    int scaledWidth = 0;
    int scaledHeight = 0;
    AVBufferPool* turnedPool = nullptr;
    int turnedWidth = 0;
    int turnedHeight = 0;
    AVFrame* scaled = nullptr;
};

}  // namespace Reelplot::Engine
