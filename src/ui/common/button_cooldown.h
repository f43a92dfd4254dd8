#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

/// Makes its button unclickable for a few seconds after each click.
class ButtonCooldown : public Component {
public:
    float cooldown = 3;

    void OnClick();
    bool IsCooling() const { return isCooling; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine CooldownRoutine();

    Handle<Button> btn;
    bool isCooling = false;
    RoutineHandle cooling;
};

}  // namespace Reelplot
