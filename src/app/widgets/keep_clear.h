#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

#include <optional>
#include <vector>

namespace Reelplot {

/// Keeps a control clear of others that may come to share its place: where the screen is too narrow for a top-edge
/// bar beside a row (4:3, portrait), or a dialogue box stands where choices come up, the control moves away just
/// far enough, and back to its resting place once there is room again.
class KeepClear : public Engine::Component {
public:
    enum class Way { Down, Up, Left, InFromRight };

    /// Down: the control goes under what it would cover; up: over it; left: to its left. In from the right: its right
    /// edge draws in and its left edge stays, for a wide box that should keep its place; it counts only what rests
    /// right of its left edge, which drawing in can clear.
    Way way = Way::Down;
    /// Rows whose visible entries count: the objects `depth` levels below each row (1: its children).
    std::vector<Engine::Handle<Engine::RectTransform>> rows;
    int depth = 1;
    /// Other controls that count whole, while they are visible.
    std::vector<Engine::Handle<Engine::RectTransform>> controls;
    /// Canvas units kept between the control and what it moved away from.
    float gap = 16;

    /// The object's keeper that moves it this way, added when it has none: two that move it along one axis would each
    /// undo the other's move.
    static KeepClear& Of(Engine::GameObject& object, Way way);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void MoveClear();
    /// How far, in canvas units, the control now sits from its resting place the way it moves.
    float Moved() const;
    /// How far, in screen pixels, the control at its resting place must move to clear everything.
    float OverlapAtRest() const;

    std::optional<Engine::Vector2> restingPosition;
    float restingWidth = 0;
};

}  // namespace Reelplot
