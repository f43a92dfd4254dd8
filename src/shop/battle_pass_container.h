#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "shop/shop_data.h"

#include <functional>
#include <string>
#include <vector>

namespace Reelplot::Engine {
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

class ShopController;
class ShopItemView;

/// Shows the battle pass on a fixed row of shop item cards, ordered by the ads each item needs, the last unlocked
/// item first. Each time it is shown the cards with an item pop in one after another; then a card picked at random
/// grows and shrinks back every few seconds. "战令({0}/{1})" counts the cards with an item against the pass.
class BattlePassContainer : public Component {
public:
    std::vector<Handle<ShopItemView>> sceneItems;
    Handle<ShopController> shopController;
    Handle<Text> battlePassLevelText;
    std::vector<std::string> excludeNames;
    float appearInterval = 0.08f;
    float appearScale = 1.2f;
    float appearDuration = 0.18f;
    float highlightInterval = 2.5f;
    float highlightScale = 1.12f;
    float highlightDuration = 0.45f;
    /// Arc layout settings that scenes may carry; the cards keep the places the scene gave them, so nothing here
    /// reads them.
    float radius = 200;
    float startAngle = -60;
    float endAngle = 60;
    float cardScale = 1;
    std::function<float(float)> scaleCurve = [](float) { return 1.0f; };
    float normalScale = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Initialize();
    std::vector<ShopItem> GetBattlePassItems() const;
    void InitializeSceneItems(std::vector<ShopItem> items);
    void UpdateBattlePassLevelText();
    void OnAdCountChanged(int newCount);
    bool IsExcluded(const ShopItem& item) const;
    Routine SequentialAppear();
    Routine RandomHighlightLoop();
    Routine ScaleAndMoveCard(Handle<ShopItemView> card, float targetScale, Vector2 targetPosition, float duration);

    /// Where a card rests between animations, taken when the row is shown.
    struct Resting {
        Handle<ShopItemView> card;
        Vector2 scale;
        Vector2 position;
    };
    const Resting* RestingOf(const ShopItemView& card) const;
    bool IsBound(const ShopItemView& card) const;

    std::vector<Resting> resting;
    /// The cards given an item by the last binding; only these are shown and counted.
    std::vector<Handle<ShopItemView>> boundCards;
    RoutineHandle highlightRoutine;
    bool subscribed = false;
};

}  // namespace Reelplot
