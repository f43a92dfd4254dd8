#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/render/pixel_buffer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Reelplot::Engine {

enum class TextureFilter { Bilinear, Point };

/// How a texture is sampled. Sampling past an edge always repeats the edge texel (clamping): nothing here tiles.
struct TextureSettings {
    TextureFilter filter = TextureFilter::Bilinear;
};

/// A picture on the GPU, shared: copies of a `Texture` refer to the same one, which goes when the last copy does.
/// Textures need the open `Window`; when it closes, every texture reads as empty.
///
/// Alpha: textures made from images or pixels hold straight alpha. Render targets hold premultiplied alpha, which is
/// what drawing straight-alpha content onto a transparent target yields; the renderer draws each kind with the
/// blending that suits it, so either can be drawn anywhere. Reading a render target back gives premultiplied pixels.
class Texture {
public:
    Texture() = default;

    /// From PNG, JPEG or WebP bytes. Empty, with a logged reason, when they do not decode.
    static Texture FromImage(std::span<const std::byte> encoded, TextureSettings settings = {});
    /// From straight-alpha pixels, for pictures made at run time. It can be updated later.
    static Texture FromPixels(const PixelBuffer& pixels, TextureSettings settings = {});
    /// A transparent surface of this size that can be drawn into (see `Renderer::PushTarget`).
    static Texture RenderTarget(int width, int height, TextureSettings settings = {});
    /// A streaming texture for video pictures in YUV 4:2:0, black until its first update. It keeps the two chroma
    /// planes interleaved (NV12), so that drawing a pixel of it reads two textures on the GPU rather than three.
    static Texture Yuv(int width, int height, TextureSettings settings = {});

    explicit operator bool() const;
    bool operator==(const Texture& other) const { return data == other.data; }

    int Width() const;
    int Height() const;
    bool IsRenderTarget() const;
    bool IsYuv() const;
    bool IsPremultiplied() const;

    void SetFilter(TextureFilter filter);
    TextureFilter Filter() const;

    /// Replaces the pixels of a region of a texture made from pixels. False if it is not such a texture or the
    /// region does not fit.
    bool UpdatePixels(const PixelBuffer& pixels, int x = 0, int y = 0);
    /// Replaces the picture of a YUV texture with three planes, each with its own pitch in bytes. The chroma planes
    /// are half the width and height, rounded up.
    bool UpdateYuv(const std::uint8_t* yPlane, int yPitch, const std::uint8_t* uPlane, int uPitch,
                   const std::uint8_t* vPlane, int vPitch);

    /// Draws `source` over the whole of this render target on the GPU, stretched to fit, replacing what was there.
    bool CopyFrom(const Texture& source);

    /// The texture's pixels, read back from the GPU (slow: for tests and single reads, not every frame).
    PixelBuffer ReadPixels() const;
    PixelBuffer ReadPixels(int x, int y, int width, int height) const;
    Color ReadPixel(int x, int y) const;

    /// Lets go of this copy; the texture itself goes when no copy is left.
    void Release() { data.reset(); }

    struct Data;
    Data* Internal() const { return data.get(); }

private:
    explicit Texture(std::shared_ptr<Data> data) : data(std::move(data)) {}

    std::shared_ptr<Data> data;
};

/// How many textures exist now, in all.
int LiveTextureCount();
/// How many textures were made on the GPU in this run. A video texture let go of is kept a while and taken again for
/// the next picture of its size, as at a change of clip, rather than made anew.
int MadeTextureCount();

}  // namespace Reelplot::Engine
