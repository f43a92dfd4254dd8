/*
 * Lays children out in lines of `perLine`, a number chosen in CalculateLayoutInputHorizontal from
 * the parent's width, the widest child and the limits on lines. The other passes cut the same
 * lines again through Lines(), so the horizontal input must be calculated before them. Sizes are
 * read from the children's size deltas, and only positions are set.
 */
#include "app/widgets/wrapping_row.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

using namespace Engine;

namespace {

/// How many of `size` fit, `gap` apart, in `length`; at least one.
int HowManyFit(float length, float size, float gap) {
    // Written as a negation so that NaN ends here too, along with a zero divisor.
    if (!(size + gap > 0))
        return 1;
    // The last item needs no gap after it, so one gap is added to the length: for 1000 with items
    // of 300 and a gap of 20, 1020 / 320 gives 3, which take up 940.
    return std::max(1, static_cast<int>(std::floor((length + gap) / (size + gap))));
}

float LineWidth(const std::vector<RectTransform*>& line, float gap) {
    float width = 0;
    for (const RectTransform* child : line)
        width += child->SizeDelta().x;
    return width + gap * static_cast<float>(std::max<int>(0, static_cast<int>(line.size()) - 1));
}

float LineHeight(const std::vector<RectTransform*>& line) {
    float height = 0;
    for (const RectTransform* child : line)
        height = std::max(height, child->SizeDelta().y);
    return height;
}

}  // namespace

void WrappingRow::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const std::vector<RectTransform*>& children = Children();
    const int count = static_cast<int>(children.size());
    float widest = 0, tallest = 0;
    for (const RectTransform* child : children) {
        widest = std::max(widest, child->SizeDelta().x);
        tallest = std::max(tallest, child->SizeDelta().y);
    }
    const GameObject* parent = Object().Parent();
    const float width = parent ? parent->Transform().Rect().width : 0;
    const int fit = HowManyFit(width - GetPadding().Horizontal(), widest, spacing);
    // Rounded up: 7 children with 3 fitting need 3 lines. If `maxLines` is 2, `perLine` becomes 4
    // and the lines hold 4 and 3, the first perhaps wider than the parent.
    int lines = std::min(maxLines, (count + fit - 1) / fit);
    if (const RectTransform* screen = room.Get())
        lines = std::min(lines, HowManyFit(screen->Rect().height - keepFree, tallest, spacing));
    // Without children the count comes to 0 lines, which would divide by zero below; `perLine` too
    // must stay at least 1, as Lines() takes a remainder by it.
    lines = std::max(lines, 1);
    perLine = std::max(1, (count + lines - 1) / lines);

    float needed = 0;
    // Lines() already uses the new `perLine` here, so this must come after it is set.
    for (const std::vector<RectTransform*>& line : Lines())
        needed = std::max(needed, LineWidth(line, spacing));
    const float preferred = GetPadding().Horizontal() + needed;
    SetLayoutInputForAxis(preferred, preferred, -1, 0);
}

void WrappingRow::CalculateLayoutInputVertical() {
    const std::vector<std::vector<RectTransform*>> lines = Lines();
    float needed = 0;
    for (const std::vector<RectTransform*>& line : lines)
        needed += LineHeight(line);
    needed += spacing * static_cast<float>(std::max<int>(0, static_cast<int>(lines.size()) - 1));
    const float preferred = GetPadding().Vertical() + needed;
    SetLayoutInputForAxis(preferred, preferred, -1, 1);
}

void WrappingRow::SetLayoutHorizontal() {
    const float room = Transform().Rect().width - GetPadding().Horizontal();
    for (const std::vector<RectTransform*>& line : Lines()) {
        // Each line on its own: a short last line stands in the middle, not at the left under a full one.
        float x = GetPadding().left + (room - LineWidth(line, spacing)) * AlignmentOnAxis(0);
        for (RectTransform* child : line) {
            SetChildAlongAxis(*child, 0, x);
            x += child->SizeDelta().x + spacing;
        }
    }
}

void WrappingRow::SetLayoutVertical() {
    const std::vector<std::vector<RectTransform*>> lines = Lines();
    float needed = 0;
    for (const std::vector<RectTransform*>& line : lines)
        needed += LineHeight(line);
    needed += spacing * static_cast<float>(std::max<int>(0, static_cast<int>(lines.size()) - 1));
    float y = StartOffset(1, needed);
    for (const std::vector<RectTransform*>& line : lines) {
        const float height = LineHeight(line);
        // A child shorter than its line is shifted by its share of the spare height: 60 in a line
        // of 100 at alignment 0.5 starts 20 further along.
        for (RectTransform* child : line)
            SetChildAlongAxis(*child, 1, y + (height - child->SizeDelta().y) * AlignmentOnAxis(1));
        y += height + spacing;
    }
}

// Starts a new line at every index divisible by `perLine`; without children there are no lines at
// all.
std::vector<std::vector<RectTransform*>> WrappingRow::Lines() const {
    std::vector<std::vector<RectTransform*>> lines;
    const std::vector<RectTransform*>& children = Children();
    for (std::size_t index = 0; index < children.size(); ++index) {
        if (index % static_cast<std::size_t>(perLine) == 0)
            lines.emplace_back();
        lines.back().push_back(children[index]);
    }
    return lines;
}

}  // namespace Reelplot
