#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/render/filled_mesh.h"
#include "engine/render/mesh.h"
#include "engine/render/panel_mesh.h"
#include "engine/render/quad.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

#include <memory>
#include <optional>

namespace Reelplot::Engine {

/// A sprite's shape that limits what is drawn while it is pushed: by its alpha, or (inverted) by what it leaves
/// uncovered. Sliced, it is cut as a sliced image is drawn.
struct MaskShape {
    Quad quad;
    Sprite sprite;
    bool sliced = false;
    float borderScale = 1;
    bool inverted = false;
    /// A filled image's shape is only the part its fill shows.
    std::optional<FillSettings> fill;
};

/// Immediate drawing in the pixels of the current target (the screen, or a render target), Y down. Draws are
/// batched: consecutive draws with one texture reach the GPU together, so redrawing a whole screen is cheap.
/// Colours are straight alpha; see `Texture` for how render targets' premultiplied alpha is drawn.
class Renderer {
public:
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Starts a frame on the screen, cleared to `clear`. A frame left unbalanced (a clip, mask or target still
    /// pushed) is unwound, with a warning.
    void BeginFrame(const Color& clear = {0, 0, 0, 1});
    void EndFrame();

    /// The size of the current target, in pixels.
    Vector2 TargetSize() const;
    /// Fills the current target, past any clip, with `color`, replacing what was there.
    void Clear(const Color& color);

    void DrawQuad(const Quad& quad, const Color& color);
    /// `uv` is the part of the texture to show, 0..1 with (0, 0) its top-left.
    void DrawQuad(const Quad& quad, const Texture& texture, const Rect& uv, const Color& tint = Color::White());
    void DrawSprite(const Quad& quad, const Sprite& sprite, const Color& tint = Color::White());
    /// Corners keep the size of the sprite's borders times `borderScale`; a sprite without borders just stretches.
    void DrawSliced(const Quad& quad, const Sprite& sprite, const Color& tint = Color::White(), float borderScale = 1);
    /// Shows part of the sprite; a sprite without a texture fills with the tint alone.
    void DrawFilled(const Quad& quad, const Sprite& sprite, const FillSettings& fill,
                    const Color& tint = Color::White());
    /// A rounded rectangle made without an image; `opacity` scales its colours' alpha.
    void DrawPanel(const Quad& quad, const PanelStyle& style, float opacity = 1);

    /// Limits drawing to the rectangle, within the clip already pushed.
    void PushClip(const Rect& rect);
    void PopClip();
    /// The rectangle drawing is limited to now: the whole target when no clip is pushed.
    Rect CurrentClip() const;

    /// Draws what follows into a layer that `PopMask` cuts to the shape and lays down. Masks nest.
    void PushMask(const MaskShape& mask);
    void PopMask();

    /// Draws what follows into the render target, in its pixels, with no clip, until `PopTarget`.
    void PushTarget(const Texture& target);
    void PopTarget();

    /// Sends batched drawing to the GPU. Drawing does it when it must; call it to measure.
    void Flush();

    struct Statistics {
        /// How many batches reached the GPU, and with how many triangles.
        int batches = 0;
        int triangles = 0;
    };
    /// Counted since the last `BeginFrame`.
    Statistics FrameStatistics() const;

    /// The screen as drawn so far, straight from the GPU (for screenshots and tests).
    PixelBuffer ReadScreen();

    struct Impl;

private:
    friend class Window;
    friend void FlushDrawing();

    explicit Renderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl;
};

}  // namespace Reelplot::Engine
