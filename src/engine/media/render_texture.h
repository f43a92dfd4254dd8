#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/base/rect.h"
#include "engine/media/video_aspect.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/quad.h"
#include "engine/render/texture.h"

#include <cstdint>

namespace Reelplot::Engine {

class Renderer;

struct RenderTextureSettings {
    /// Bits of depth buffer the game asks for. Kept as a setting: flat drawing needs none, so none is made.
    int depthBits = 0;
    /// Sampling always clamps at the edges.
    TextureFilter filter = TextureFilter::Bilinear;
};

/// A picture of a fixed size that a video player shows its pictures in, that can be drawn into, and that a raw image
/// shows. The game makes it, creates and releases it on the GPU side, and destroys it; handles read null from then on.
///
/// A video player's pictures are not copied in: while it shows them, the render texture hands out the player's own
/// YUV texture with where it lies (after the player's aspect mode), so a frame costs one upload and no extra pass.
/// Only copying into it or drawing into it gives it pixels of its own, until the next picture. It keeps its last
/// picture until the next one is there, also after its player moved on to another texture or went away.
class RenderTexture final : public Tracked {
public:
    /// Makes a render texture that is not created yet; it lives until `Destroy`, or the end of the run.
    static RenderTexture& New(int width, int height, RenderTextureSettings settings = {});

    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    const RenderTextureSettings& Settings() const { return settings; }
    TextureFilter Filter() const { return settings.filter; }
    void SetFilter(TextureFilter filter);

    /// Creates it on the GPU side. Memory is taken only once it needs pixels of its own. True unless destroyed.
    bool Create();
    bool IsCreated() const { return created; }
    /// Lets go of what it holds on the GPU side; it shows nothing until it is created again, which a player's next
    /// picture also does.
    void Release();

    /// What to draw now (empty when there is nothing) and where it lies in this render texture.
    struct Look {
        Texture texture;
        PicturePlacement placement;
    };
    Look CurrentLook() const;
    /// The texture to draw now: a player's YUV texture or its own pixels. Empty when there is nothing to show.
    Texture CurrentTexture() const { return CurrentLook().texture; }
    /// Changes with every new picture and every change of what it shows, so that whatever shows it knows to redraw.
    std::uint64_t Version() const { return version; }

    /// Copies what another render texture shows, as it shows it, into pixels of its own, on the GPU.
    bool CopyFrom(const RenderTexture& source);
    /// Copies a texture over the whole of this one, stretched, on the GPU.
    bool CopyFrom(const Texture& source);
    /// Its own pixels, as a target to push on the renderer (`Renderer::PushTarget`): from now on it shows what is
    /// drawn there, until a player's next picture. Empty without a window.
    Texture DrawTarget();
    /// What it shows, at its own size, read back from the GPU (slow: for single reads). Empty without a window.
    PixelBuffer ReadPixels();

    /// Where a video player's pictures arrive. The player calls this.
    void ShowPicture(Texture picture, VideoAspectMode mode);

private:
    friend void Destroy(RenderTexture* texture);

    RenderTexture(int width, int height, RenderTextureSettings settings);

    bool EnsurePixels();
    void Changed() { ++version; }

    const int width;
    const int height;
    RenderTextureSettings settings;
    bool created = false;
    bool destroyed = false;
    /// A player's picture shown as it is, or else the pixels of its own.
    bool showsPicture = false;
    Texture picture;
    VideoAspectMode mode = VideoAspectMode::FitInside;
    Texture pixels;
    std::uint64_t version = 1;
};

/// Releases a render texture and destroys it: handles read null at once, and its memory goes after this frame.
void Destroy(RenderTexture* texture);

/// Render textures made and not destroyed.
int LiveRenderTextureCount();

/// Draws a render texture over `quad` as a raw image shows it: `uv` is the part of it that shows, 0..1 from its
/// top-left. Black where a picture fitted inside leaves bars; nothing when it shows nothing.
void DrawRenderTexture(Renderer& renderer, const Quad& quad, const RenderTexture& texture,
                       const Rect& uv = {0, 0, 1, 1}, const Color& tint = Color::White());

}  // namespace Reelplot::Engine
