/*
 * Turns decoded pictures into planar 4:2:0 in up to two steps: a change of pixel format through
 * swscale, then a rotation plane by plane. `Convert` picks the steps and uses `scaled` as the stop
 * between them when both are needed. Each step draws its output buffer from a pool of its own, so
 * a picture can stay in use elsewhere while the next one is converted.
 */
#include "engine/media/picture_converter.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <cstdint>

namespace Reelplot::Engine {
namespace {

constexpr int pitchAlignment = 64;

// Rounds up to a multiple of 64: 854 becomes 896, and 1920 stays as it is.
int Align(int value) {
    return (value + pitchAlignment - 1) / pitchAlignment * pitchAlignment;
}

// The two formats share one plane layout and differ only in the range of their values, so neither
// needs its samples moved.
bool IsPlanar420(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
}

// Clockwise quarter turns of one 8-bit plane; `width` and `height` are the source's.
void TurnPlane(const std::uint8_t* from, int fromPitch, int width, int height, std::uint8_t* to, int toPitch,
               int rotation) {
    // A half turn maps rows to rows, so plain row order is already kind to the cache.
    if (rotation == 180) {
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* row = from + static_cast<std::ptrdiff_t>(height - 1 - y) * fromPitch;
            std::uint8_t* target = to + static_cast<std::ptrdiff_t>(y) * toPitch;
            for (int x = 0; x < width; ++x)
                target[x] = row[width - 1 - x];
        }
        return;
    }
    // Square tiles keep both sides of the transpose in the cache.
    constexpr int tile = 32;
    // The inner loops also stop at the plane's edge, which cuts the last tiles short. In a plane 4
    // wide and 2 high, the top left sample goes to row 0, column 1 for 90, and to row 3, column 0
    // for the other way.
    for (int y0 = 0; y0 < height; y0 += tile)
        for (int x0 = 0; x0 < width; x0 += tile)
            for (int y = y0; y < y0 + tile && y < height; ++y) {
                const std::uint8_t* row = from + static_cast<std::ptrdiff_t>(y) * fromPitch;
                for (int x = x0; x < x0 + tile && x < width; ++x) {
                    // Source (x, y) lands at column height-1-y of row x when turning clockwise, and at column y of
                    // row width-1-x when turning the other way.
                    if (rotation == 90)
                        to[static_cast<std::ptrdiff_t>(x) * toPitch + (height - 1 - y)] = row[x];
                    else
                        to[static_cast<std::ptrdiff_t>(width - 1 - x) * toPitch + y] = row[x];
                }
            }
}

}  // namespace

PictureConverter::~PictureConverter() {
    sws_freeContext(scaler);
    av_frame_free(&scaled);
    // Pictures still shown keep their buffers; the pools go when the last one is returned.
    av_buffer_pool_uninit(&scaledPool);
    av_buffer_pool_uninit(&turnedPool);
}

// Points `frame` at one pooled buffer that holds the Y, U and V planes one after another. The
// frame must come in empty, since `buf[0]` is overwritten without being released.
bool PictureConverter::Allocate(AVFrame& frame, int width, int height, AVBufferPool*& pool, int& poolWidth,
                                int& poolHeight) {
    const int lumaPitch = Align(width);
    const int chromaPitch = Align((width + 1) / 2);
    const int chromaHeight = (height + 1) / 2;
    // For 854x480 the pitches are 896 and 448, which gives 896 * 480 + 2 * 448 * 240 = 645120
    // bytes. Chroma sizes round up, so an odd last column or row keeps its samples.
    const size_t size = static_cast<size_t>(lumaPitch) * height + 2 * static_cast<size_t>(chromaPitch) * chromaHeight;
    // Buffers of a pool share one size, so new dimensions need a new pool. After a failed init the
    // pool is null, and the next call tries again.
    if (!pool || poolWidth != width || poolHeight != height) {
        av_buffer_pool_uninit(&pool);
        pool = av_buffer_pool_init(size, nullptr);
        poolWidth = width;
        poolHeight = height;
    }
    if (!pool)
        return false;
    frame.buf[0] = av_buffer_pool_get(pool);
    if (!frame.buf[0])
        return false;
    std::uint8_t* base = frame.buf[0]->data;
    frame.data[0] = base;
    frame.data[1] = base + static_cast<size_t>(lumaPitch) * height;
    frame.data[2] = frame.data[1] + static_cast<size_t>(chromaPitch) * chromaHeight;
    frame.linesize[0] = lumaPitch;
    frame.linesize[1] = chromaPitch;
    frame.linesize[2] = chromaPitch;
    frame.width = width;
    frame.height = height;
    frame.format = AV_PIX_FMT_YUV420P;
    return true;
}

bool PictureConverter::Scale(const AVFrame& decoded, AVFrame& out) {
    // The size stays the same and only the format changes. The context is reused until the input's
    // size or format differs, then FFmpeg replaces it, so the result must be stored back.
    scaler = sws_getCachedContext(scaler, decoded.width, decoded.height, static_cast<AVPixelFormat>(decoded.format),
                                  decoded.width, decoded.height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
    if (!scaler || !Allocate(out, decoded.width, decoded.height, scaledPool, scaledWidth, scaledHeight))
        return false;
    sws_scale(scaler, decoded.data, decoded.linesize, 0, decoded.height, out.data, out.linesize);
    return true;
}

bool PictureConverter::Turn(const AVFrame& upright, AVFrame& out) {
    const bool quarter = rotation == 90 || rotation == 270;
    const int width = quarter ? upright.height : upright.width;
    const int height = quarter ? upright.width : upright.height;
    if (!Allocate(out, width, height, turnedPool, turnedWidth, turnedHeight))
        return false;
    // Rounding each side on its own keeps the turned planes in step with `Allocate`: a 5x4 picture
    // has 3x2 chroma, and its 4x5 turn has 2x3.
    for (int plane = 0; plane < 3; ++plane) {
        const int planeWidth = plane == 0 ? upright.width : (upright.width + 1) / 2;
        const int planeHeight = plane == 0 ? upright.height : (upright.height + 1) / 2;
        TurnPlane(upright.data[plane], upright.linesize[plane], planeWidth, planeHeight, out.data[plane],
                  out.linesize[plane], rotation);
    }
    return true;
}

// When allocating or scaling fails, `decoded` keeps its picture; once the turn has been tried it
// is emptied, whatever the result.
bool PictureConverter::Convert(AVFrame& decoded, AVFrame& out) {
    // `av_frame_move_ref` expects an empty target and would leak what the frame still held.
    av_frame_unref(&out);
    const bool planar = IsPlanar420(decoded.format);
    if (planar && rotation == 0) {
        av_frame_move_ref(&out, &decoded);
        return true;
    }
    const AVFrame* upright = &decoded;
    if (!planar) {
        if (!scaled && !(scaled = av_frame_alloc()))
            return false;
        av_frame_unref(scaled);
        if (!Scale(decoded, rotation == 0 ? out : *scaled))
            return false;
        upright = scaled;
        if (rotation == 0) {
            // Timestamps and colour details are not part of the conversion, so they are copied
            // over before `decoded` lets go of them.
            av_frame_copy_props(&out, &decoded);
            av_frame_unref(&decoded);
            return true;
        }
    }
    const bool turned = Turn(*upright, out);
    av_frame_copy_props(&out, &decoded);
    av_frame_unref(&decoded);
    // Gives the intermediate buffer back to its pool for the next picture.
    if (scaled)
        av_frame_unref(scaled);
    return turned;
}

}  // namespace Reelplot::Engine
