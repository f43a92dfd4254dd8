#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Scales a window of fixed size down, never up, so that it keeps inside its parent with a margin on each side
/// however narrow the screen: a portrait screen shows the whole of a window laid out for landscape.
class FitWithin : public Engine::Component {
public:
    /// Canvas units kept free on each side.
    float margin = 24;

    void LateUpdate() override;
};

}  // namespace Reelplot
