/*
 * Collects drawing as vertices in target pixels and hands it to SDL in batches, each with one
 * texture and one blend mode. Draw calls shape a mesh in a shared scratch buffer, Submit turns it
 * into SDL vertices, and FlushBatch sends whatever waits once the texture, blend, clip or target
 * has to change. SDL's own target and clip are set late, from the top of the layer stack, just
 * before something is drawn or cleared. Any step that changes the layer stack or touches SDL
 * directly must therefore flush first, or waiting drawing lands in the wrong place.
 */
#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/sliced_mesh.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace Reelplot::Engine {
namespace {

SDL_BlendMode ToSdl(Blend blend) {
    // Colour and alpha use the same factors and are added. With KeepByAlpha the source adds
    // nothing: a target channel of 0.8 under a source alpha of 0.5 becomes 0.4.
    const auto both = [](SDL_BlendFactor source, SDL_BlendFactor target) {
        return SDL_ComposeCustomBlendMode(source, target, SDL_BLENDOPERATION_ADD, source, target,
                                          SDL_BLENDOPERATION_ADD);
    };
    switch (blend) {
    case Blend::Opaque: return SDL_BLENDMODE_NONE;
    case Blend::Straight: return SDL_BLENDMODE_BLEND;
    case Blend::Premultiplied: return both(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case Blend::KeepByAlpha: return both(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    case Blend::CutByAlpha: return both(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
    return SDL_BLENDMODE_BLEND;
}

Uint8 ToByte(float channel) {
    // Clamped before the cast, because a Uint8 wraps: 1.2 would give 306 and end up as 50. In
    // range, 0.5 gives 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

SDL_Rect ToPixels(const Rect& rect) {
    // The edges are rounded rather than the size, so rectangles that share an edge still meet.
    // Edges at 0.4 and 1.6 become 0 and 2, and a neighbour starting at 1.6 starts at 2 as well.
    const int left = static_cast<int>(std::lround(rect.x)), top = static_cast<int>(std::lround(rect.y));
    const int right = static_cast<int>(std::lround(rect.Right())),
              bottom = static_cast<int>(std::lround(rect.Bottom()));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

/// Whether the mesh drawn with this texture and tint covers what is below it completely: a video picture has no alpha.
bool IsOpaque(const Texture& texture, const Mesh& mesh, const Color& tint) {
    // Tint and vertex colours are multiplied together later, so either one below full alpha makes
    // the result see-through.
    return texture.IsYuv() && tint.a >= 1 &&
           std::all_of(mesh.vertices.begin(), mesh.vertices.end(),
                       [](const MeshVertex& vertex) { return vertex.color.a >= 1; });
}

/// Whether the mesh is the whole of an upright rectangular quad, as a picture drawn over its place is.
bool FillsUprightQuad(const Quad& quad, const Mesh& mesh) {
    const auto corner = [&](int index, float s, float t) {
        return mesh.vertices[index].place.x == s && mesh.vertices[index].place.y == t;
    };
    // The size is tested first so that the corner lookups stay in range. Corners must run
    // clockwise from the top left, and the comparisons are exact: a quad turned ever so slightly
    // fails, which costs only the shortcut in Submit.
    return mesh.vertices.size() == 4 && mesh.indices.size() == 6 && corner(0, 0, 0) && corner(1, 1, 0) &&
           corner(2, 1, 1) && corner(3, 0, 1) && quad.topLeft.y == quad.topRight.y &&
           quad.bottomLeft.y == quad.bottomRight.y && quad.topLeft.x == quad.bottomLeft.x &&
           quad.topRight.x == quad.bottomRight.x;
}

bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.Right() >= inner.Right() &&
           outer.Bottom() >= inner.Bottom();
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
    // Rectangles that do not meet give a size of zero, never a negative one: 0..10 with 20..30
    // gives left 20, right 10 and width 0.
    return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

}  // namespace

// Geometry waiting for one SDL_RenderGeometry call, which takes a single texture and blend mode. A
// null texture means plain vertex colours.
struct Renderer::Impl::Batch {
    // Borrowed: the batch never destroys it, so waiting geometry must be flushed before the
    // texture goes away.
    SDL_Texture* texture = nullptr;
    Blend blend = Blend::Straight;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

/// The panels drawn in this frame and the last, by place, style and opacity, with their vertices as the batch takes
/// them. A screen's panels mostly hold still while a video plays under them, and building their rounded outlines
/// again for every picture was a good part of drawing the screen. A panel not drawn for a whole frame is let go.
struct Renderer::Impl::PanelCache {
    struct Key {
        Quad quad;
        PanelStyle style;
        float opacity = 1;

        bool operator==(const Key&) const = default;
    };
    // Hashes only some of the key. Panels differing in, say, the red of their fill share a hash
    // and are told apart by the full comparison in Key.
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::size_t hash = 0;
            for (const float value : {key.quad.topLeft.x, key.quad.topLeft.y, key.quad.bottomRight.x,
                                      key.quad.bottomRight.y, key.style.radius, key.style.fill.a, key.opacity})
                hash = hash * 1000003 ^ std::hash<float>{}(value);
            return hash;
        }
    };
    struct Entry {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int drawnInFrame = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries;
    int frame = 0;

    /// Lets go of the panels the last frame did not draw.
    void NextFrame() {
        ++frame;
        // When frame goes from 6 to 7, entries stamped 6 stay and those stamped 5 or less go.
        std::erase_if(entries, [&](const auto& entry) { return entry.second.drawnInFrame < frame - 1; });
    }
    /// Drawing that never starts a frame (into render targets alone) still keeps only so many.
    void MakeRoom() {
        // Everything goes at once, even panels still in use; they are simply built again when next
        // drawn.
        if (entries.size() >= limit)
            entries.clear();
    }

    static constexpr std::size_t limit = 4096;
};

namespace {

SDL_Vertex ToSdl(const Quad& quad, const MeshVertex& vertex, Blend blend, const Color& tint) {
    Color color = tint * vertex.color;
    // A premultiplied texture's colours must shrink along with its alpha, so a white tint at alpha
    // 0.5 becomes 0.5 in all four channels. Leaving the colours at 1 would make a faded picture
    // too bright.
    if (blend == Blend::Premultiplied)
        color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    // Mesh places are fractions of the quad, which maps them to target pixels.
    const Vector2 position = quad.At(vertex.place.x, vertex.place.y);
    return {{position.x, position.y},
            {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)},
            {vertex.uv.x, vertex.uv.y}};
}

}  // namespace

Renderer::Impl::Impl(SDL_Renderer* sdl, int width, int height, bool intoWindow)
    : sdl(sdl), batch(std::make_unique<Batch>()), panels(std::make_unique<PanelCache>()) {
    // The bottom layer must exist before ResizeScreen, which unwinds down to it and then fills it
    // in.
    layers.emplace_back();
    if (!ResizeScreen(width, height, intoWindow))
        throw std::runtime_error(std::string("cannot make the screen's render target: ") + SDL_GetError());
}

Renderer::Impl::~Impl() {
    if (screen)
        SDL_DestroyTexture(screen);
    for (const Layer& spare : spareLayers)
        SDL_DestroyTexture(spare.target);
}

bool Renderer::Impl::ResizeScreen(int width, int height, bool intoWindow) {
    // The new picture is made before anything old is touched, so a failure returns false with the
    // screen and layers as they were.
    SDL_Texture* resized = nullptr;
    if (!intoWindow) {
        // The window's own byte order, so that showing the screen copies it as it lies. Reading it back converts.
        resized = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(width, 1),
                                    std::max(height, 1));
        if (!resized)
            return false;
        SDL_SetTextureScaleMode(resized, SDL_ScaleModeNearest);
    }
    // Waiting drawing and open masks may still use the old textures, so both are finished before
    // those are destroyed. Unwinding also puts mask layers back among the spares, which is why the
    // spares are released after it.
    FlushBatch();
    UnwindLayers();
    for (const Layer& spare : spareLayers)
        SDL_DestroyTexture(spare.target);
    spareLayers.clear();
    if (screen)
        SDL_DestroyTexture(screen);
    screen = resized;
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
    layers.front() = {screen, screenWidth, screenHeight};
    // In a window the target is null both before and after, so comparing pointers would not show
    // that it has to be set again.
    deviceStateUnknown = true;
    ClearTarget({0, 0, 0, 1});
    return true;
}

Rect Renderer::Impl::VisibleArea() const {
    const Layer& top = Top();
    return top.clips.empty() ? Rect{0, 0, float(top.width), float(top.height)} : top.clips.back();
}

bool Renderer::Impl::Hidden(const Rect& bounds) const {
    return !VisibleArea().Overlaps(bounds);
}

void Renderer::Impl::Submit(const Quad& quad, const Mesh& mesh, SDL_Texture* texture, Blend blend, const Color& tint) {
    if (mesh.indices.empty() || Hidden(quad.Bounds()))
        return;
    // What waits to be drawn under an opaque picture over all that shows would never be seen: a backdrop under a
    // full-screen video would otherwise cost the software rasteriser a whole screen of blending every frame.
    if (blend == Blend::Opaque && FillsUprightQuad(quad, mesh) && Contains(quad.Bounds(), VisibleArea())) {
        // Changes of clip, mask and target flush first, so all that waits here was drawn under the
        // same visible area and is covered. For a plain backdrop followed by a video, the
        // backdrop's vertices are dropped, the flush below finds nothing to draw, and only the
        // video goes out.
        batch->vertices.clear();
        batch->indices.clear();
    }
    if (batch->texture != texture || batch->blend != blend) {
        // The flush must come before the new texture and blend are stored, since it draws with the
        // stored ones.
        FlushBatch();
        batch->texture = texture;
        batch->blend = blend;
    }
    // Mesh indices count from zero, so they are shifted past the vertices already waiting: after
    // four vertices, 0, 1, 2 become 4, 5, 6.
    const int first = static_cast<int>(batch->vertices.size());
    for (const MeshVertex& vertex : mesh.vertices)
        batch->vertices.push_back(ToSdl(quad, vertex, blend, tint));
    for (const int index : mesh.indices)
        batch->indices.push_back(first + index);
}

void Renderer::Impl::SubmitPanel(const Quad& quad, const PanelStyle& style, float opacity) {
    // A hidden panel is not stamped as drawn, so its cached vertices are let go if it stays hidden
    // for a whole frame.
    if (Hidden(quad.Bounds()))
        return;
    // Has to come before the lookup: clearing the map afterwards would destroy the entry that the
    // reference below points to.
    panels->MakeRoom();
    const auto [found, added] = panels->entries.try_emplace({quad, style, opacity});
    PanelCache::Entry& panel = found->second;
    if (added) {
        scratch.Clear();
        AddPanelMesh(scratch, quad.Width(), quad.Height(), style);
        // The stored vertices already hold pixel positions and the opacity, which is why both are
        // part of the key and a panel that moves gets a new entry.
        for (const MeshVertex& vertex : scratch.vertices)
            panel.vertices.push_back(ToSdl(quad, vertex, Blend::Straight, {1, 1, 1, opacity}));
        panel.indices = scratch.indices;
    }
    // Stamped even when the mesh turned out empty, so that an empty panel is not built again each
    // frame.
    panel.drawnInFrame = panels->frame;
    if (panel.indices.empty())
        return;
    // Panels share the state of plain coloured quads, so the two can go out in one batch.
    if (batch->texture || batch->blend != Blend::Straight) {
        FlushBatch();
        batch->texture = nullptr;
        batch->blend = Blend::Straight;
    }
    const int first = static_cast<int>(batch->vertices.size());
    batch->vertices.insert(batch->vertices.end(), panel.vertices.begin(), panel.vertices.end());
    for (const int index : panel.indices)
        batch->indices.push_back(first + index);
}

void Renderer::Impl::Submit(const Quad& quad, const Mesh& mesh, const Texture* texture, const Color& tint) {
    // A null pointer means drawing with colour alone, while a texture object that tests false
    // draws nothing.
    if (texture && !*texture)
        return;
    SDL_Texture* native = texture ? texture->Internal()->native : nullptr;
    Blend blend = Blend::Straight;
    if (texture && texture->IsPremultiplied())
        blend = Blend::Premultiplied;
    else if (texture && IsOpaque(*texture, mesh, tint))
        blend = Blend::Opaque;
    Submit(quad, mesh, native, blend, tint);
}

void Renderer::Impl::FlushBatch() {
    if (batch->indices.empty())
        return;
    // Applied only once there is something to draw, so pushing and popping layers with nothing
    // drawn between costs no SDL state changes here.
    ApplyLayer();
    const SDL_BlendMode mode = ToSdl(batch->blend);
    // SDL takes the blend mode from the texture when there is one, and otherwise from the
    // renderer's draw blend mode.
    if (batch->texture)
        SDL_SetTextureBlendMode(batch->texture, mode);
    else
        SDL_SetRenderDrawBlendMode(sdl, mode);
    if (SDL_RenderGeometry(sdl, batch->texture, batch->vertices.data(), static_cast<int>(batch->vertices.size()),
                           batch->indices.data(), static_cast<int>(batch->indices.size())) != 0)
        LogError("cannot draw: {}", SDL_GetError());
    ++statistics.batches;
    statistics.triangles += static_cast<int>(batch->indices.size() / 3);
    // Emptied even if the draw failed, so a failure is logged once and not retried. Texture and
    // blend stay, letting the next matching draw go on with them.
    batch->vertices.clear();
    batch->indices.clear();
}

void Renderer::Impl::ApplyLayer() {
    const Layer& top = Top();
    const bool retarget = deviceStateUnknown || appliedTarget != top.target;
    if (retarget) {
        SDL_SetRenderTarget(sdl, top.target);
        appliedTarget = top.target;
    }
    const std::optional<Rect> clip = top.clips.empty() ? std::nullopt : std::optional(top.clips.back());
    // Switching SDL's target changes the clip in force too, so the clip is set again after a
    // switch even if it equals the last one.
    if (retarget || clip != appliedClip) {
        const SDL_Rect pixels = clip ? ToPixels(*clip) : SDL_Rect{};
        SDL_RenderSetClipRect(sdl, clip ? &pixels : nullptr);
        appliedClip = clip;
    }
    deviceStateUnknown = false;
}

void Renderer::Impl::ClearTarget(const Color& color) {
    // Earlier draws must reach the target before the clear; sent later, they would appear on top
    // of it.
    FlushBatch();
    ApplyLayer();
    SDL_SetRenderDrawColor(sdl, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    SDL_RenderClear(sdl);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

// Defined here because deleting the Impl needs its full definition, which the public header only
// declares.
Renderer::~Renderer() = default;

void Renderer::BeginFrame(const Color& clear) {
    if (impl->layers.size() > 1 || !impl->Top().clips.empty()) {
        LogWarning("a frame ended with a clip, mask or target still pushed");
        impl->UnwindLayers();
    }
    // Reset after the unwinding, whose own batches thus do not count towards the new frame.
    impl->statistics = {};
    impl->panels->NextFrame();
    impl->ClearTarget(clear);
}

void Renderer::EndFrame() {
    if (impl->layers.size() > 1 || !impl->Top().clips.empty()) {
        LogWarning("a frame ended with a clip, mask or target still pushed");
        // Unwinding lays open mask layers down, so what was drawn into them still reaches the
        // target below.
        impl->UnwindLayers();
    }
    impl->FlushBatch();
}

Vector2 Renderer::TargetSize() const {
    return {static_cast<float>(impl->Top().width), static_cast<float>(impl->Top().height)};
}

void Renderer::Clear(const Color& color) {
    impl->ClearTarget(color);
}

void Renderer::DrawQuad(const Quad& quad, const Color& color) {
    // The scratch mesh is shared by the draw calls. Each clears it, fills it and submits it before
    // returning, and Submit copies the vertices, so nothing may rely on its contents afterwards.
    impl->scratch.Clear();
    impl->scratch.AddRect({0, 0, 1, 1}, {0, 0, 1, 1});
    impl->Submit(quad, impl->scratch, nullptr, color);
}

void Renderer::DrawQuad(const Quad& quad, const Texture& texture, const Rect& uv, const Color& tint) {
    impl->scratch.Clear();
    impl->scratch.AddRect({0, 0, 1, 1}, uv);
    impl->Submit(quad, impl->scratch, &texture, tint);
}

void Renderer::DrawSprite(const Quad& quad, const Sprite& sprite, const Color& tint) {
    DrawQuad(quad, sprite.texture, sprite.UvRect(), tint);
}

void Renderer::DrawSliced(const Quad& quad, const Sprite& sprite, const Color& tint, float borderScale) {
    if (sprite.borders.IsEmpty()) {
        DrawSprite(quad, sprite, tint);
        return;
    }
    impl->scratch.Clear();
    AddSlicedMesh(impl->scratch, sprite, quad.Width(), quad.Height(), borderScale);
    impl->Submit(quad, impl->scratch, &sprite.texture, tint);
}

void Renderer::DrawFilled(const Quad& quad, const Sprite& sprite, const FillSettings& fill, const Color& tint) {
    impl->scratch.Clear();
    // Without a sprite the texture coordinates go unused, as the null texture below leaves only
    // the tint.
    AddFilledMesh(impl->scratch, sprite ? sprite.UvRect() : Rect{0, 0, 1, 1}, fill);
    impl->Submit(quad, impl->scratch, sprite ? &sprite.texture : nullptr, tint);
}

void Renderer::DrawPanel(const Quad& quad, const PanelStyle& style, float opacity) {
    impl->SubmitPanel(quad, style, opacity);
}

void Renderer::PushClip(const Rect& rect) {
    // A batch does not remember its clip, so what waits is drawn under the old one first. With a
    // clip of 0..100 across, pushing 50..150 then leaves 50..100.
    impl->FlushBatch();
    const Rect current = CurrentClip();
    impl->Top().clips.push_back(Intersection(current, rect));
}

void Renderer::PopClip() {
    if (impl->Top().clips.empty()) {
        LogWarning("a clip was popped that was not pushed");
        return;
    }
    // Flushed while the clip is still on the stack, so that it applies to what was drawn within
    // it.
    impl->FlushBatch();
    impl->Top().clips.pop_back();
}

Rect Renderer::CurrentClip() const {
    return impl->VisibleArea();
}

void Renderer::Flush() {
    impl->FlushBatch();
}

Renderer::Statistics Renderer::FrameStatistics() const {
    return impl->statistics;
}

PixelBuffer Renderer::ReadScreen() {
    impl->FlushBatch();
    // The target is set here behind ApplyLayer's back. Marking the state unknown makes the next
    // flush return to the top layer, which may be a mask or a render target.
    impl->deviceStateUnknown = true;
    SDL_SetRenderTarget(impl->sdl, impl->screen);
    PixelBuffer pixels(impl->screenWidth, impl->screenHeight);
    // The last argument is the length of a row in bytes, four to a pixel: 1280 pixels make 5120. A
    // failed read gives back an empty buffer.
    if (SDL_RenderReadPixels(impl->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), pixels.width * 4) != 0) {
        LogError("cannot read the screen back: {}", SDL_GetError());
        return {};
    }
    return pixels;
}

void FlushDrawing() {
    // Does nothing when there is no graphics device yet or it has no renderer drawing.
    if (GraphicsDevice* device = ExistingRunState<GraphicsDevice>(); device && device->drawing) {
        device->drawing->impl->FlushBatch();
        // Lets the caller change SDL's target or clip directly: the next flush or clear sets both
        // again.
        device->drawing->impl->deviceStateUnknown = true;
    }
}

}  // namespace Reelplot::Engine
