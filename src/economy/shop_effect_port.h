#pragma once

#include "story/variable_effect.h"

namespace Reelplot {

/// How a shop effect is applied to the shop layer of the variables. The shop implements it and the app connects it
/// through `Port<ShopEffectApplier>`; while it is not connected, there is no shop to apply a reward through.
class ShopEffectApplier {
public:
    virtual ~ShopEffectApplier() = default;
    virtual void ApplyShopEffect(const VariableEffect& effect) = 0;
};

}  // namespace Reelplot
