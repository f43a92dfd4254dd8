#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Spins a loading indicator clockwise, one turn a second, while enabled.
class LoadingCircleAnimation : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Reelplot
