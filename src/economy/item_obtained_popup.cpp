/*
 * Shows item-obtained popups one after another: a shared line holds the popup on screen and the
 * requests of those waiting. Show either takes the free place or queues; ShowNow then fills in the
 * icon and texts and starts the animation. The popup first looks for a free gap on the screen and,
 * finding none, waits invisibly and tries again. After its stay it fades out, frees the place,
 * starts the next request and destroys itself. A popup destroyed early also hands its place on,
 * through OnDestroy.
 */
#include "economy/item_obtained_popup.h"

#include "economy/inventory_tweens.h"
#include "engine/base/run_state.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "story/variable_manager.h"
#include "ui/common/free_gap.h"
#include "ui/common/ui_tweens.h"

#include <deque>

namespace Reelplot {
namespace {

constexpr Color CountColor{1, 0.9f, 0.5f, 1};
constexpr float IconSize = 150;
// The popup goes up this far as it leaves. Together with ShowingRise it makes the gap search allow
// for 50 units of upward movement.
constexpr float HideRise = 100;
/// Canvas units kept from what the popup would otherwise cover.
constexpr float ClearGap = 12;
constexpr float RoomCheckSeconds = 0.1f;
/// The part of its rise over which the popup leaving still shows: its alpha falls as it goes up, to half at half-way.
constexpr float ShowingRise = 0.5f;

/// The one line that every popup waits in, and the popup on screen.
struct PopupLine {
    // A request names its popup by handle, so one destroyed while waiting can be recognised and
    // dropped.
    std::deque<ItemObtainedPopup::PopupRequest> pendingRequests;
    Handle<ItemObtainedPopup> activePopup;
};

PopupLine& Line() {
    return RunState<PopupLine>();
}

/// A text that shows through any fading above it and never takes a tap.
void MakeTextVisible(Text& text) {
    text.Object().SetActive(true);
    // Runs at every show as well as at building, so an existing group is reused instead of adding
    // another.
    CanvasGroup* group = text.GetComponent<CanvasGroup>();
    if (!group)
        group = &text.Object().AddComponent<CanvasGroup>();
    group->SetAlpha(1);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

Text& BuildText(GameObject& parent, const char* name, Vector2 position, Vector2 size, float fontSize,
                const Color& color) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    Text& text = object.AddComponent<StyledText>();
    text.SetFontSize(fontSize);
    text.SetColor(color);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    MakeTextVisible(text);
    return text;
}

}  // namespace

ItemObtainedPopup* ItemObtainedPopup::ActivePopup() {
    return Line().activePopup.Get();
}

int ItemObtainedPopup::PendingCount() {
    return static_cast<int>(Line().pendingRequests.size());
}

void ItemObtainedPopup::Awake() {
    RectTransform& rect = Transform();
    canvasGroup = GetComponent<CanvasGroup>();
    // The animations use canvasGroup without a check, so Awake must have run before a popup is
    // shown.
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    BuildMissingTexts();
    // Invisible until shown.
    canvasGroup->SetAlpha(0);
    rect.SetLocalScale({scaleStart, scaleStart});
}

// Only texts that are not set are built, so those of a template are kept. The name, 40 high at
// -100, spans -80 to -120, and the count, 30 high at -145, spans -130 to -160, so they do not
// overlap.
void ItemObtainedPopup::BuildMissingTexts() {
    if (!nameText)
        nameText = &BuildText(Object(), "NameText", {0, -100}, {300, 40}, 28, Color{1, 1, 1, 1});
    if (!countText)
        countText = &BuildText(Object(), "CountText", {0, -145}, {200, 30}, 24, CountColor);
}

void ItemObtainedPopup::OnDestroy() {
    StopSequences();
    // If the popup on screen is destroyed before its hide finishes, the line would stall without
    // this. After a normal hide the place has already been given up, so the line is not advanced a
    // second time.
    if (Line().activePopup.Get() == this) {
        Line().activePopup = nullptr;
        if (!Application::IsQuitting())
            TryShowNextPopup();
    }
}

void ItemObtainedPopup::Show(const std::string& variableName, int count,
                             std::shared_ptr<const VariableData> variableData) {
    ItemObtainedPopup* active = ActivePopup();
    // A repeated call on the popup already on screen does not queue; it replaces the contents and
    // restarts the animation.
    if (active && active != this) {
        Line().pendingRequests.push_back({Handle<ItemObtainedPopup>(*this), variableName, count, variableData});
        // Kept invisible until its turn. The group may still be null if Awake has not run.
        if (canvasGroup)
            canvasGroup->SetAlpha(0);
        LogManager::Info(LogTag::General, "[获得物品弹窗] 已入队等待显示 - 变量: {0}, 数量: {1}", variableName, count);
        return;
    }
    // Claimed before anything is shown, so a Show on another popup from here on joins the queue.
    Line().activePopup = *this;
    ShowNow(variableName, count, std::move(variableData));
}

// Drops requests whose popup is gone and stops once one is active. With a dead popup, B and C
// waiting, the first is discarded, B is shown and C stays queued.
void ItemObtainedPopup::TryShowNextPopup() {
    PopupLine& line = Line();
    while (!line.pendingRequests.empty() && !line.activePopup) {
        // Moved out first, because pop_front destroys the element.
        PopupRequest request = std::move(line.pendingRequests.front());
        line.pendingRequests.pop_front();
        ItemObtainedPopup* popup = request.popup.Get();
        // An object marked for destruction can still be reached through its handle, so the mark is
        // tested separately.
        if (!popup || popup->Object().IsMarkedForDestruction())
            continue;
        line.activePopup = *popup;
        popup->ShowNow(request.variableName, request.count, std::move(request.variableData));
    }
}

void ItemObtainedPopup::ShowNow(const std::string& variableName, int count,
                                std::shared_ptr<const VariableData> variableData) {
    // A popup shown again while still up drops its running animations and its wait for room first.
    if (isShowing)
        StopSequences();
    isShowing = true;
    for (Graphic* element : {static_cast<Graphic*>(iconImage.Get()), static_cast<Graphic*>(nameText.Get()),
                             static_cast<Graphic*>(countText.Get())})
        if (element) {
            element->Object().SetActive(true);
            element->SetEnabled(true);
        }
    // Callers may pass no data; it is then looked up by name. It can still be null afterwards, and
    // both steps below handle that.
    if (!variableData)
        if (VariableManager* variables = VariableManager::Instance())
            variableData = variables->FindVariableData(variableName);
    LoadIcon(variableName, variableData.get());
    ApplyTexts(variableName, count, variableData.get());
    PlayShowAnimation();
}

void ItemObtainedPopup::ApplyTexts(const std::string& variableName, int count, const VariableData* variableData) {
    if (Text* name = nameText.Get()) {
        // The variable name stands in when there is no data, and a fixed placeholder when that is
        // empty as well.
        const std::string shown = variableData           ? variableData->GetDisplayName()
                                  : variableName.empty() ? std::string("未知道具")
                                                         : variableName;
        name->SetText("恭喜获得：" + shown);
        MakeTextVisible(*name);
        name->SetColor({1, 1, 1, 1});
    } else {
        LogManager::LogWarning("[获得物品弹窗] nameText为null，无法显示名称");
    }
    if (Text* amount = countText.Get()) {
        amount->SetText(fmt::format("X {0}个", count));
        MakeTextVisible(*amount);
        amount->SetColor(CountColor);
    } else {
        LogManager::LogWarning("[获得物品弹窗] countText为null，无法显示数量");
    }
}

// Tries the icon at hand first, then asks for it asynchronously if that gave nothing or only the
// default. Without variable data just the default icon can be shown.
void ItemObtainedPopup::LoadIcon(const std::string& variableName, const VariableData* variableData) {
    if (!iconImage) {
        LogManager::LogWarning("[获得物品弹窗] iconImage为null，无法加载图标 - 变量: " + variableName);
        return;
    }
    if (!variableData) {
        LogManager::LogWarning("[获得物品弹窗] variableData为null，无法加载图标 - 变量: " + variableName);
        if (defaultIcon)
            ApplySprite(defaultIcon);
        return;
    }
    VariableManager* variables = VariableManager::Instance();
    const SpriteRef found = variables ? variables->GetVariableIcon(variableData, defaultIcon) : SpriteRef();
    if (found)
        ApplySprite(found);
    // Getting the default back means that the item's own icon was not available yet, so it counts
    // as not found.
    if (variables && (!found || (defaultIcon && found == defaultIcon))) {
        Handle<ItemObtainedPopup> self(*this);
        const SpriteRef fallback = defaultIcon;
        variables->GetVariableIconAsync(
            variableData,
            [self, fallback, variableName](SpriteRef sprite) {
                // The answer may come after the popup has been destroyed.
                if (!self)
                    return;
                // A missing sprite or the default again changes nothing, so whatever icon is
                // already shown stays.
                if (sprite && sprite != fallback)
                    self->ApplySprite(sprite);
                else
                    LogManager::LogWarning("[获得物品弹窗] 异步加载失败或返回默认图标 - 变量: " + variableName);
            },
            defaultIcon);
    }
    if (!found && defaultIcon)
        ApplySprite(defaultIcon);
}

void ItemObtainedPopup::ApplySprite(const SpriteRef& sprite) {
    Image* icon = iconImage.Get();
    if (!icon || !sprite)
        return;
    icon->SetSprite(*sprite);
    icon->SetColor({1, 1, 1, 1});
    // The box is a fixed square, so the aspect is kept inside it: a sprite of 300 by 150 is drawn
    // 150 by 75.
    icon->SetPreserveAspect(true);
    icon->SetType(Image::Type::Simple);
    icon->Object().SetActive(true);
    icon->SetEnabled(true);
    icon->Transform().SetSizeDelta({IconSize, IconSize});
}

void ItemObtainedPopup::StopSequences() {
    if (waitingForRoom)
        StopRoutine(waitingForRoom);
    // Reset because LateUpdate reads this field as the sign that the popup is waiting.
    waitingForRoom = {};
    showSequence.Kill();
    hideSequence.Kill();
}

void ItemObtainedPopup::PlayShowAnimation() {
    StopSequences();
    RectTransform& rect = Transform();
    // Invisible before the search for a gap, which moves and scales the popup.
    canvasGroup->SetAlpha(0);
    if (!RestsInAFreeGap()) {
        waitingForRoom = StartRoutine(WaitForRoom());
        return;
    }

    Handle<ItemObtainedPopup> self(*this);
    // With a showDuration of 0.5, the overshoot runs from 0 to 0.3 and the settling from 0.3 to
    // 0.5, just as the fade ends. The stay is counted from there.
    const float grow = showDuration * 0.6f;
    Tween settle = ScaleTo(rect, scaleFinal, showDuration * 0.4f);
    settle.SetEase(Ease::InOutQuad);
    Tween overshoot = ScaleTo(rect, scaleEnd, grow);
    overshoot.SetEase(Ease::OutBack);
    showSequence = MakeSequence();
    showSequence.Append(FadeAlpha(*canvasGroup, 1, showDuration));
    showSequence.Join(overshoot);
    // The settling follows the overshoot, so that the whole pop-in takes `showDuration`.
    showSequence.Insert(grow, settle);
    showSequence.AppendInterval(stayDuration);
    showSequence.AppendCallback([self] {
        if (self)
            self->PlayHideAnimation();
    });
    showSequence.SetTarget(Observed(*this));
}

/// Measured at its size, with the rise it leaves by while it still shows, the popup rests off what the screen keeps
/// readable.
bool ItemObtainedPopup::RestsInAFreeGap() {
    RectTransform& rect = Transform();
    // Each search starts from the centre, so a place found earlier does not carry over.
    rect.SetAnchoredPosition({0, 0});
    // Measured at the size it rests at, since the smaller starting scale could seem to fit where
    // the full popup does not.
    rect.SetLocalScale({scaleFinal, scaleFinal});
    const bool rests = RestInAFreeGap(rect, ClearGap, HideRise * ShowingRise);
    // Back to the starting scale, from which the pop-in grows.
    rect.SetLocalScale({scaleStart, scaleStart});
    return rests;
}

// A window opened over the screen once the popup had come (the announcement, a second after the day's gift) moves it
// off: into a gap, else back to waiting for one.
void ItemObtainedPopup::LateUpdate() {
    // While a wait is running, a second check here could start another WaitForRoom beside it.
    if (!isShowing || waitingForRoom || !showSequence.IsActive())
        return;
    RectTransform& rect = Transform();
    // The tween may be part way through, so the scale it has reached is put back after measuring
    // and the pop-in goes on without a jump.
    const Vector2 scale = rect.LocalScale();
    rect.SetLocalScale({scaleFinal, scaleFinal});
    const bool rests = RestInAFreeGap(rect, ClearGap, HideRise * ShowingRise);
    rect.SetLocalScale(scale);
    if (rests)
        return;
    // The rest of the stay is dropped with the sequence. Once there is room the whole show
    // animation plays again from its start.
    showSequence.Kill();
    canvasGroup->SetAlpha(0);
    waitingForRoom = StartRoutine(WaitForRoom());
}

/// Where nothing leaves it room (a window that fills a wide screen's height), the popup waits, invisible and first in
/// the line, until there is.
Routine ItemObtainedPopup::WaitForRoom() {
    // Waits before the first check, because both callers have just found no room.
    do
        co_await WaitSeconds(RoomCheckSeconds);
    while (!RestsInAFreeGap());
    // Must be cleared before PlayShowAnimation, whose StopSequences would otherwise stop this very
    // routine while it runs.
    waitingForRoom = {};
    PlayShowAnimation();
}

void ItemObtainedPopup::Hide() {
    // Killed first, so that its closing callback cannot start the hide a second time.
    showSequence.Kill();
    PlayHideAnimation();
}

void ItemObtainedPopup::PlayHideAnimation() {
    hideSequence.Kill();
    RectTransform& rect = Transform();
    Handle<ItemObtainedPopup> self(*this);
    Tween fade = FadeAlpha(*canvasGroup, 0, hideDuration);
    fade.SetEase(Ease::OutQuad);
    Tween shrink = ScaleTo(rect, 0.5f, hideDuration);
    shrink.SetEase(Ease::InQuad);
    // Counted from where the popup rests now, which need not be the centre: from y = 40 it rises
    // to 140.
    Tween rise = MoveAnchoredY(rect, rect.AnchoredPosition().y + HideRise, hideDuration);
    // The same ease and duration as the fade, so both stay in step: half-way up, the alpha has
    // fallen by half. ShowingRise relies on this.
    rise.SetEase(Ease::OutQuad);
    hideSequence = MakeSequence();
    hideSequence.Append(fade);
    hideSequence.Join(shrink);
    hideSequence.Join(rise);
    hideSequence.OnComplete([self] {
        if (self)
            self->FinishHide();
    });
    hideSequence.SetTarget(Observed(*this));
}

void ItemObtainedPopup::FinishHide() {
    isShowing = false;
    // The place must be free before TryShowNextPopup, whose loop does nothing while a popup is
    // active.
    if (Line().activePopup.Get() == this)
        Line().activePopup = nullptr;
    TryShowNextPopup();
    // Destroyed after the next popup has taken over, so OnDestroy finds that this one is no longer
    // active and leaves the line alone.
    Destroy(&Object());
}

}  // namespace Reelplot
