/*
 * Converts between encoded images and tightly packed RGBA bytes. Decoding goes from a memory
 * stream through SDL_image to a surface, then to a fixed pixel format, then row by row into the
 * buffer; saving wraps the buffer in a surface without copying it.
 */
#include "engine/render/image_codec.h"

#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Reelplot::Engine {
namespace {

using SurfacePointer = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Clamps before scaling, so out-of-range channels saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

}  // namespace

// The position is not checked: x and y must lie inside the buffer.
void PixelBuffer::SetColor(int x, int y, const Color& color) {
    std::uint8_t* pixel = At(x, y);
    pixel[0] = ToByte(color.r);
    pixel[1] = ToByte(color.g);
    pixel[2] = ToByte(color.b);
    pixel[3] = ToByte(color.a);
}

std::optional<PixelBuffer> DecodeImage(std::span<const std::byte> encoded) {
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (!stream) {
        LogError("cannot read image bytes: {}", SDL_GetError());
        return std::nullopt;
    }
    // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
    SurfacePointer decoded(IMG_Load_RW(stream, 1), SDL_FreeSurface);
    if (!decoded) {
        LogError("cannot decode image: {}", IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 names the byte order in memory, R first on any machine, as PixelBuffer lays it out.
    SurfacePointer converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!converted) {
        LogError("cannot convert image: {}", SDL_GetError());
        return std::nullopt;
    }
    PixelBuffer pixels(converted->w, converted->h);
    const auto* source = static_cast<const std::uint8_t*>(converted->pixels);
    // Copied by rows because a surface's pitch may exceed width * 4, while the buffer has no
    // padding.
    for (int row = 0; row < converted->h; ++row)
        std::memcpy(pixels.At(0, row), source + std::size_t(row) * converted->pitch, std::size_t(converted->w) * 4);
    return pixels;
}

bool SavePng(const PixelBuffer& pixels, const std::string& path) {
    if (pixels.IsEmpty()) {
        LogError("cannot save an empty picture to {}", path);
        return false;
    }
    // SDL only reads from the buffer here, but its API takes a mutable pointer.
    SurfacePointer surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()),
                                                              pixels.width, pixels.height, 32, pixels.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32),
                           SDL_FreeSurface);
    // The surface borrows the buffer's memory, so freeing it leaves the pixels alone.
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        LogError("cannot save {}: {}", path, IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace Reelplot::Engine
