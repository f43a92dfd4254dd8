#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

#include <optional>
#include <vector>

namespace Reelplot {

/// Keeps a top-edge control clear of the rows beside it: where the screen is too narrow for both to share the top
/// edge (4:3, portrait), the control moves down just under whatever of those rows it would cover, and back up once
/// there is room again.
class KeepClearBelow : public Engine::Component {
public:
    /// The rows not to cover; only their visible entries count.
    std::vector<Engine::Handle<Engine::RectTransform>> rows;
    /// Other controls not to cover, whole, while they are visible.
    std::vector<Engine::Handle<Engine::RectTransform>> controls;
    /// Canvas units kept between a row and the control moved under it.
    float gap = 16;

    void LateUpdate() override;

private:
    /// How far down, in screen pixels, the control at its resting place must go to clear the rows; `movedDown` is how
    /// far (in canvas units, negative when down) it now sits from that place.
    float OverlapBelowRows(float movedDown) const;

    std::optional<Engine::Vector2> restingPosition;
};

}  // namespace Reelplot
