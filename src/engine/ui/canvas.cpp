/*
 * Fits root canvases to the screen and works out how many pixels one of their units takes.
 * Enabling a canvas registers it in the shared UI state and places it at once if it is a root; the
 * scaler's setters place it again through the scaler's own `OnEnable`. Placing asks an enabled
 * scaler for its factor first and then sizes the rectangle by it, so a factor of 2 on a screen
 * 1920 pixels wide gives a canvas 960 units wide.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/ui_state.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {

void Canvas::SetSortOrder(int order) {
    if (sortOrder == order)
        return;
    sortOrder = order;
    Detail::MarkContentChanged();
}

void Canvas::SetOverrideSorting(bool override) {
    if (overrideSorting == override)
        return;
    overrideSorting = override;
    Detail::MarkContentChanged();
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* object = Object().Parent(); object; object = object->Parent())
        if (const Canvas* above = object->GetComponent<Canvas>(); above && above->IsEnabled())
            return false;
    return true;
}

// Goes on walking after a match, so the topmost enabled canvas wins, not the nearest. Disabled
// canvases on the way are passed over.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* object = Object().Parent(); object; object = object->Parent())
        if (Canvas* above = object->GetComponent<Canvas>(); above && above->IsEnabled())
            root = above;
    return *root;
}

void Canvas::ForceUpdateCanvases() {
    Detail::PlaceCanvases();
    Detail::RunLayouts();
}

void Canvas::OnEnable() {
    Detail::Register(Detail::Ui().canvases, *this);
    Detail::MarkContentChanged();
    if (IsRootCanvas())
        PlaceOnScreen();
}

void Canvas::OnDisable() {
    Detail::Unregister(Detail::Ui().canvases, *this);
    Detail::MarkContentChanged();
}

void Canvas::PlaceOnScreen() {
    const ScreenSize screen = Screen();
    const Vector2 screenSize{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        scaleFactor = scaler->ScaleFor(screenSize);

    // Whatever the parents' rectangles, the canvas covers the screen: its pivot goes to the screen's centre in the
    // parent's space, and its scale undoes the parent's.
    RectTransform& transform = Transform();
    Vector2 center = screenSize / 2;
    Vector2 corner;
    float parentScale = 1;
    if (const GameObject* parent = Object().Parent()) {
        const RectTransform& parentTransform = parent->Transform();
        center = parentTransform.FromScreen(center);
        // With zero anchors, the pivot sits at the parent rectangle's low corner plus the anchored position.
        const RectTransform::Area parentArea = parentTransform.Rect();
        corner = {parentArea.xMin, parentArea.yMin};
        const Affine2D& toScreen = parentTransform.LocalToScreen();
        // Taking the length of both terms gives the scale even under a rotated parent, where `a`
        // alone would shrink with the angle.
        parentScale = std::hypot(toScreen.a, toScreen.b);
        // The negated test also catches NaN. Like a parent collapsed to zero, it would spoil the
        // division by `parentScale` below.
        if (!(parentScale > 1e-6f))
            parentScale = 1;
    }
    transform.SetAnchors({0, 0}, {0, 0});
    transform.SetPivot({0.5f, 0.5f});
    transform.SetRotation(0);
    transform.SetLocalScale(Vector2{1, 1} * (scaleFactor / parentScale));
    transform.SetSizeDelta(screenSize / scaleFactor);
    // If the parent's rectangle starts at (-960, -540) and the screen's centre is (0, 0) in its
    // space, the anchored position is (960, 540).
    transform.SetAnchoredPosition(center - corner);
}

void CanvasScaler::SetScaleMode(Mode newMode) {
    mode = newMode;
    OnEnable();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution = resolution;
    OnEnable();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    match = std::clamp(value, 0.0f, 1.0f);
    OnEnable();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    constantScale = factor;
    OnEnable();
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (mode == Mode::ConstantPixelSize)
        return constantScale > 0 ? constantScale : 1;
    // Keeps zero and negative sizes away from the divisions and logarithms below; written as a
    // negation, it turns NaN away too.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0))
        return 1;
    // Blending logarithms keeps the scale halfway between when the screen is wider on one axis and narrower on the
    // other: 2x wider and 2x shorter at 0.5 gives 1, not 1.25.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 960x1080 screen against 1920x1080 has logarithms -1 and 0: match 0 gives a scale of 0.5,
    // match 1 gives 1, and 0.5 gives about 0.71.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// Also the last step of every setter, so a change shows at once. On a nested canvas it does
// nothing.
void CanvasScaler::OnEnable() {
    if (!IsActiveAndEnabled())
        return;
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
        canvas->PlaceOnScreen();
}

}  // namespace Reelplot::Engine
