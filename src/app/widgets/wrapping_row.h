#pragma once

#include "engine/base/handle.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_group.h"

#include <vector>

namespace Reelplot {

/// A row of children that breaks into further lines where its parent is too narrow for it, as an offer of cards does
/// on a portrait screen: as many to a line as the parent's width holds, the lines as even as they can be and each
/// centred, no more of them than `maxLines` and than the height of `room`, less `keepFree`, holds. What still does not
/// fit makes the lines longer than the parent, for a scroll view around it to scroll. Children keep their own sizes.
class WrappingRow final : public Engine::LayoutGroup {
public:
    float Spacing() const { return spacing; }
    void SetSpacing(float value) { Set(spacing, value); }
    int MaxLines() const { return maxLines; }
    void SetMaxLines(int value) { Set(maxLines, value < 1 ? 1 : value); }

    /// What bounds the lines' height: the screen the row stands on.
    Engine::Handle<Engine::RectTransform> room;
    /// Canvas units of `room`'s height kept for what stands above and below the row.
    float keepFree = 0;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    /// The children of each line, in order.
    std::vector<std::vector<Engine::RectTransform*>> Lines() const;

    float spacing = 0;
    int maxLines = 2;
    int perLine = 1;
};

}  // namespace Reelplot
