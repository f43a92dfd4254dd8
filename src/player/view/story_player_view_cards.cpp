// The card area of the in-play screen: cards appear one after another in a horizontal scroll view, report the card
// the player took, and go when the offer ends.
#include "engine/scene/game_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/log_manager.h"
#include "player/ads/ad_button_monitor.h"
#include "player/cards/card_system_manager.h"
#include "player/view/card_option.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

/// The pause after a card's tween before the view scrolls on.
constexpr float ScrollSettleSeconds = 0.05f;
/// The opacity of a locked card, which its appearance must end at.
constexpr float UnavailableAlpha = 0.5f;

// The handle is resolved on each call because the scale tween runs this on its updates, when the
// content may already be gone; a dead handle does nothing.
void RebuildLayout(const Handle<RectTransform>& content) {
    if (RectTransform* rect = content.Get())
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

}  // namespace

// Null when the scroll view is gone or has no content, so callers test the result before they
// touch cardScrollView.
RectTransform* StoryPlayerView::CardContent() const {
    return cardScrollView ? cardScrollView->Content() : nullptr;
}

// A normalized position of 1 is the right-hand end, where the newest card stands.
void StoryPlayerView::ScrollCardsToEnd() {
    if (ScrollRect* scroll = cardScrollView.Get())
        scroll->SetHorizontalNormalizedPosition(1);
}

// Replaces the whole offer with one card, whereas ShowMultipleCardNodes adds to the cards already
// there.
void StoryPlayerView::ShowCardNode(NodeRef<CardNode> node) {
    RectTransform* content = CardContent();
    if (!node || !content || !cardOptionPrefab)
        return;
    ClearCardOptions();
    // ClearCardOptions has just switched the scroll view off, so switching it on has to come after
    // that call.
    cardScrollView->Object().SetActive(true);
    content->Object().SetActive(true);
    ScrollCardsToEnd();
    // CreateCardOption gives null for a card that must not be shown. The routine handle is kept so
    // that StopCardRoutines can end the appearance early.
    if (GameObject* card = CreateCardOption(node))
        cardAnimations.push_back(StartRoutine(PlayCardAnimation(Handle<GameObject>(card))));
    ScrollCardsToEnd();
}

void StoryPlayerView::ShowMultipleCardNodes(const std::vector<NodeRef<CardNode>>& nodes) {
    RectTransform* content = CardContent();
    if (nodes.empty() || !content || !cardOptionPrefab)
        return;
    cardScrollView->Object().SetActive(true);
    content->Object().SetActive(true);

    // A looping clip offers its cards again at every loop point: a card already there, or still to come, stays
    // single.
    auto pending = std::make_shared<PendingCards>();
    std::vector<NodeRef<CardNode>> fresh;
    for (const NodeRef<CardNode>& node : nodes) {
        // Skips null nodes, cards that are shown or waiting, and repeats within this call. With B
        // on screen, the nodes A, B, A leave only the first A in fresh.
        if (!node || IsCardShownOrPending(node->nodeId) ||
            std::ranges::find(pending->nodeIds, node->nodeId) != pending->nodeIds.end())
            continue;
        pending->nodeIds.push_back(node->nodeId);
        fresh.push_back(node);
    }
    if (fresh.empty())
        return;
    // The list and the coroutine share one PendingCards, so an id that TempAni strikes off is gone
    // for IsCardShownOrPending as well.
    pendingCards.push_back(pending);
    pending->routine = StartRoutine(TempAni(pending, std::move(fresh)));
}

// Looks first among the ids still waiting in a batch and then among the live children of the
// content. Batches whose routine handle tests false are dropped on the way, which keeps the list
// from growing with each offer.
bool StoryPlayerView::IsCardShownOrPending(const std::string& nodeId) {
    std::erase_if(pendingCards, [](const std::shared_ptr<PendingCards>& entry) { return !entry->routine; });
    for (const std::shared_ptr<PendingCards>& entry : pendingCards)
        if (std::ranges::find(entry->nodeIds, nodeId) != entry->nodeIds.end())
            return true;
    RectTransform* content = CardContent();
    if (!content)
        return false;
    // This must be built exactly as CreateCardOption names the card, since the name is the only
    // link from a card object back to its node id here.
    const std::string name = std::string(CardOptionPrefix) + nodeId;
    GameObject& parent = content->Object();
    // A card marked for destruction does not count, so a card cleared earlier in this frame can be
    // offered again.
    for (int index = 0; index < parent.ChildCount(); ++index)
        if (GameObject& child = parent.Child(index); child.Name() == name && !child.IsMarkedForDestruction())
            return true;
    return false;
}

// Both parameters are taken by value: the coroutine outlives the call that started it and needs
// its own share of the batch and its own list of nodes.
Routine StoryPlayerView::TempAni(std::shared_ptr<PendingCards> pending, std::vector<NodeRef<CardNode>> nodes) {
    for (const NodeRef<CardNode>& node : nodes) {
        ScrollCardsToEnd();
        // From here the card object itself answers for the id. If CreateCardOption makes no card,
        // the id is free again and a later offer can try it once more.
        std::erase(pending->nodeIds, node->nodeId);
        if (GameObject* card = CreateCardOption(node)) {
            // Waiting for the appearance is what puts the cards one after another. With an
            // aniDuration of 0.4 the wait is 0.05 + 0.4 = 0.45 seconds for each card.
            RoutineHandle appear = StartRoutine(PlayCardAnimation(Handle<GameObject>(card)));
            co_await appear;
        }
        ScrollCardsToEnd();
    }
}

// The node must not be null; both ways in filter that out. Returns null when no card is to be
// shown, which callers treat as a normal result.
GameObject* StoryPlayerView::CreateCardOption(const NodeRef<CardNode>& node) {
    if (!node->CheckConditions(VariableManager::Instance()) && !node->showWhenUnavailable)
        return nullptr;
    RectTransform* content = CardContent();
    if (!content)
        return nullptr;
    // The card is a child of the content from this moment, so the failure path below has to
    // destroy it again.
    GameObject& card = Instantiate(cardOptionPrefab, &content->Object());
    CardOption* option = card.GetComponent<CardOption>();
    if (!option) {
        LogManager::LogError("卡牌预制体缺少CardOption组件", LogTag::General);
        Destroy(&card);
        return nullptr;
    }
    card.SetName(std::string(CardOptionPrefix) + node->nodeId);
    option->Initialize(node);
    // Clicks are passed on through OnCardSelected; with no listener a click has no effect here.
    option->OnCardClicked.Add(this, [this](NodeRef<CardNode> picked, std::string nextNodeId) {
        if (OnCardSelected.HasListeners())
            OnCardSelected.Raise(std::move(picked), std::move(nextNodeId));
    });
    if (node->requireAd) {
        CardAdButtonMonitor& monitor = card.AddComponent<CardAdButtonMonitor>();
        monitor.SetLoadingText("广告加载中，请稍后...");
        if (option->cardButton)
            monitor.SetTargetButton(option->cardButton);
        if (GameObject* icon = card.FindChild("ADIcon"))
            icon->SetActive(true);
    }
    RectTransform& rect = card.Transform();
    // The card starts at its own scale times targetScale, and PlayCardAnimation divides by the
    // same factor to find the scale to end at: 1 becomes 0.8 with a factor of 0.8, then returns to
    // 1. The factor must not be zero.
    rect.SetLocalScale(rect.LocalScale() * targetScale);
    CanvasGroup* group = card.GetComponent<CanvasGroup>();
    if (!group)
        group = &card.AddComponent<CanvasGroup>();
    // In spite of its name, targetAlpha is the opacity the card starts from; the fade ends at 1 or
    // at UnavailableAlpha.
    group->SetAlpha(targetAlpha);
    card.SetActive(true);
    return &card;
}

// Takes a handle, and makes handles of everything the tweens touch, because the card can be
// destroyed while the routine is waiting.
Routine StoryPlayerView::PlayCardAnimation(Handle<GameObject> card) {
    GameObject* object = card.Get();
    CardOption* option = object ? object->GetComponent<CardOption>() : nullptr;
    if (!option)
        co_return;
    if (CardSystemManager* cards = CardSystemManager::Instance())
        cards->PlayCardAppearSound(option->cardData ? option->cardData->nodeId : std::string());

    Handle<RectTransform> rect = &object->Transform();
    Handle<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    Handle<RectTransform> content = CardContent();
    const Vector2 restScale = rect->LocalScale() / targetScale;
    // A locked card ends its appearance at the half opacity that marks it.
    const float restAlpha = option->conditionsMet ? 1 : UnavailableAlpha;

    // The getter and setter check the handle themselves: after the card is gone a read gives a
    // zero vector and a write is dropped.
    Tween scale = TweenTo<Vector2>(
                      rect, [rect] { return rect ? rect->LocalScale() : Vector2{}; },
                      [rect](Vector2 value) {
                          if (rect)
                              rect->SetLocalScale(value);
                      },
                      restScale, aniDuration)
                      .SetEase(Ease::OutQuint);
    scale.OnUpdate([content] { RebuildLayout(content); });
    Tween fade = TweenTo<float>(
                     group, [group] { return group ? group->Alpha() : 0.0f; },
                     [group](float value) {
                         if (group)
                             group->SetAlpha(value);
                     },
                     restAlpha, aniDuration)
                     .SetEase(Ease::OutQuint);
    Tween sequence = MakeSequence();
    // Join runs the fade alongside the scaling. The target is the card object, the same object
    // ClearCardOptions passes to KillTweensOf, and completion sets the exact end values.
    sequence.Append(scale).Join(fade).SetTarget(card).OnComplete([rect, group, restScale, restAlpha] {
        if (rect)
            rect->SetLocalScale(restScale);
        if (group)
            group->SetAlpha(restAlpha);
    });
    sequence.Play();

    // The content must be laid out with the new card before the scroll below, or its right-hand
    // end would be that of the old width.
    RebuildLayout(content);
    // This pause counts from the start of the tween, which is already playing.
    co_await WaitSeconds(ScrollSettleSeconds);
    ScrollCardsToEnd();
    // Together with the pause above, this keeps the routine running past the end of the tween, so
    // TempAni does not start the next card during it.
    co_await WaitSeconds(aniDuration);
}

// Covers both kinds of routine: the batches started by ShowMultipleCardNodes and the single
// appearance started by ShowCardNode.
void StoryPlayerView::StopCardRoutines() {
    for (const std::shared_ptr<PendingCards>& entry : pendingCards)
        if (entry->routine)
            StopRoutine(entry->routine);
    pendingCards.clear();
    for (const RoutineHandle& routine : cardAnimations)
        if (routine)
            StopRoutine(routine);
    cardAnimations.clear();
}

void StoryPlayerView::ClearCardOptions() {
    // Cards still to appear belong to the offer that is ending: they must not turn up with the next one.
    StopCardRoutines();
    RectTransform* content = CardContent();
    if (!content)
        return;
    GameObject& parent = content->Object();
    // Destroyed children stay in the list until the frame ends, so counting upwards passes over
    // none of them.
    for (int index = 0; index < parent.ChildCount(); ++index) {
        GameObject& child = parent.Child(index);
        KillTweensOf(child);
        Destroy(&child);
    }
    cardScrollView->Object().SetActive(false);
}

// Switching on reaches only cards whose conditions are met, so a locked card stays off; switching
// off reaches every card.
void StoryPlayerView::SetCardInteractable(bool interactable) {
    RectTransform* content = CardContent();
    if (!content)
        return;
    for (CardOption* option : content->Object().GetComponentsInChildren<CardOption>(true))
        if (Button* button = option->cardButton.Get())
            button->SetInteractable(interactable && option->conditionsMet);
}

// True only for a live card that is on screen in its locked state; a card still waiting in a batch
// gives false.
bool StoryPlayerView::IsCardShownUnavailable(const std::string& nodeId) const {
    RectTransform* content = CardContent();
    if (!content)
        return false;
    const std::string name = std::string(CardOptionPrefix) + nodeId;
    for (CardOption* option : content->Object().GetComponentsInChildren<CardOption>(true))
        if (option->Object().Name() == name && !option->Object().IsMarkedForDestruction() && !option->conditionsMet)
            return true;
    return false;
}

}  // namespace Reelplot
