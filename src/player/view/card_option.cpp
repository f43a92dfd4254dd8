/*
 * Runs one choice card: it fills the card from its node, checks the node's conditions and plays an
 * animation before reporting a click. Awake resolves the components that Initialize then uses.
 * UpdateConditionsAndHint leaves the card open, locked with a hint, or hidden, and stores the
 * outcome in conditionsMet, which the click and the animation read. A click goes through
 * PlaySelectAnimationAndInvoke to RaiseClicked, except that a card requiring an ad reports at
 * once. PlaySelectionAnimation is a separate flight to the screen's centre that reports nothing.
 */
#include "player/view/card_option.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "player/cards/card_system_manager.h"
#include "story/variable_manager.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {

namespace {

/// How far the select animation lifts the card.
constexpr float LiftHeight = 100;
/// The wait after the last phase, before the report.
constexpr float FinalWait = 0.1f;
/// The fly-to-centre target lies this far below the screen's centre.
constexpr float CentreDrop = 50;
/// A node keeps this size unless it sets its own; the settings may give the default another.
constexpr Vector2 NodeDefaultCardSize{200, 300};
constexpr Color HintColor{1, 0, 0, 1};

// Durations in seconds and scales, used as they stand when the manager or its settings are
// missing.
struct SelectTimings {
    float move = 0.25f;
    float stay = 1;
    float fade = 0.5f;
    float selectScale = 1.5f;
    float finalScale = 3;
};

SelectTimings Timings() {
    SelectTimings timings;
    if (CardSystemManager* cards = CardSystemManager::Instance())
        if (const CardSystemConfig* config = cards->Config()) {
            timings.move = config->cardSelectMoveDuration;
            timings.stay = config->cardSelectStayDuration;
            timings.fade = config->cardSelectFadeDuration;
            timings.selectScale = config->cardSelectScale;
            timings.finalScale = config->cardFinalScale;
        }
    return timings;
}

// Eases progress so that motion starts and ends gently: a quarter of the time gives about 0.16,
// half gives 0.5. The duration must be above 0, which the callers' loops check first.
float SmoothStep(float elapsed, float duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vector2 Lerp(Vector2 from, Vector2 to, float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return from + (to - from) * s;
}

/// The angle from `from` towards no rotation, by the shorter way round.
float TowardsUpright(float from, float s) {
    // The remainder lies between -180 and 180, so 350 becomes -10 and the card turns 10 degrees
    // instead of 350.
    const float wrapped = std::remainder(from, 360.0f);
    return wrapped * (1 - std::clamp(s, 0.0f, 1.0f));
}

// Each rotation is a single angle, so the world angle is the sum of the local ones from the object
// up to the root.
float WorldRotation(const GameObject& object) {
    float sum = 0;
    for (const GameObject* at = &object; at; at = at->Parent())
        sum += at->Transform().Rotation();
    return sum;
}

/// Sets the local rotation that gives the card this world rotation.
void SetWorldRotation(GameObject& object, float world) {
    // Under a parent turned by 30, a world rotation of 0 needs a local one of -30.
    const float parent = object.Parent() ? WorldRotation(*object.Parent()) : 0;
    object.Transform().SetRotation(world - parent);
}

/// The sign a player reads in a locked card's hint; an unknown operation shows none.
std::string_view HintSign(VariableOperation operation) {
    switch (operation) {
    case VariableOperation::Equals: return "=";
    case VariableOperation::NotEquals: return "≠";
    case VariableOperation::GreaterThan: return ">";
    case VariableOperation::LessThan: return "<";
    case VariableOperation::GreaterOrEqual: return "≥";
    case VariableOperation::LessOrEqual: return "≤";
    }
    return {};
}

/// Brings the card to the top of its parent's drawing order. In a laid-out row that would also move it to the row's
/// end, so an empty stand-in of its size keeps its place and the row stays as it was.
void BringToFront(GameObject& card) {
    GameObject* parent = card.Parent();
    if (parent && parent->GetComponent<LayoutGroup>()) {
        GameObject& standIn = GameObject::Create("CardPlaceholder", parent);
        standIn.Transform().SetSizeDelta(card.Transform().SizeDelta());
        standIn.SetSiblingIndex(card.SiblingIndex());
        LayoutElement* element = card.GetComponent<LayoutElement>();
        (element ? *element : card.AddComponent<LayoutElement>()).SetIgnoreLayout(true);
    }
    card.SetAsLastSibling();
}

void HideHint(GameObject* hint) {
    if (hint)
        hint->SetActive(false);
}

}  // namespace

std::string CardOption::BuildHintText(const CardNode& node) {
    // The node's own message replaces the generated text. Otherwise each condition gives one line,
    // such as "需gold≥10" for a variable named gold, and conditions already met are listed too.
    if (!node.unavailableMessage.empty())
        return node.unavailableMessage;
    std::string hint;
    for (const VariableCondition& condition : node.conditions) {
        if (!hint.empty())
            hint += "\n";
        hint += "需" + condition.variableName + std::string(HintSign(condition.operation)) + condition.value;
    }
    return hint;
}

void CardOption::Awake() {
    rectTransform = &Object().Transform();
    canvasGroup = Object().GetComponent<CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
    // A button set beforehand is kept, and the object's own is only the fallback. The click
    // handler added below is taken off again in OnDestroy.
    if (!cardButton)
        cardButton = Object().GetComponent<Button>();
    if (GameObject* hint = hintContainer.Get()) {
        hintCanvasGroup = hint->GetComponent<CanvasGroup>();
        if (!hintCanvasGroup)
            hintCanvasGroup = &hint->AddComponent<CanvasGroup>();
        hint->SetActive(false);
    }
    if (Button* button = cardButton.Get())
        button->onClick.Add(this, &CardOption::OnCardClickedInternal);
}

void CardOption::OnDestroy() {
    if (Button* button = cardButton.Get())
        button->onClick.Remove(this, &CardOption::OnCardClickedInternal);
}

void CardOption::Initialize(NodeRef<CardNode> data) {
    cardData = std::move(data);
    // A missing hint reference is logged but does not stop the card from being filled; later code
    // checks each handle before using it.
    if (!hintContainer)
        LogManager::LogError("【卡牌系统】卡牌初始化错误: hintContainer引用未设置", LogTag::General);
    else if (!hintText)
        LogManager::LogError("【卡牌系统】卡牌初始化错误: hintText引用未设置", LogTag::General);
    if (cardData) {
        LoadCardImage();
        ApplySize();
        ShowTitle();
    }
    // Runs without data as well, in which case it logs an error and leaves the card's look
    // unchanged.
    UpdateConditionsAndHint();
}

// Tries the load manager's direct load first, then its asynchronous one, and falls back to the
// built-in resources if that brings nothing. With no load manager the built-in resources are the
// only source.
void CardOption::LoadCardImage() {
    const std::string path = cardData->cardImagePath;
    LoadManager* loader = LoadManager::Instance();
    if (!loader) {
        ShowSprite(BuiltInResources::LoadSprite(path));
        return;
    }
    if (SpriteRef sprite = loader->Load<Sprite>(path)) {
        ShowSprite(sprite);
        return;
    }
    // The path is captured by value, so the fallback asks for the same picture even if cardData
    // has been replaced by then.
    loader->LoadAsync<Sprite>(path, WhileAlive(this, [this, path](SpriteRef sprite) {
                                  ShowSprite(sprite ? sprite : BuiltInResources::LoadSprite(path));
                              }));
}

void CardOption::ShowSprite(const SpriteRef& sprite) {
    if (!sprite) {
        LogManager::LogError("【卡牌系统】无法加载卡牌图片：" + (cardData ? cardData->cardImagePath : std::string()),
                             LogTag::General);
        return;
    }
    if (Image* image = cardImage.Get()) {
        image->SetSprite(*sprite);
        // The frame stays clear until a picture arrives.
        image->SetColor(Color::White());
    }
}

void CardOption::ShowTitle() {
    if (Text* text = titleText.Get())
        text->SetText(!cardData->description.empty() ? cardData->description : cardData->title);
}

void CardOption::ApplySize() {
    Vector2 size = cardData->cardSize;
    // A node set to exactly 200 by 300 cannot be told from one left at the default, so it takes
    // the configured size too; 200 by 301 would be kept.
    if (size.x == NodeDefaultCardSize.x && size.y == NodeDefaultCardSize.y)
        if (CardSystemManager* cards = CardSystemManager::Instance())
            if (const CardSystemConfig* config = cards->Config())
                size = config->defaultCardSize;
    if (RectTransform* rect = rectTransform.Get())
        rect->SetSizeDelta(size);
}

// Leads to one of three states: open at full alpha, locked at half alpha with the hint showing, or
// inactive when the node does not want to be seen while unavailable. The open branch undoes what
// the locked one set, so a card can be checked again after variables change.
void CardOption::UpdateConditionsAndHint() {
    if (!cardData) {
        LogManager::LogError("【卡牌系统】卡牌数据为空，无法更新条件与提示", LogTag::General);
        return;
    }
    conditionsMet = cardData->CheckConditions(VariableManager::Instance());
    if (conditionsMet) {
        Object().SetActive(true);
        if (CanvasGroup* group = canvasGroup.Get())
            group->SetAlpha(1);
        HideHint(hintContainer.Get());
        if (Button* button = cardButton.Get())
            button->SetInteractable(true);
        return;
    }
    if (!cardData->showWhenUnavailable) {
        Object().SetActive(false);
        return;
    }
    Object().SetActive(true);
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0.5f);
    if (GameObject* hint = hintContainer.Get()) {
        hint->SetActive(true);
        if (CanvasGroup* group = hintCanvasGroup.Get()) {
            group->SetAlpha(1);
            group->SetInteractable(true);
            group->SetBlocksRaycasts(true);
            // Without this the hint would be dimmed along with the card, whose group is at alpha
            // 0.5.
            group->SetIgnoreParentGroups(true);
        }
    }
    if (Text* text = hintText.Get()) {
        text->SetText(BuildHintText(*cardData));
        text->SetColor(HintColor);
        text->SetRichText(true);
    }
    if (Button* button = cardButton.Get())
        button->SetInteractable(false);
}

void CardOption::OnCardClickedInternal() {
    // A locked card never reports, however its button came to be tappable again.
    if (!conditionsMet) {
        UpdateConditionsAndHint();
        return;
    }
    // A card that requires an ad skips the animation. The row is disabled before the report, so no
    // other card can be tapped while listeners act on it.
    if (cardData && cardData->requireAd) {
        DisableAllCardButtons();
        RaiseClicked();
        return;
    }
    StartRoutine(PlaySelectAnimationAndInvoke());
}

void CardOption::RaiseClicked() {
    if (!OnCardClicked.HasListeners())
        return;
    // Only the first next node is reported; the id is empty when the node has none.
    std::string next;
    if (cardData && !cardData->nextNodeIds.empty())
        next = cardData->nextNodeIds.front();
    OnCardClicked.Raise(cardData, next);
}

void CardOption::DisableAllCardButtons() {
    // A card without a parent searches from itself, so that at least its own button is disabled.
    GameObject* parent = Object().Parent();
    if (!parent)
        parent = &Object();
    for (CardOption* card : parent->GetComponentsInChildren<CardOption>())
        if (Button* button = card->cardButton.Get()) {
            Selectable::ColorBlock colors = button->Colors();
            // The disabled colour is made equal to the normal one, so the cards do not change tint
            // when they stop taking taps.
            colors.disabled = colors.normal;
            button->SetColors(colors);
            button->SetInteractable(false);
        }
}

Routine CardOption::PlaySelectAnimationAndInvoke() {
    RoutineHandle animation = StartRoutine(PlaySelectAnimation());
    co_await animation;
    // Checked again because the conditions may have been evaluated anew during the animation, and
    // because the animation ends at once for a locked card.
    if (conditionsMet)
        RaiseClicked();
}

// With the fallback timings the card rises for 0.25 seconds, holds for 1, fades for 0.5 and waits
// 0.1, so the report follows roughly 1.85 seconds after the tap.
Routine CardOption::PlaySelectAnimation() {
    if (!conditionsMet) {
        UpdateConditionsAndHint();
        co_return;
    }
    if (CardSystemManager* cards = CardSystemManager::Instance())
        cards->PlayCardSelectSound();
    // Done before the first wait, so a second tap during the animation cannot start another
    // choice.
    DisableAllCardButtons();

    const SelectTimings timings = Timings();
    RectTransform& rect = Object().Transform();
    // The starting pose is read before BringToFront can take the card out of its row's layout.
    // Each frame is worked out from this pose and not from the last frame, so the path does not
    // depend on the frame rate.
    const Vector2 p0 = rect.AnchoredPosition();
    const Vector2 s0 = rect.LocalScale();
    const float r0 = WorldRotation(Object());
    BringToFront(Object());

    const Vector2 lifted = p0 + Vector2{0, LiftHeight};
    const Vector2 selectScale{timings.selectScale, timings.selectScale};
    for (float elapsed = 0; timings.move > 0 && elapsed < timings.move;) {
        // Time is added before easing, so the last pass reaches the full duration and the clamp in
        // SmoothStep lands it exactly on the target. A move time of 0 skips the lift altogether.
        elapsed += Time().deltaTime;
        const float s = SmoothStep(elapsed, timings.move);
        rect.SetAnchoredPosition(Lerp(p0, lifted, s));
        SetWorldRotation(Object(), TowardsUpright(r0, s));
        rect.SetLocalScale(Lerp(s0, selectScale, s));
        co_await NextFrame();
    }
    if (timings.stay > 0)
        co_await WaitSeconds(timings.stay);

    // Read back instead of assumed, because the card still has its first scale when the lift was
    // skipped.
    const Vector2 s1 = rect.LocalScale();
    const Vector2 finalScale{timings.finalScale, timings.finalScale};
    for (float elapsed = 0; timings.fade > 0 && elapsed < timings.fade;) {
        elapsed += Time().deltaTime;
        const float s = SmoothStep(elapsed, timings.fade);
        rect.SetLocalScale(Lerp(s1, finalScale, s));
        if (CanvasGroup* group = canvasGroup.Get())
            group->SetAlpha(1 - s);
        co_await NextFrame();
    }
    // Also covers a fade time of 0, where the card takes its final scale and vanishes in one step.
    rect.SetLocalScale(finalScale);
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    co_await WaitSeconds(FinalWait);
}

// Neither checks the conditions nor disables the buttons; a caller that needs either has to see to
// it.
void CardOption::PlaySelectionAnimation() {
    StartRoutine(CardSelectionAnimation());
}

Routine CardOption::CardSelectionAnimation() {
    const SelectTimings timings = Timings();
    HideHint(hintContainer.Get());
    RectTransform& rect = Object().Transform();
    // Works in screen coordinates, unlike the lift above, because the target is fixed on the
    // screen and not relative to the parent.
    const Vector2 p0 = rect.ScreenCenter();
    // Only the horizontal scale is read, so a card with uneven scales starts from an even one.
    const float k = rect.LocalScale().x;
    const float r0 = WorldRotation(Object());
    const ScreenSize screen = Screen();
    // On a screen of 1920 by 1080 this is 960, 490.
    const Vector2 target{static_cast<float>(screen.width / 2), static_cast<float>(screen.height / 2) - CentreDrop};
    BringToFront(Object());

    const Vector2 startScale{k, k};
    const Vector2 selectScale{timings.selectScale, timings.selectScale};
    for (float elapsed = 0; timings.move > 0 && elapsed < timings.move;) {
        elapsed += Time().deltaTime;
        const float s = SmoothStep(elapsed, timings.move);
        rect.SetScreenPosition(Lerp(p0, target, s));
        SetWorldRotation(Object(), TowardsUpright(r0, s));
        rect.SetLocalScale(Lerp(startScale, selectScale, s));
        co_await NextFrame();
    }
    // Repeated after the loop because a move time of 0 skips it; the card then jumps straight to
    // the target, upright and at the select scale.
    rect.SetScreenPosition(target);
    SetWorldRotation(Object(), 0);
    rect.SetLocalScale(selectScale);

    const Vector2 finalScale{timings.finalScale, timings.finalScale};
    // The stay time is spent growing to the final scale, where PlaySelectAnimation holds still and
    // grows during the fade. Here the fade changes only the alpha.
    for (float elapsed = 0; timings.stay > 0 && elapsed < timings.stay;) {
        elapsed += Time().deltaTime;
        rect.SetLocalScale(Lerp(selectScale, finalScale, SmoothStep(elapsed, timings.stay)));
        co_await NextFrame();
    }
    rect.SetLocalScale(finalScale);

    for (float elapsed = 0; timings.fade > 0 && elapsed < timings.fade;) {
        elapsed += Time().deltaTime;
        if (CanvasGroup* group = canvasGroup.Get())
            group->SetAlpha(1 - SmoothStep(elapsed, timings.fade));
        co_await NextFrame();
    }
    rect.SetLocalScale(finalScale);
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    co_await WaitSeconds(FinalWait);
}

}  // namespace Reelplot
