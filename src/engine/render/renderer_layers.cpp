#include "engine/base/log.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/sliced_mesh.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>
#include <vector>

// Masks and render targets: each pushes a layer that drawing goes into until it is popped.

namespace Reelplot::Engine {

namespace {

/// The part of `points` (a convex outline) on the inner side of one edge of the unit square.
std::vector<MeshVertex> CutByEdge(const std::vector<MeshVertex>& points, int axis, float edge, bool keepBelow) {
    std::vector<MeshVertex> kept;
    const auto inside = [&](const MeshVertex& point) {
        const float value = axis == 0 ? point.place.x : point.place.y;
        return keepBelow ? value <= edge : value >= edge;
    };
    for (std::size_t index = 0; index < points.size(); ++index) {
        const MeshVertex& from = points[index];
        const MeshVertex& to = points[(index + 1) % points.size()];
        if (inside(from))
            kept.push_back(from);
        if (inside(from) != inside(to)) {
            const float a = axis == 0 ? from.place.x : from.place.y;
            const float b = axis == 0 ? to.place.x : to.place.y;
            const float t = (edge - a) / (b - a);
            kept.push_back({from.place + (to.place - from.place) * t, {}, from.color});
        }
    }
    return kept;
}

/// Keeps the triangles' parts inside the unit square, each point sampling where it sits: a layer is laid down
/// texel for texel, and a texture is never sampled outside itself (nothing at all is drawn then).
void CutToUnitSquare(Mesh& mesh) {
    Mesh cut;
    for (std::size_t index = 0; index + 2 < mesh.indices.size(); index += 3) {
        std::vector<MeshVertex> points{mesh.vertices[mesh.indices[index]], mesh.vertices[mesh.indices[index + 1]],
                                       mesh.vertices[mesh.indices[index + 2]]};
        for (const auto& [axis, edge, keepBelow] : {std::tuple{0, 0.0f, false}, std::tuple{0, 1.0f, true},
                                                    std::tuple{1, 0.0f, false}, std::tuple{1, 1.0f, true}})
            points = CutByEdge(points, axis, edge, keepBelow);
        for (MeshVertex& point : points)
            point.uv = {std::clamp(point.place.x, 0.0f, 1.0f), std::clamp(point.place.y, 0.0f, 1.0f)};
        cut.AddFan(points);
    }
    mesh = std::move(cut);
}

}  // namespace

Renderer::Impl::Layer Renderer::Impl::AcquireMaskLayer(int width, int height) {
    const auto spare = std::find_if(spareLayers.begin(), spareLayers.end(),
                                    [&](const Layer& layer) { return layer.width == width && layer.height == height; });
    if (spare != spareLayers.end()) {
        Layer layer = std::move(*spare);
        spareLayers.erase(spare);
        return layer;
    }
    SDL_Texture* target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        LogError("cannot make a mask's layer: {}", SDL_GetError());
        return {};
    }
    // The layer is laid down texel for texel, so nothing is to be filtered.
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    return {target, width, height};
}

void Renderer::Impl::PopMaskLayer() {
    FlushBatch();
    const MaskShape mask = *Top().mask;
    const float width = static_cast<float>(Top().width), height = static_cast<float>(Top().height);

    // Cut the layer to the shape...
    scratch.Clear();
    const Rect shapeUv = mask.sprite ? mask.sprite.UvRect() : Rect{0, 0, 1, 1};
    if (mask.sliced && !mask.sprite.borders.IsEmpty())
        AddSlicedMesh(scratch, mask.sprite, mask.quad.Width(), mask.quad.Height(), mask.borderScale);
    else if (mask.fill && mask.inverted)
        AddFilledMesh(scratch, shapeUv, *mask.fill);
    else
        scratch.AddRect({0, 0, 1, 1}, shapeUv);
    SDL_Texture* shape = mask.sprite ? mask.sprite.texture.Internal()->native : nullptr;
    Submit(mask.quad, scratch, shape, mask.inverted ? Blend::CutByAlpha : Blend::KeepByAlpha, {});
    FlushBatch();

    Layer layer = std::move(Top());
    layers.pop_back();
    // ...and lay it down: a mask keeps nothing outside its quad, an inverted one everything there.
    scratch.Clear();
    if (mask.inverted) {
        scratch.AddRect({0, 0, 1, 1}, {0, 0, 1, 1});
    } else {
        // Only the quad (the filled part of it) is laid down, in places across the whole layer, cut to its edges.
        if (mask.fill)
            AddFilledMesh(scratch, {0, 0, 1, 1}, *mask.fill);
        else
            scratch.AddRect({0, 0, 1, 1}, {0, 0, 1, 1});
        for (MeshVertex& vertex : scratch.vertices) {
            const Vector2 at = mask.quad.At(vertex.place.x, vertex.place.y);
            vertex.place = {at.x / width, at.y / height};
            vertex.color = {};
        }
        CutToUnitSquare(scratch);
    }
    const Quad place = Quad::FromRect({0, 0, width, height});
    Submit(place, scratch, layer.target, Blend::Premultiplied, {});
    FlushBatch();
    layer.mask.reset();
    layer.clips.clear();
    spareLayers.push_back(std::move(layer));
}

void Renderer::Impl::UnwindLayers() {
    FlushBatch();
    while (layers.size() > 1) {
        if (Top().mask && !Top().placeholder)
            PopMaskLayer();
        else
            layers.pop_back();
    }
    layers.front().clips.clear();
}

void Renderer::PushMask(const MaskShape& mask) {
    impl->FlushBatch();
    const Impl::Layer& below = impl->Top();
    Impl::Layer layer = impl->AcquireMaskLayer(below.width, below.height);
    if (!layer.target) {
        // Without a layer, draw nothing until the mask is popped rather than draw past the mask.
        layer = {below.target, below.width, below.height, {Rect{}}};
        layer.mask = mask;
        layer.placeholder = true;
        impl->layers.push_back(std::move(layer));
        return;
    }
    if (!below.clips.empty())
        layer.clips.push_back(below.clips.back());
    layer.mask = mask;
    impl->layers.push_back(std::move(layer));
    impl->ClearTarget({0, 0, 0, 0});
}

void Renderer::PopMask() {
    if (!impl->Top().mask) {
        LogWarning("a mask was popped that was not pushed");
        return;
    }
    if (impl->Top().placeholder) {
        impl->layers.pop_back();
        return;
    }
    impl->PopMaskLayer();
}

void Renderer::PushTarget(const Texture& target) {
    impl->FlushBatch();
    if (!target.IsRenderTarget()) {
        LogError("cannot draw into a texture that is not a render target");
        const Impl::Layer& below = impl->Top();
        Impl::Layer placeholder{below.target, below.width, below.height, {Rect{}}};
        placeholder.placeholder = true;
        impl->layers.push_back(std::move(placeholder));
        return;
    }
    impl->layers.push_back({target.Internal()->native, target.Width(), target.Height(), {}, target});
}

void Renderer::PopTarget() {
    if (impl->layers.size() < 2 || impl->Top().mask) {  // A mask must be popped first.
        LogWarning("a target was popped that was not pushed");
        return;
    }
    impl->FlushBatch();
    impl->layers.pop_back();
}

}  // namespace Reelplot::Engine
