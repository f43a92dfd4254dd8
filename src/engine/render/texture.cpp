/*
 * Implements textures as shared handles to SDL textures, with their creation, updates, copies and
 * reading back. The factories all go through `Create`, and the kind it records decides which later
 * operations a texture accepts. Changes to a texture flush pending drawing first, so that draws
 * already queued do not pick up the new state. Work that draws into a texture or reads from one
 * moves the renderer's target and leaves it there, so frame drawing has to select its own target
 * again afterwards.
 */
#include "engine/render/texture.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image_codec.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Reelplot::Engine {
namespace {

SDL_ScaleMode ScaleMode(TextureFilter filter) {
    return filter == TextureFilter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

// Makes the shared record behind a texture, or returns null with a logged reason when the size is
// not positive or SDL refuses. `format` and `access` apply only when a new SDL texture is made; a
// spare video texture keeps those it was created with.
std::shared_ptr<Texture::Data> Create(Texture::Data::Kind kind, Uint32 format, int access, int width, int height,
                                      TextureSettings settings) {
    SDL_Renderer* renderer = RequireRenderer();
    if (width <= 0 || height <= 0) {
        LogError("cannot make a texture of {}x{}", width, height);
        return nullptr;
    }
    SDL_Texture* native = kind == Texture::Data::Kind::Yuv ? Device().TakeSpareVideoTexture(width, height) : nullptr;
    if (!native) {
        native = SDL_CreateTexture(renderer, format, access, width, height);
        if (!native) {
            LogError("cannot make a texture of {}x{}: {}", width, height, SDL_GetError());
            return nullptr;
        }
        // Counts new SDL textures only; taking a spare leaves the number alone.
        ++Device().madeTextures;
    }
    // Set on both paths, since a spare may still carry the filter of its previous use.
    SDL_SetTextureScaleMode(native, ScaleMode(settings.filter));
    auto data = std::make_shared<Texture::Data>();
    data->native = native;
    data->kind = kind;
    data->width = width;
    data->height = height;
    data->filter = settings.filter;
    return data;
}

/// Writes `count` pairs of U and V into `both`. Runs of a fixed length, gathered in a small buffer, let the compiler
/// turn the loop into vector shuffles: a byte at a time, this was a noticeable part of each video picture's cost.
void InterleaveChroma(const std::uint8_t* u, const std::uint8_t* v, std::uint8_t* both, int count) {
    constexpr int run = 16;
    int column = 0;
    for (; column + run <= count; column += run) {
        std::uint8_t pairs[2 * run];
        for (int index = 0; index < run; ++index) {
            pairs[2 * index] = u[column + index];
            pairs[2 * index + 1] = v[column + index];
        }
        std::memcpy(both + 2 * column, pairs, sizeof pairs);
    }
    for (; column < count; ++column) {
        both[2 * column] = u[column];
        both[2 * column + 1] = v[column];
    }
}

/// Points the renderer at `target` for work outside the frame's drawing, which picks its own target up again later.
bool UseTarget(SDL_Texture* target) {
    // Flushed before the switch, so that drawing queued for the previous target does not end up in
    // this one.
    FlushDrawing();
    if (SDL_SetRenderTarget(Device().renderer, target) != 0) {
        LogError("cannot draw into a texture: {}", SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

Texture Texture::FromImage(std::span<const std::byte> encoded, TextureSettings settings) {
    const std::optional<PixelBuffer> pixels = DecodeImage(encoded);
    return pixels ? FromPixels(*pixels, settings) : Texture();
}

Texture Texture::FromPixels(const PixelBuffer& pixels, TextureSettings settings) {
    auto data = Create(Data::Kind::Pixels, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width,
                       pixels.height, settings);
    if (!data)
        return {};
    // The pitch is exactly four bytes a pixel: rows in the buffer follow each other without
    // padding.
    SDL_UpdateTexture(data->native, nullptr, pixels.rgba.data(), pixels.width * 4);
    SDL_SetTextureBlendMode(data->native, SDL_BLENDMODE_BLEND);
    return Texture(std::move(data));
}

Texture Texture::RenderTarget(int width, int height, TextureSettings settings) {
    auto data = Create(Data::Kind::Target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height, settings);
    if (!data || !UseTarget(data->native))
        return {};
    // A new target's contents are undefined until cleared. The clear also leaves the renderer's
    // draw colour at transparent black and this texture as its target.
    SDL_SetRenderDrawColor(Device().renderer, 0, 0, 0, 0);
    SDL_RenderClear(Device().renderer);
    return Texture(std::move(data));
}

Texture Texture::Yuv(int width, int height, TextureSettings settings) {
    auto data = Create(Data::Kind::Yuv, SDL_PIXELFORMAT_NV12, SDL_TEXTUREACCESS_STREAMING, width, height, settings);
    if (!data)
        return {};
    Texture texture(std::move(data));
    // Video black (limited range), so that a player shows black before its first picture.
    const int chromaWidth = (width + 1) / 2;
    // The fill matters for a spare texture as well, which could otherwise show the last picture of
    // its earlier use.
    const std::vector<std::uint8_t> luma(std::size_t(width) * height, 16);
    // Both chroma planes are the neutral value 128, so one buffer is passed for U and V alike.
    const std::vector<std::uint8_t> chroma(std::size_t(chromaWidth) * ((height + 1) / 2), 128);
    texture.UpdateYuv(luma.data(), width, chroma.data(), chromaWidth, chroma.data(), chromaWidth);
    return texture;
}

// A record whose `native` is null counts as empty too. The size and kind queries go through this
// test, so they then give 0 or false.
Texture::operator bool() const {
    return data && data->native;
}

int Texture::Width() const {
    return *this ? data->width : 0;
}

int Texture::Height() const {
    return *this ? data->height : 0;
}

bool Texture::IsRenderTarget() const {
    return *this && data->kind == Data::Kind::Target;
}

bool Texture::IsYuv() const {
    return *this && data->kind == Data::Kind::Yuv;
}

bool Texture::IsPremultiplied() const {
    return IsRenderTarget();
}

void Texture::SetFilter(TextureFilter filter) {
    if (!*this || data->filter == filter)
        return;
    // Draws queued under the old filter go out before it changes. The record is shared, so the new
    // filter applies to every copy of this texture.
    FlushDrawing();
    data->filter = filter;
    SDL_SetTextureScaleMode(data->native, ScaleMode(filter));
}

// Looks at the record alone, so the filter can still be read once the SDL texture is gone.
TextureFilter Texture::Filter() const {
    return data ? data->filter : TextureFilter::Bilinear;
}

// The region must fit whole; nothing is clipped. In a texture 64 wide, 16 columns fit at x = 48
// but are refused at x = 49.
bool Texture::UpdatePixels(const PixelBuffer& pixels, int x, int y) {
    if (!*this || data->kind != Data::Kind::Pixels || pixels.IsEmpty() || x < 0 || y < 0 ||
        x + pixels.width > data->width || y + pixels.height > data->height)
        return false;
    FlushDrawing();
    const SDL_Rect region{x, y, pixels.width, pixels.height};
    return SDL_UpdateTexture(data->native, &region, pixels.rgba.data(), pixels.width * 4) == 0;
}

bool Texture::UpdateYuv(const std::uint8_t* yPlane, int yPitch, const std::uint8_t* uPlane, int uPitch,
                        const std::uint8_t* vPlane, int vPitch) {
    if (!*this || data->kind != Data::Kind::Yuv || !yPlane || !uPlane || !vPlane)
        return false;
    // Rounding up gives an odd last column or row its own chroma sample: a 5x3 picture has 3x2
    // samples, so 12 interleaved bytes in rows of 6.
    const int chromaWidth = (data->width + 1) / 2, chromaHeight = (data->height + 1) / 2;
    // The buffer stays with the texture, so later pictures reuse its memory instead of allocating
    // again.
    std::vector<std::uint8_t>& chroma = data->chroma;
    chroma.resize(std::size_t(chromaWidth) * chromaHeight * 2);
    for (int row = 0; row < chromaHeight; ++row) {
        // Source rows are stepped by the caller's pitch, which may include padding, while the
        // interleaved rows are packed tightly.
        const std::uint8_t* u = uPlane + static_cast<std::ptrdiff_t>(row) * uPitch;
        const std::uint8_t* v = vPlane + static_cast<std::ptrdiff_t>(row) * vPitch;
        InterleaveChroma(u, v, chroma.data() + static_cast<std::ptrdiff_t>(row) * chromaWidth * 2, chromaWidth);
    }
    FlushDrawing();
    if (SDL_UpdateNVTexture(data->native, nullptr, yPlane, yPitch, chroma.data(), chromaWidth * 2) != 0) {
        LogError("cannot update a video texture: {}", SDL_GetError());
        return false;
    }
    return true;
}

// Refuses a copy onto itself, because a texture cannot be drawn from while it is the render
// target.
bool Texture::CopyFrom(const Texture& source) {
    if (!IsRenderTarget() || !source || source == *this)
        return false;
    if (!UseTarget(data->native))
        return false;
    SDL_Texture* from = source.data->native;
    SDL_BlendMode blend;
    SDL_GetTextureBlendMode(from, &blend);
    // Without blending, the source's alpha replaces the target's instead of mixing with it. The
    // blend mode is put back after the copy; the colour and alpha modulation stay at neutral.
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(from, 255, 255, 255);
    SDL_SetTextureAlphaMod(from, 255);
    const bool copied = SDL_RenderCopy(Device().renderer, from, nullptr, nullptr) == 0;
    SDL_SetTextureBlendMode(from, blend);
    return copied;
}

PixelBuffer Texture::ReadPixels() const {
    return ReadPixels(0, 0, Width(), Height());
}

// Returns an empty buffer when the area is empty or reaches outside the texture, or when the
// reading fails. The render target is left on the texture that was read.
PixelBuffer Texture::ReadPixels(int x, int y, int width, int height) const {
    if (!*this || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > data->width || y + height > data->height)
        return {};
    // Only render targets can be read back, so other textures are first copied into one.
    Texture staging;
    SDL_Rect region{x, y, width, height};
    if (!IsRenderTarget()) {
        // The staging texture is only as large as the area asked for, and is let go of on return.
        staging = RenderTarget(width, height);
        if (!staging || !UseTarget(staging.data->native))
            return {};
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(data->native, &blend);
        SDL_SetTextureBlendMode(data->native, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(Device().renderer, data->native, &region, nullptr);
        SDL_SetTextureBlendMode(data->native, blend);
        // The staging texture holds just the requested part, so the read starts at its corner and
        // no longer at `x`, `y`.
        region = {0, 0, width, height};
    } else if (!UseTarget(data->native)) {
        return {};
    }
    PixelBuffer pixels(width, height);
    if (SDL_RenderReadPixels(Device().renderer, &region, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), width * 4) != 0) {
        LogError("cannot read a texture back: {}", SDL_GetError());
        return {};
    }
    return pixels;
}

// A point outside the texture, or a failed read, gives transparent black, which cannot be told
// apart from a pixel of that colour.
Color Texture::ReadPixel(int x, int y) const {
    const PixelBuffer pixel = ReadPixels(x, y, 1, 1);
    return pixel.IsEmpty() ? Color(0, 0, 0, 0) : pixel.ColorAt(0, 0);
}

// Looks the device up without requiring one, so it can be asked with no window open and then gives
// 0 if there is no device.
int LiveTextureCount() {
    const GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    return device ? device->liveTextures : 0;
}

int MadeTextureCount() {
    const GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    return device ? device->madeTextures : 0;
}

}  // namespace Reelplot::Engine
