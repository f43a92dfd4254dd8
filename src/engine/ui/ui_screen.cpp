/*
 * Draws the canvases and decides when a new picture is due. The draw step asks NeedsRedraw, draws
 * into the attached window's renderer and presents the result. RenderScreen brings the layouts up
 * to date, draws the surfaces between BeginFrame and EndFrame, and then notes the transform and
 * content versions, which keeps NeedsRedraw false until one of them changes. A single
 * UiDrawContext passes through the whole hierarchy; DrawSubtree changes its alpha, masks and clips
 * on the way down and undoes them on the way up.
 */
#include "engine/ui/ui_screen.h"

#include "engine/base/run_state.h"
#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_state.h"
#include "engine/ui/ui_surfaces.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {

// Corners go top left, top right, bottom right, bottom left in the object's own space. Each is
// transformed by itself, so a rotation survives in the quad.
Quad UiDrawContext::QuadOf(const RectTransform& transform, const RectTransform::Area& area) const {
    const Affine2D& toScreen = transform.LocalToScreen();
    const float right = area.xMin + area.width, top = area.yMin + area.height;
    return {ToTarget(toScreen.Apply({area.xMin, top})), ToTarget(toScreen.Apply({right, top})),
            ToTarget(toScreen.Apply({right, area.yMin})), ToTarget(toScreen.Apply({area.xMin, area.yMin}))};
}

// With a = 2, b = 0 and a target scale of 1.5 this gives 3. Taking the length of both parts keeps
// the result steady when a rotation shifts scale from `a` to `b`, as long as the target scales x
// and y alike.
float UiDrawContext::PixelsPerUnit(const RectTransform& transform) const {
    const Affine2D& toScreen = transform.LocalToScreen();
    return std::hypot(toScreen.a * targetScale.x, toScreen.b * targetScale.y);
}

namespace {

// Clips are given to the renderer as upright boxes, so a rotated RectMask2D clips to the box
// around it.
Rect TargetBounds(const UiDrawContext& context, const RectTransform& transform) {
    const Quad quad = context.QuadOf(transform, transform.Rect());
    return quad.Bounds();
}

template <class T>
T* FirstEnabled(const GameObject& object) {
    for (T* component : object.GetComponents<T>())
        if (component->IsEnabled())
            return component;
    return nullptr;
}

// Declared ahead because DrawChildren and DrawSubtree call each other.
void DrawSubtree(const GameObject& object, const Canvas& surface, UiDrawContext& context);

void DrawChildren(const GameObject& object, const Canvas& surface, UiDrawContext& context) {
    for (int index = 0; index < object.ChildCount(); ++index)
        DrawSubtree(object.Child(index), surface, context);
}

void DrawSubtree(const GameObject& object, const Canvas& surface, UiDrawContext& context) {
    // A nested surface has its own entry in SortedSurfaces; going on into it here would draw it
    // twice, and in the wrong order.
    if (!object.ActiveInHierarchy() || Detail::StartsOtherSurface(object, surface))
        return;
    // The context is shared with the siblings drawn next, so this object's fading must be undone
    // at the end.
    const float inherited = context.groupAlpha;
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->IsEnabled())
            context.groupAlpha = (group->IgnoreParentGroups() ? 1 : context.groupAlpha) * group->Alpha();
    if (context.groupAlpha > 0) {
        const Graphic* graphic = FirstEnabled<Graphic>(object);
        // A mask takes its shape from the graphic, so without an enabled graphic it has no effect.
        const Mask* mask = graphic ? FirstEnabled<Mask>(object) : nullptr;
        const RectMask2D* clip = FirstEnabled<RectMask2D>(object);
        // Drawn before the object's own mask and clip are pushed, so these cut only its children.
        if (graphic && (!mask || mask->ShowMaskGraphic()))
            graphic->Draw(context);
        if (mask) {
            MaskShape shape;
            graphic->FillMaskShape(context, shape);
            shape.inverted = mask->Inverted();
            context.renderer.PushMask(shape);
        }
        if (clip)
            context.renderer.PushClip(TargetBounds(context, object.Transform()));
        DrawChildren(object, surface, context);
        // Popped in the reverse order of pushing: the clip went on last and comes off first.
        if (clip)
            context.renderer.PopClip();
        if (mask)
            context.renderer.PopMask();
    }
    context.groupAlpha = inherited;
}

void DrawSurfaces(Renderer& renderer) {
    const ScreenSize screen = Screen();
    const Vector2 target = renderer.TargetSize();
    UiDrawContext context{renderer};
    context.screenHeight = static_cast<float>(screen.height);
    // Scales screen pixels to the target: a screen 1000 wide drawn into a target 2000 wide gives
    // 2. A screen without size gives 1 and no division by zero.
    context.targetScale = {screen.width > 0 ? target.x / static_cast<float>(screen.width) : 1,
                           screen.height > 0 ? target.y / static_cast<float>(screen.height) : 1};
    for (const Canvas* surface : Detail::SortedSurfaces()) {
        const GameObject& root = surface->Object();
        // A nested surface still fades with the groups above it.
        context.groupAlpha = root.Parent() ? CanvasGroup::EffectOn(*root.Parent()).alpha : 1;
        DrawSubtree(root, *surface, context);
    }
}

/// The attached window's renderer, while that window is the open one.
Renderer* AttachedRenderer() {
    Detail::UiState& ui = Detail::Ui();
    const GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    // A closed window clears the device's renderer; a pointer that no longer matches it is never followed.
    if (!ui.screenRenderer || !device || device->drawing != ui.screenRenderer) {
        ui.screenRenderer = nullptr;
        ui.present = nullptr;
    }
    return ui.screenRenderer;
}

}  // namespace

namespace Detail {

void RunDrawStep() {
    if (!UiScreen::NeedsRedraw())
        return;
    // With no window attached nothing is noted as drawn, so the change stays due until a picture
    // is made.
    if (Renderer* renderer = AttachedRenderer()) {
        UiScreen::RenderScreen(*renderer);
        if (Ui().present)
            Ui().present();
    }
}

}  // namespace Detail

void UiScreen::AttachWindow(Window& window) {
    Detail::UiState& ui = Detail::Ui();
    ui.screenRenderer = &window.Graphics();
    // The window is captured by reference, so this must not be called once the window is gone.
    // RunDrawStep gets here only after AttachedRenderer has matched the renderer with the
    // device's.
    ui.present = [&window] { window.Present(); };
    // A newly attached window has no picture yet, even when nothing in the UI has changed.
    RequestRedraw();
}

void UiScreen::DetachWindow() {
    Detail::UiState& ui = Detail::Ui();
    ui.screenRenderer = nullptr;
    ui.present = nullptr;
}

void UiScreen::RenderScreen(Renderer& renderer) {
    Detail::UiState& ui = Detail::Ui();
    // Layouts are brought up to date first, so that a picture taken before any frame still shows them.
    Detail::RunLayoutStep();
    renderer.BeginFrame(ui.clearColor);
    DrawSurfaces(renderer);
    renderer.EndFrame();
    // Noted after the layout step, which may itself move transforms; a version read before it
    // could make this picture look outdated at once.
    ui.drawnTransforms = RectTransform::Version();
    ui.drawnContent = ui.contentVersion;
    ++ui.drawCount;
}

bool UiScreen::RenderScreen() {
    // Goes by the device's current renderer, not by AttachWindow, and does not present the
    // picture.
    const GraphicsDevice* device = ExistingRunState<GraphicsDevice>();
    if (!device || !device->drawing)
        return false;
    RenderScreen(*device->drawing);
    return true;
}

bool UiScreen::NeedsRedraw() {
    const Detail::UiState& ui = Detail::Ui();
    // The versions are compared for equality only. The content version starts at 1 and the drawn
    // one at 0, so the first picture is always due.
    return ui.drawnTransforms != RectTransform::Version() || ui.drawnContent != ui.contentVersion;
}

void UiScreen::RequestRedraw() {
    Detail::MarkContentChanged();
}

int UiScreen::DrawCount() {
    return Detail::Ui().drawCount;
}

void UiScreen::SetClearColor(const Color& color) {
    Detail::Ui().clearColor = color;
    // The clear colour is not part of either version, so the change has to be announced.
    RequestRedraw();
}

}  // namespace Reelplot::Engine
