/*
 * Shows the battle-pass items of the shop on a fixed row of cards placed in the scene. The items
 * are filtered, sorted by required ad count and bound to the cards, with the furthest unlocked
 * item in front; a change of the ad count binds them again. Enabling the component records where
 * each card rests, hides the row and lets the bound cards pop in one by one, after which a loop
 * highlights random cards. The binding list ties this together: it decides which cards appear and
 * what the level text counts. Disabling puts the cards back to their recorded places.
 */
#include "shop/battle_pass_container.h"

#include "engine/platform/random.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/letter_case.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

namespace {

// Adds the group on first use, so the animations can fade cards that were set up without one.
CanvasGroup& GroupOf(GameObject& card) {
    if (CanvasGroup* group = card.GetComponent<CanvasGroup>())
        return *group;
    return card.AddComponent<CanvasGroup>();
}

}  // namespace

// ---- Life ----

void BattlePassContainer::Awake() {
    // Binding comes first, because the level text counts the bound cards.
    Initialize();
    UpdateBattlePassLevelText();
}

void BattlePassContainer::Start() {
    if (!sceneItems.empty())
        return;
    LogManager::LogWarning("[BattlePassContainer] Start时发现场景物品为空，尝试重新初始化");
    Initialize();
}

void BattlePassContainer::OnDestroy() {
    // Nothing to undo when Initialize returned early and never subscribed.
    if (!subscribed)
        return;
    if (ShopManager* shop = SingleInstance<ShopManager>::Registered())
        shop->OnAdCountChanged.Remove(this, &BattlePassContainer::OnAdCountChanged);
}

void BattlePassContainer::OnEnable() {
    // Recorded before any animation touches the cards. This relies on OnDisable having restored
    // them: a card left halfway through its growth would otherwise have that size taken as its
    // resting scale.
    resting.clear();
    for (const Handle<ShopItemView>& handle : sceneItems) {
        ShopItemView* card = handle.Get();
        if (!card)
            continue;
        resting.push_back({handle, card->Transform().LocalScale(), card->Transform().AnchoredPosition()});
        card->Object().SetActive(false);
    }
    StartRoutine(SequentialAppear());
    UpdateBattlePassLevelText();
}

void BattlePassContainer::OnDisable() {
    if (highlightRoutine)
        StopRoutine(highlightRoutine);
    // Cleared so that a later disable, coming before a new highlight loop has begun, does not try
    // to stop the old one.
    highlightRoutine = {};
    for (const Resting& place : resting) {
        ShopItemView* card = place.card.Get();
        if (!card)
            continue;
        card->Transform().SetLocalScale(place.scale);
        card->Transform().SetAnchoredPosition(place.position);
        card->Object().SetActive(false);
    }
}

// ---- Binding ----

void BattlePassContainer::Initialize() {
    if (sceneItems.empty()) {
        LogManager::LogError("[BattlePassContainer] 场景中没有配置物品！");
        return;
    }
    std::vector<ShopItem> items = GetBattlePassItems();
    if (items.empty()) {
        LogManager::LogWarning("[BattlePassContainer] 没有找到战令商品！");
        return;
    }
    InitializeSceneItems(std::move(items));
    // Initialize can run more than once; the flag keeps the handler from being added twice and
    // called twice for each change.
    if (subscribed)
        return;
    ShopManager::Instance()->OnAdCountChanged.Add(this, &BattlePassContainer::OnAdCountChanged);
    subscribed = true;
}

// Compares whole names without regard to letter case: an entry "Gold Pass" excludes "gold pass"
// but not "gold pass 2".
bool BattlePassContainer::IsExcluded(const ShopItem& item) const {
    const std::string name = Engine::ToLower(item.name);
    return std::any_of(excludeNames.begin(), excludeNames.end(),
                       [&name](const std::string& excluded) { return Engine::ToLower(excluded) == name; });
}

// Returns copies, so the unlock flags set here and the sorting leave the shop's own categories
// untouched. An empty result stands for a missing shop, no categories or no matching item.
std::vector<ShopItem> BattlePassContainer::GetBattlePassItems() const {
    ShopManager* shop = SingleInstance<ShopManager>::Find();
    if (!shop) {
        LogManager::LogError("[BattlePassContainer] ShopManager实例不存在，无法获取商品！");
        return {};
    }
    if (shop->categories.empty()) {
        LogManager::LogWarning("[BattlePassContainer] 没有找到任何商品分类！");
        return {};
    }
    std::vector<ShopItem> items;
    for (const ShopCategory& category : shop->categories)
        for (const ShopItem& item : category.items)
            if (item.isBattlePassItem && !IsExcluded(item))
                items.push_back(item);
    for (ShopItem& item : items)
        item.isVideoUnlocked = shop->IsVideoUnlocked(item.id);
    // Items with equal counts keep the shop's order: counts 5, 0, 5 become 0, then the first 5,
    // then the second.
    std::stable_sort(items.begin(), items.end(), [](const ShopItem& left, const ShopItem& right) {
        return left.requiredAdCount < right.requiredAdCount;
    });
    return items;
}

// Expects the items in ascending order of required ads, since the search from the back takes the
// last unlocked one as the furthest. With items 0 to 3, of which 0 and 1 are unlocked, the cards
// show 1, 0, 2, 3; with three cards, item 3 is left out.
void BattlePassContainer::InitializeSceneItems(std::vector<ShopItem> items) {
    std::erase_if(items, [this](const ShopItem& item) { return IsExcluded(item); });
    ShopManager* shop = ShopManager::Instance();
    // The first card shows the furthest item unlocked, else the first of the pass.
    int lead = -1;
    for (int index = static_cast<int>(items.size()) - 1; index >= 0; --index) {
        items[index].isVideoUnlocked = shop->IsVideoUnlocked(items[index].id);
        if (items[index].isVideoUnlocked) {
            lead = index;
            break;
        }
    }
    if (lead < 0 && !items.empty()) {
        items.front().isVideoUnlocked = shop->IsVideoUnlocked(items.front().id);
        lead = 0;
    }

    // Rebuilt from nothing on each call, so a card that no longer has an item drops out.
    boundCards.clear();
    std::size_t cardIndex = 0;
    // Binds an item to the next card that still exists and returns false once the cards run out.
    // The index is captured by reference, so each call goes on where the last one stopped.
    const auto bindNext = [this, &cardIndex](const ShopItem& item) {
        while (cardIndex < sceneItems.size() && !sceneItems[cardIndex])
            ++cardIndex;
        if (cardIndex >= sceneItems.size())
            return false;
        ShopItemView* card = sceneItems[cardIndex++].Get();
        card->Initialize(item, shopController);
        card->UpdateView();
        boundCards.emplace_back(card);
        return true;
    };
    if (lead >= 0 && bindNext(items[lead])) {
        for (int index = 0; index < static_cast<int>(items.size()); ++index) {
            if (index == lead)
                continue;
            // The search above stopped at the lead, so the items before it have not had their
            // flags refreshed there.
            items[index].isVideoUnlocked = shop->IsVideoUnlocked(items[index].id);
            if (!bindNext(items[index]))
                break;
        }
    }
    // Hides the cards left over. Bound cards are not switched on here; SequentialAppear does that.
    for (const Handle<ShopItemView>& handle : sceneItems)
        if (ShopItemView* card = handle.Get(); card && !IsBound(*card))
            card->Object().SetActive(false);
}

bool BattlePassContainer::IsBound(const ShopItemView& card) const {
    return std::any_of(boundCards.begin(), boundCards.end(),
                       [&card](const Handle<ShopItemView>& bound) { return bound.Get() == &card; });
}

// The result points into `resting`, which OnEnable clears and refills. The routines therefore copy
// the scale and position out before they first wait.
const BattlePassContainer::Resting* BattlePassContainer::RestingOf(const ShopItemView& card) const {
    const auto found = std::find_if(resting.begin(), resting.end(),
                                    [&card](const Resting& place) { return place.card.Get() == &card; });
    return found == resting.end() ? nullptr : &*found;
}

// The new count is not needed, because the items and their unlock flags are read again from the
// shop. The rebinding can move a newly unlocked item to the front card.
void BattlePassContainer::OnAdCountChanged(int /*newCount*/) {
    std::vector<ShopItem> items = GetBattlePassItems();
    if (items.empty()) {
        LogManager::LogWarning("[BattlePassContainer] 没有找到战令商品！");
        return;
    }
    InitializeSceneItems(std::move(items));
    for (const Handle<ShopItemView>& handle : sceneItems)
        if (ShopItemView* card = handle.Get())
            card->UpdateView();
    UpdateBattlePassLevelText();
}

void BattlePassContainer::UpdateBattlePassLevelText() {
    Text* text = battlePassLevelText.Get();
    if (!text || GetBattlePassItems().empty())
        return;
    // The total includes excluded items and those without a card. With 8 battle-pass items, 1 of
    // them excluded, and 6 cards, the text reads "战令(6/8)".
    int total = 0;
    if (ShopManager* shop = SingleInstance<ShopManager>::Find())
        for (const ShopCategory& category : shop->categories)
            total += static_cast<int>(std::count_if(category.items.begin(), category.items.end(),
                                                    [](const ShopItem& item) { return item.isBattlePassItem; }));
    // Counted by binding, not by what is active: the row is hidden for its pop-in whenever this runs.
    text->SetText(fmt::format("战令({}/{})", static_cast<int>(boundCards.size()), total));
}

// ---- Animation ----

Routine BattlePassContainer::SequentialAppear() {
    for (std::size_t index = 0; index < sceneItems.size(); ++index) {
        // The handle is what lasts across the waits; a card may be destroyed between frames, so
        // the pointer is fetched again after each one.
        const Handle<ShopItemView> handle = sceneItems[index];
        ShopItemView* card = handle.Get();
        // A card without an item stays hidden: it would pop in blank.
        if (!card || !IsBound(*card))
            continue;
        const Resting* place = RestingOf(*card);
        const Vector2 restScale = place ? place->scale : card->Transform().LocalScale();
        const Vector2 restPosition = place ? place->position : card->Transform().AnchoredPosition();
        // The small scale and zero alpha are set before the first wait, so the card does not flash
        // up at full size when it is switched on.
        card->Transform().SetLocalScale({appearScale, appearScale});
        card->Transform().SetAnchoredPosition(restPosition);
        card->Object().SetActive(true);
        GroupOf(card->Object()).SetAlpha(0);
        const Vector2 start = card->Transform().LocalScale();
        for (float elapsed = 0; elapsed < appearDuration; elapsed += Time().deltaTime) {
            ShopItemView* shown = handle.Get();
            // Leaves just this card's animation; the row goes on with the next card after the
            // usual interval.
            if (!shown)
                break;
            // With a duration of 0.4 and 0.1 elapsed, t is 0.25, and a card growing from scale 0
            // to 1 stands at 0.25.
            const float t = std::clamp(elapsed / appearDuration, 0.0f, 1.0f);
            shown->Transform().SetLocalScale(start + (restScale - start) * t);
            GroupOf(shown->Object()).SetAlpha(t);
            co_await NextFrame();
        }
        // The loop ends before t is set to 1, so the resting values are written out exactly here.
        // With a duration of zero, this is the step that shows the card.
        if (ShopItemView* shown = handle.Get()) {
            shown->Transform().SetLocalScale(restScale);
            shown->Transform().SetAnchoredPosition(restPosition);
            GroupOf(shown->Object()).SetAlpha(1);
        }
        // Cards follow one another without overlap: three cards with a duration of 0.3 and an
        // interval of 0.1 take at least 1.2 seconds.
        co_await WaitSeconds(appearInterval);
    }
    // Started after the last card is in, so the pop-in and the highlight do not both set the scale
    // of a card. The handle is kept for OnDisable to stop the loop.
    highlightRoutine = StartRoutine(RandomHighlightLoop());
}

Routine BattlePassContainer::RandomHighlightLoop() {
    while (true) {
        // Waiting comes first in each round, so the `continue` branches below cannot spin without
        // giving up the frame.
        co_await WaitSeconds(highlightInterval);
        if (sceneItems.empty())
            continue;
        const Handle<ShopItemView> picked = sceneItems[RandomInt(0, static_cast<int>(sceneItems.size()))];
        ShopItemView* card = picked.Get();
        if (!card || card->IsShowingDetail())
            continue;
        const Resting* place = RestingOf(*card);
        const Vector2 restScale = place ? place->scale : card->Transform().LocalScale();
        const Vector2 restPosition = place ? place->position : card->Transform().AnchoredPosition();
        // Awaited one after the other: the card grows, then shrinks back, before the next pick, so
        // this loop moves one card at a time.
        co_await ScaleAndMoveCard(picked, highlightScale, restPosition, highlightDuration);
        co_await ScaleAndMoveCard(picked, restScale.x, restPosition, highlightDuration);
    }
}

// Moves a card from wherever it stands to the target, which lets the second half of a highlight
// start where the first ended. It stops without a final step when the card is gone or its detail
// opens during the animation.
Routine BattlePassContainer::ScaleAndMoveCard(Handle<ShopItemView> card, float targetScale, Vector2 targetPosition,
                                              float duration) {
    ShopItemView* view = card.Get();
    if (!view || view->IsShowingDetail())
        co_return;
    const Vector2 startScale = view->Transform().LocalScale();
    const Vector2 endScale{targetScale, targetScale};
    const Vector2 startPosition = view->Transform().AnchoredPosition();
    const float startAlpha = GroupOf(view->Object()).Alpha();
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        view = card.Get();
        // An opened detail owns the card: the highlight lets go of it where it is.
        if (!view || view->IsShowingDetail())
            co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        view->Transform().SetLocalScale(startScale + (endScale - startScale) * t);
        view->Transform().SetAnchoredPosition(startPosition + (targetPosition - startPosition) * t);
        // Brings the alpha up to 1 from its present value: from 0.6, halfway through gives 0.8.
        GroupOf(view->Object()).SetAlpha(startAlpha + (1 - startAlpha) * t);
        co_await NextFrame();
    }
    // Sets the exact end values, since the last frame of the loop falls short of them. A duration
    // of zero skips the loop and jumps straight here.
    if ((view = card.Get())) {
        view->Transform().SetLocalScale(endScale);
        view->Transform().SetAnchoredPosition(targetPosition);
        GroupOf(view->Object()).SetAlpha(1);
    }
}

}  // namespace Reelplot
