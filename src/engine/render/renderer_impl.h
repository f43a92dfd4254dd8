#pragma once

// The renderer's working state, shared by the files that implement it. Not for the game.

#include "engine/base/names.h"
#include "engine/render/renderer.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Reelplot::Engine {

/// How drawn pixels combine with the target's.
enum class Blend {
    /// Replaces the target's pixels. Over anything, a source with no transparency gives what `Straight` would, and
    /// the software rasterizer spares itself reading and mixing every pixel of the target.
    Opaque,
    /// Straight-alpha source over the target.
    Straight,
    /// Premultiplied source (a render target) over the target.
    Premultiplied,
    /// Scales the target by the source's alpha: what a mask keeps.
    KeepByAlpha,
    /// Scales the target by one minus the source's alpha: what an inverted mask keeps.
    CutByAlpha,
};

struct Renderer::Impl {
    /// Where drawing goes now: the screen, a render target, or a mask's layer.
    struct Layer {
        SDL_Texture* target = nullptr;
        int width = 0;
        int height = 0;
        /// Each one already cut to those below it.
        std::vector<Rect> clips;
        /// Keeps a pushed render target alive while it is drawn into.
        Texture texture;
        std::optional<MaskShape> mask;
        /// Stands in for a layer that could not be made, drawing nothing, so that pushes and pops still pair.
        bool placeholder = false;
    };
    struct Batch;
    struct PanelCache;

    SDL_Renderer* sdl = nullptr;
    /// The screen's own picture; null while the screen is the window's back buffer.
    SDL_Texture* screen = nullptr;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Layer> layers;
    std::unique_ptr<Batch> batch;
    std::unique_ptr<PanelCache> panels;
    /// Mask layers kept for reuse, each the size of the target it was made for.
    std::vector<Layer> spareLayers;
    Statistics statistics;
    Mesh scratch;

    /// Set when something outside the renderer changed SDL's target or clip.
    bool deviceStateUnknown = true;
    SDL_Texture* appliedTarget = nullptr;
    std::optional<Rect> appliedClip;

    Impl(SDL_Renderer* sdl, int width, int height, bool intoWindow);
    ~Impl();

    /// `intoWindow`: the screen is the window's back buffer, of exactly this size; else a picture of its own.
    bool ResizeScreen(int width, int height, bool intoWindow);
    Layer& Top() { return layers.back(); }
    const Layer& Top() const { return layers.back(); }

    /// The top layer's part that drawing can reach: its clip, or all of it.
    Rect VisibleArea() const;
    /// True when nothing within `bounds` can show through the current clip.
    bool Hidden(const Rect& bounds) const;
    void Submit(const Quad& quad, const Mesh& mesh, SDL_Texture* texture, Blend blend, const Color& tint);
    /// A panel, from the vertices it was drawn with last time when nothing about it has changed.
    void SubmitPanel(const Quad& quad, const PanelStyle& style, float opacity);
    void Submit(const Quad& quad, const Mesh& mesh, const Texture* texture, const Color& tint);
    void FlushBatch();
    /// Makes SDL's target and clip those of the top layer.
    void ApplyLayer();
    void ClearTarget(const Color& color);

    Layer AcquireMaskLayer(int width, int height);
    void UnwindLayers();
    void PopMaskLayer();
};

}  // namespace Reelplot::Engine
