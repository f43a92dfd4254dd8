#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Tries the shop's unlock rules and its developer resets.
class ShopLogicTest : public Component {
public:
    bool runTestOnStart = false;

    void Awake() override;
    void Start() override;

    void TestShopLogic();
    void ClearAllItemStates();
    void AddAdCount();
    void RegisterCommands();
};

}  // namespace Reelplot
