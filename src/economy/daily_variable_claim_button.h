#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Reelplot::Engine {
class Button;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

/// Offers the once-a-day variable reward: a tap claims it, and the button shows whether today's is still there.
class DailyVariableClaimButton : public Component {
public:
    Handle<Button> button;
    /// The state under the button: claimable, or claimed today.
    Handle<Text> stateText;
    /// The badge shown while today's reward waits.
    Handle<GameObject> badge;

    void OnClick();
    /// Redraws from the manager; the day can turn while the button is shown.
    void Refresh();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool wired = false;
    bool lastClaimable = false;
    bool drawn = false;
};

}  // namespace Reelplot
