#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element_source.h"
#include "engine/ui/text_anchor.h"

#include <memory>
#include <string>

namespace Reelplot::Engine {

struct TextLayout;
struct TextSettings;

/// A text in its rectangle: font size, colour, alignment, markup (`<color> <size> <b> <i>`) on or off, wrapping
/// (Chinese breaks between characters, never before closing punctuation), what happens to lines that do not fit,
/// best fit, and line spacing. Layouts read its preferred size: its width unwrapped, its height wrapped to its width.
class Text : public Graphic, public LayoutElementSource {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    /// The text as it shows, markup taken out.
    std::string VisibleText() const;

    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    bool RichText() const { return richText; }
    void SetRichText(bool value);
    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow value);
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow value);
    /// Shrinks or grows the font, in whole sizes between the two, to the largest at which the text fits.
    bool BestFit() const { return bestFit; }
    void SetBestFit(bool value, float minSize = 10, float maxSize = 40);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value);
    bool Bold() const { return bold; }
    void SetBold(bool value);

    /// The text laid out in its rectangle, in the layout's pixels (the canvas's scale times units): for carets and
    /// measurement.
    std::shared_ptr<const TextLayout> CurrentLayout() const;
    /// From the layout's pixels (top-left origin, Y down) to this object's own space, and back.
    Vector2 LayoutToLocal(Vector2 point) const;
    Vector2 LocalToLayout(Vector2 point) const;

    float PreferredWidth() const override;
    /// The height the text needs wrapped to `width` units.
    float PreferredHeightAt(float width) const;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }

    void Draw(UiDrawContext& context) const override;
    void OnEnable() override;

private:
    void Changed(bool sizeChanges = true);
    TextSettings Settings(float pixelScale) const;
    /// Layout pixels per unit: the canvas's scale, so that measuring matches what is drawn.
    float MeasureScale() const;

    std::string text;
    float fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    float lineSpacing = 1;
    bool bold = false;
};

/// The richer text family: the same text and drawing, with markup on and lines running past the bottom rather than
/// dropped, as titles and dialogue lines are written.
class StyledText final : public Text {
public:
    StyledText() { SetVerticalOverflow(VerticalOverflow::Overflow); }
};

}  // namespace Reelplot::Engine
