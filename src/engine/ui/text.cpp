/*
 * Measures and draws a string in its rectangle. Setters store a value and call Changed, which asks
 * for a redraw and, where the preferred size may differ, for a new layout. Settings gathers the
 * fields for the text engine, which works in pixels, so sizes are multiplied by a scale on the way
 * in and divided by it on the way out. Measuring uses the root canvas's scale, while Draw takes
 * the scale of its render target.
 */
#include "engine/ui/text.h"

#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_layout_draw.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/ui_draw_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Reelplot::Engine {

void Text::SetText(std::string value) {
    if (text == value)
        return;
    text = std::move(value);
    Changed();
}

std::string Text::VisibleText() const {
    return richText ? StripRichTextTags(text) : text;
}

// Alignment and vertical overflow pass false: they move or drop lines inside the rectangle, so
// other elements need no new layout.
void Text::Changed(bool sizeChanges) {
    SetDirty();
    if (sizeChanges)
        LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

void Text::SetFontSize(float value) {
    // Clamped before the comparison, so asking for 0 when the size is already 1 changes nothing.
    value = std::clamp(value, 1.0f, 1000.0f);
    if (fontSize != value)
        fontSize = value, Changed();
}

void Text::SetAlignment(TextAnchor value) {
    if (alignment != value)
        alignment = value, Changed(false);
}

void Text::SetRichText(bool value) {
    if (richText != value)
        richText = value, Changed();
}

void Text::SetHorizontalOverflow(HorizontalOverflow value) {
    if (horizontalOverflow != value)
        horizontalOverflow = value, Changed();
}

void Text::SetVerticalOverflow(VerticalOverflow value) {
    if (verticalOverflow != value)
        verticalOverflow = value, Changed(false);
}

void Text::SetBestFit(bool value, float newMinSize, float newMaxSize) {
    bestFit = value;
    minSize = std::max(1.0f, newMinSize);
    // The upper size never falls below the lower: 20 and 10 become 20 and 20.
    maxSize = std::max(minSize, newMaxSize);
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (lineSpacing != value)
        lineSpacing = value, Changed();
}

void Text::SetBold(bool value) {
    if (bold != value)
        bold = value, Changed();
}

TextSettings Text::Settings(float pixelScale) const {
    TextSettings settings;
    settings.fontSize = fontSize;
    settings.lineSpacing = lineSpacing;
    // TextAnchor lists its values row by row, three to a row, starting from zero. MiddleRight is
    // 5, so 5 % 3 = 2 is the column and 5 / 3 = 1 the row. Reordering that enum would break this.
    const int anchor = static_cast<int>(alignment);
    settings.horizontal = static_cast<HorizontalAlignment>(anchor % 3);
    settings.vertical = static_cast<VerticalAlignment>(anchor / 3);
    settings.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    settings.truncate = verticalOverflow == VerticalOverflow::Truncate;
    settings.richText = richText;
    settings.bold = bold;
    settings.bestFit = bestFit;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.pixelScale = pixelScale;
    return settings;
}

// Outside a canvas one unit counts as one pixel.
float Text::MeasureScale() const {
    const Canvas* canvas = GetCanvas();
    return canvas ? const_cast<Canvas*>(canvas)->RootCanvas().ScaleFactor() : 1.0f;
}

std::shared_ptr<const TextLayout> Text::CurrentLayout() const {
    const float scale = MeasureScale();
    const RectTransform::Area area = Transform().Rect();
    return LayOutText(text, Settings(scale), area.Size() * scale);
}

// Y flips, as the layout counts down from the top edge. With xMin -50, yMin -20, height 40 and
// scale 2, the point (20, 10) becomes (-50 + 10, 20 - 5) = (-40, 15); LocalToLayout turns it back
// into (20, 10).
Vector2 Text::LayoutToLocal(Vector2 point) const {
    const float scale = MeasureScale();
    const RectTransform::Area area = Transform().Rect();
    return {area.xMin + point.x / scale, area.yMin + area.height - point.y / scale};
}

Vector2 Text::LocalToLayout(Vector2 point) const {
    const float scale = MeasureScale();
    const RectTransform::Area area = Transform().Rect();
    return {(point.x - area.xMin) * scale, (area.yMin + area.height - point.y) * scale};
}

float Text::PreferredWidth() const {
    const float scale = MeasureScale();
    return PreferredTextWidth(text, Settings(scale)) / scale;
}

float Text::PreferredHeight() const {
    // Wrapped height depends on the rectangle's current width, so the width must be settled before
    // this is read. Overflowing lines have wrapping off in the settings, and 0 is passed instead.
    return PreferredHeightAt(horizontalOverflow == HorizontalOverflow::Wrap ? Transform().Rect().width : 0);
}

float Text::PreferredHeightAt(float width) const {
    const float scale = MeasureScale();
    // A negative width is treated as 0.
    return PreferredTextHeight(text, Settings(scale), std::max(0.0f, width) * scale) / scale;
}

void Text::Draw(UiDrawContext& context) const {
    const Color tint = TintedColor(context);
    if (tint.a <= 0 || text.empty())
        return;
    // Laid out at the size it shows in the target, so that glyphs are drawn at their own pixel size.
    const float scale = context.PixelsPerUnit(Transform());
    // Also turns away NaN, before the scale sizes the layout.
    if (!(scale > 0))
        return;
    const RectTransform::Area area = Transform().Rect();
    const auto layout = LayOutText(text, Settings(scale), area.Size() * scale);
    const Affine2D& toScreen = Transform().LocalToScreen();
    const Vector2 topLeft = context.ToTarget(toScreen.Apply({area.xMin, area.yMin + area.height}));
    // Maps a point one unit to the right of the corner, so the difference gives the direction the
    // text runs in on the target.
    const Vector2 across = context.ToTarget(toScreen.Apply({area.xMin + 1, area.yMin + area.height})) - topLeft;
    TextPlacement placement;
    placement.position = topLeft;
    // In degrees, with the target's Y pointing down: an across of (0, -3), running up the target,
    // gives -90.
    placement.rotation = std::atan2(across.y, across.x) * 180 / std::numbers::pi_v<float>;
    DrawTextLayout(context.renderer, *layout, placement, tint);
}

void Text::OnEnable() {
    Graphic::OnEnable();
    // An enabled text brings its preferred size into the layout, so that has to be worked out
    // again.
    LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

}  // namespace Reelplot::Engine
