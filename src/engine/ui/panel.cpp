/*
 * Keeps a panel's style, asks for a redraw only when a different one is set, and draws it with
 * lengths scaled to pixels and colours tinted.
 */
#include "engine/ui/panel.h"

#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_context.h"

namespace Reelplot::Engine {

void Panel::SetStyle(const PanelStyle& value) {
    if (style == value)
        return;
    style = value;
    SetDirty();
}

void Panel::Draw(UiDrawContext& context) const {
    const Color tint = TintedColor(context);
    if (tint.a <= 0)
        return;
    const float scale = context.PixelsPerUnit(Transform());
    // A copy is scaled, so the stored style stays in units for the next draw.
    PanelStyle drawn = style;
    drawn.radius *= scale;
    drawn.borderWidth *= scale;
    drawn.fill = drawn.fill * tint;
    drawn.border = drawn.border * tint;
    context.renderer.DrawPanel(context.QuadOf(Transform(), Transform().Rect()), drawn);
}

}  // namespace Reelplot::Engine
