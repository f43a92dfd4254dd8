/*
 * Draws with the graphic's own colour multiplied by a separate fade tint, so fades leave the set
 * colour untouched. Changes to either, and enabling, disabling or destroying, mark the UI's
 * content as changed.
 */
#include "engine/ui/graphic.h"

#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_draw_context.h"
#include "engine/ui/ui_state.h"

namespace Reelplot::Engine {

void Graphic::SetColor(const Color& value) {
    if (color == value)
        return;
    color = value;
    SetDirty();
}

Color Graphic::DrawnColor() const {
    return color * fadeTint;
}

Color Graphic::TintedColor(const UiDrawContext& context) const {
    Color drawn = DrawnColor();
    // The group's alpha applies to this draw only: colour 0.8, fade 0.5 and group 0.5 give 0.2.
    drawn.a *= context.groupAlpha;
    return drawn;
}

void Graphic::CrossFadeColor(const Color& target, float seconds, bool ignoreTimeScale, bool useAlpha) {
    fade.Kill();
    // Without `useAlpha` the tint keeps the alpha it has now, including one left by the fade just
    // stopped.
    const Color goal = useAlpha ? target : Color{target.r, target.g, target.b, fadeTint.a};
    if (!(seconds > 0) || !IsActiveAndEnabled()) {
        if (fadeTint != goal) {
            fadeTint = goal;
            SetDirty();
        }
        return;
    }
    // Starts from the current tint, so a fade that replaces another continues without a jump.
    const Color start = fadeTint;
    fade = MakeTween(
        this, seconds, [] {},
        [self = Handle<Graphic>(this), start, goal](float progress) {
            if (!self)
                return;
            self->fadeTint = Color::Lerp(start, goal, progress);
            self->SetDirty();
        });
    fade.SetEase(Ease::Linear).SetUnscaled(ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    CrossFadeColor({fadeTint.r, fadeTint.g, fadeTint.b, alpha}, seconds, ignoreTimeScale, true);
}

void Graphic::SetDirty() const {
    Detail::MarkContentChanged();
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(true);
}

void Graphic::FillMaskShape(const UiDrawContext& context, MaskShape& shape) const {
    shape.quad = context.QuadOf(Transform(), Transform().Rect());
}

void Graphic::OnEnable() {
    SetDirty();
}

void Graphic::OnDisable() {
    SetDirty();
}

void Graphic::OnDestroy() {
    // Stops the running fade, whose step writes to this object.
    fade.Kill();
    SetDirty();
}

}  // namespace Reelplot::Engine
