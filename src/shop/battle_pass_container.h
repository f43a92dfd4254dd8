#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Engine {
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

class ShopController;
class ShopItemView;
struct ShopItem;

/// Shows the battle pass on a fixed row of shop item cards, ordered by the ads each item needs, the last unlocked
/// item first. Each time it is shown the cards pop in one after another; then a card picked at random grows and
/// shrinks back every few seconds. "战令({0}/{1})" counts the cards on show against the pass.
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

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Initialize();
    std::vector<std::shared_ptr<ShopItem>> GetBattlePassItems() const;
    void InitializeSceneItems(std::vector<std::shared_ptr<ShopItem>> items);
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

    std::vector<Resting> resting;
    RoutineHandle highlightRoutine;
    bool subscribed = false;
};

}  // namespace Reelplot
