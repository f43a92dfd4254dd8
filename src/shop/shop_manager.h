#pragma once

#include "economy/shop_effect_port.h"
#include "engine/scene/component.h"
#include "story/variable_effect.h"

namespace Reelplot {

/// The shop's owner. It applies item effects to the shop layer of the story variables.
class ShopManager : public Component, public ShopEffectApplier {
public:
    /// The registered manager, else the one in the scene, else a new one.
    static ShopManager* Instance();

    /// Applies one effect to a shop-layer variable, in single-precision arithmetic; a subtraction stops at 0 and a
    /// division by 0 changes nothing. The effect's expression is not evaluated.
    void ApplyShopEffect(const VariableEffect& effect) override;

    void Awake() override;
    void OnDestroy() override;

private:
    bool duplicate = false;
};

}  // namespace Reelplot
