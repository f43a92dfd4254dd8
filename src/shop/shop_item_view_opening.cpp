/*
 * Opens a shop card from its list onto the canvas, zooms it to the screen's centre, and later puts
 * it back into its slot. ShowDetail saves the slot, moves the card to the canvas, fills the
 * matching panel and starts ShowDetailAnimation, which poses, grows and then reveals the detail.
 * CloseDetail stops that routine and plays the way back, while CloseAtOnce skips the motion; both
 * end in FinishClosing, which resets the shared state. Two sets of saved values must stay apart:
 * the slot values belong to the list, and originalPosition and originalScale to the card on the
 * canvas.
 */
#include "economy/currency_show_event_manager.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "shop/image_card_view.h"
#include "shop/shop_data.h"
#include "shop/shop_item_view.h"
#include "shop/video_card_view.h"
#include "shop/view_visibility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Reelplot {

namespace {

constexpr float DoubleClickGuardSeconds = 0.3f;
constexpr float FadeInSeconds = 0.25f;
constexpr float FadeOutSeconds = 0.12f;
/// The opened card and its panels take at most this share of the canvas.
constexpr float ScreenShare = 0.9f;

// Takes a callable instead of a finished string, so the text is formatted only if LogManager calls
// it.
void LogInfo(std::function<std::string()> message) {
    LogManager::Log(message, LogTag::General);
}

void SetAlpha(Image& image, float alpha) {
    Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

/// Where the object's centre lies in its parent, as the anchored position it has with centred anchors and pivot.
Vector2 CentredPosition(const RectTransform& rect, const RectTransform& parent) {
    // Going through screen space takes in the scales and pivots of both rects. With the parent's
    // centre at (200, 100) and the card's centre at (50, 30), the result is (-150, -70).
    const Vector2 centre = parent.FromScreen(rect.ToScreen(rect.Rect().Center()));
    return centre - parent.Rect().Center();
}

void Centre(RectTransform& rect) {
    const RectTransform* parent = rect.Object().Parent() ? &rect.Object().Parent()->Transform() : nullptr;
    // Measured before the anchors and pivot change, because the anchored position is counted from
    // them and would mean another place afterwards.
    const Vector2 position = parent ? CentredPosition(rect, *parent) : rect.AnchoredPosition();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
}

/// The card's size on the canvas: a slot that shows it scaled down (a zone's preview row, the battle pass) passes that
/// scale on to the card, and the zoom multiplies it, so the zoom is reckoned from the size as shown. A card opened from
/// such a slot then comes to the same size as one opened from a full-size list.
Vector2 ShownSize(const RectTransform& rect) {
    // A mirrored card has a negative scale but still a positive size. A card of 200 by 300 at
    // scale 0.5 counts as 100 by 150.
    const Vector2 scale = rect.LocalScale();
    return rect.Rect().Size().Scaled({std::abs(scale.x), std::abs(scale.y)});
}

}  // namespace

void ShopItemView::Start() {
    PrepareDetail();
}

// Once, when the card comes up, or at the first open request when that comes first.
void ShopItemView::PrepareDetail() {
    if (detailPrepared)
        return;
    // Start and ShowDetail both call this; the flag keeps the click listeners below from being
    // added a second time.
    detailPrepared = true;
    rectTransform = Transform();
    canvas = GetComponentInParent<Canvas>(true);
    Show(detailPanel, false);
    Show(lockedDetailPanel, false);
    if (VideoPlayer* player = detailVideo.Get()) {
        player->SetPlayOnAwake(false);
        player->SetRenderMode(VideoRenderMode::RenderTexture);
    }
    if (GameObject* background = blackBackground.Get()) {
        // A backdrop without a Button gets one, so that a tap outside the card closes it. It
        // starts fully transparent for RevealOpenedDetail to fade in.
        Button* button = background->GetComponent<Button>();
        if (!button)
            button = &background->AddComponent<Button>();
        button->onClick.Add(this, &ShopItemView::CloseDetail);
        if (Image* image = background->GetComponent<Image>())
            SetAlpha(*image, 0);
    }
    if (expandButton)
        expandButton->onClick.Add(this, &ShopItemView::ShowDetail);
    if (loopToggleButton)
        loopToggleButton->onClick.Add(this, &ShopItemView::ToggleVideoLoop);
}

void ShopItemView::Update() {
    DropRefusedAdToast();
    // While a drag keeps the same page in the middle, OnScrollValueChanged leaves the pages alone.
    // This one call after the release settles them.
    if (mediaDragged && mediaScrollWired && detailMediaScrollView && !detailMediaScrollView->IsDragging()) {
        mediaDragged = false;
        OnScrollValueChanged({});
    }
    // A card that opened onto the canvas has left its list: when the list goes away under it, the card goes back.
    if (!hasRecordedOriginalState)
        return;
    // FinishClosing clears hasRecordedOriginalState, so the card is put back once and not again on
    // each later frame.
    if (GameObject* parent = originalParent.Get(); parent && !parent->ActiveInHierarchy())
        CloseAtOnce();
}

// ---- opening ----

void ShopItemView::ShowDetail() {
    if (!Bound())
        return;
    Rebind();
    const float now = Time().time;
    // The time is stored only for a click that passes. After one at 10.0, a click at 10.2 is
    // refused without moving the mark, and one at 10.35 passes this check.
    if (now - lastClickTime < DoubleClickGuardSeconds)
        return;
    lastClickTime = now;
    if (isShowingDetail || !Object().ActiveInHierarchy())
        return;
    PrepareDetail();

    isExpanded = true;
    openPanelFitted = false;
    // Has to happen before the move to the canvas, and not over a place already saved, or the
    // canvas position would replace the slot's.
    if (!hasRecordedOriginalState)
        SaveOriginalPlace();
    if (Canvas* surface = canvas.Get()) {
        Object().SetParent(&surface->Object(), true);
        Object().SetAsLastSibling();
        Canvas::ForceUpdateCanvases();
        LayoutRebuilder::ForceRebuildLayoutImmediate(Transform());
    }
    // A first estimate: OpenedZoom works it out again once the card has been posed.
    calculatedTargetScale = CalculateMaxScaleForDetail();
    Show(blackBackground, true);

    const ShopItem* shown = Bound();
    // A repeatable item uses the unlocked panel even when isVideoUnlocked is false.
    if (shown->isVideoUnlocked || shown->isRepeatablePurchase) {
        Show(detailPanel, true);
        ShowDetailByType();
    } else {
        Show(detailPanel, false);
        UpdateLockedDetail();
    }
    // The handle is kept so that CloseDetail and CloseAtOnce can stop an opening halfway. The
    // routine itself sets isShowingDetail.
    openingRoutine = StartRoutine(ShowDetailAnimation());
}

void ShopItemView::SaveOriginalPlace() {
    const RectTransform& rect = Transform();
    // These values are relative to the list's parent and serve only RestoreOriginalPlace.
    // PoseForOpening later saves another position and scale, relative to the canvas, for the
    // opening and closing motions.
    slotPosition = rect.AnchoredPosition();
    slotScale = rect.LocalScale();
    originalRotation = rect.Rotation();
    originalAnchorMin = rect.AnchorMin();
    originalAnchorMax = rect.AnchorMax();
    originalPivot = rect.Pivot();
    originalParent = Object().Parent();
    originalSiblingIndex = Object().SiblingIndex();
    hasRecordedOriginalState = true;
}

float ShopItemView::CalculateMaxScaleForDetail() {
    Canvas* surface = canvas.Get();
    if (!rectTransform || !surface) {
        LogManager::LogWarning(
            fmt::format("[ShopItemView-缩放计算] rectTransform或canvas为空，返回默认值: {}", targetScale));
        return targetScale;
    }
    const Vector2 card = ShownSize(*rectTransform);
    const Vector2 screen = surface->Transform().Rect().Size();
    if (card.x <= 0 || card.y <= 0)
        return targetScale;
    // The tighter side decides. With scaleAdjust 1, a card of 300 by 400 on a canvas of 1080 by
    // 1920 allows 3.24 by width and 4.32 by height, so the zoom is 3.24. The floor of 1 keeps a
    // card from shrinking on opening.
    const float zoom =
        std::max(scaleAdjust * std::min(ScreenShare * screen.x / card.x, ScreenShare * screen.y / card.y), 1.0f);
    LogInfo([=] {
        return fmt::format("[ShopItemView-缩放计算] 卡片 {}x{}，画布 {}x{}，缩放 {}", card.x, card.y, screen.x,
                           screen.y, zoom);
    });
    return zoom;
}

Routine ShopItemView::ShowDetailAnimation() {
    isShowingDetail = true;
    PoseForOpening();
    co_await NextFrame();

    if (!rectTransform)
        co_return;
    const ShopItem* shown = Bound();
    const bool unlocked = shown && shown->isVideoUnlocked;
    const bool repeatable = shown && shown->isRepeatablePurchase;
    // The layout is brought up to date before OpenedZoom measures the card, the panel first and
    // then the card that holds it.
    if (unlocked) {
        Canvas::ForceUpdateCanvases();
        if (detailPanel && detailPanel->ActiveSelf())
            LayoutRebuilder::ForceRebuildLayoutImmediate(detailPanel->Transform());
        LayoutRebuilder::ForceRebuildLayoutImmediate(Transform());
    }
    co_await GrowToCentre(OpenedZoom(repeatable));
    co_await RevealOpenedDetail(unlocked);
}

/// Upright and centred in its slot, with the place and scale it goes back to on closing kept.
void ShopItemView::PoseForOpening() {
    RectTransform& rect = Transform();
    // The card is turned upright first, because turning it around an off-centre pivot would move
    // the centre that Centre then measures.
    rect.SetRotation(0);
    Centre(rect);
    // Taken after centring and while on the canvas: GrowToCentre starts from these values and
    // CloseDetailAnimation heads back to them.
    originalPosition = rect.AnchoredPosition();
    originalScale = rect.LocalScale();
    Canvas::ForceUpdateCanvases();
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

/// Moves the card to the screen's centre and scales it by `zoom`, then lets a frame pass.
Routine ShopItemView::GrowToCentre(float zoom) {
    RectTransform& rect = Transform();
    Vector2 target = originalPosition;
    if (Canvas* surface = canvas.Get()) {
        const RectTransform& canvasRect = surface->Transform();
        const ScreenSize screen = Screen();
        // The screen's centre as a position counted from the canvas's centre, which fits the
        // centred anchors PoseForOpening gave the card. Without a canvas the card grows where it
        // is.
        target = canvasRect.FromScreen({screen.width / 2.0f, screen.height / 2.0f}) - canvasRect.Rect().Center();
    }

    const Vector2 startScale = originalScale;
    const Vector2 endScale = originalScale * zoom;
    // Move and scale keep their own pace within the longer of the two. With 0.3 seconds for the
    // move and 0.5 for the scale, at 0.4 the move is complete and the scale at 0.8.
    const float duration = std::max(moveDuration, scaleDuration);
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        const float move = moveDuration > 0 ? std::clamp(elapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
        const float grow = scaleDuration > 0 ? std::clamp(elapsed / scaleDuration, 0.0f, 1.0f) : 1.0f;
        rect.SetAnchoredPosition(originalPosition + (target - originalPosition) * move);
        rect.SetLocalScale(startScale + (endScale - startScale) * grow);
        co_await NextFrame();
    }
    rect.SetAnchoredPosition(target);
    rect.SetLocalScale(endScale);
    co_await NextFrame();
}

/// The opened panel fitted, the media of an unlocked item placed, the backdrop darkened, the title and the loop
/// toggle shown, and the currency bar asked for.
Routine ShopItemView::RevealOpenedDetail(bool unlocked) {
    // An item bought while the card grew has switched to its unlocked panel by now: that is the one to fit.
    const ShopItem* settled = Bound();
    FitOpenPanel(settled && (settled->isVideoUnlocked || settled->isRepeatablePurchase));
    // From here on ShowUnlockedPanel fits a newly shown panel itself; before this point the
    // fitting above takes care of it.
    openPanelFitted = true;
    CoverFace(true);
    if (unlocked)
        co_await PlaceOpenMedia();

    if (GameObject* background = blackBackground.Get())
        if (Image* image = background->GetComponent<Image>())
            co_await FadeImageAlpha(*image, 0, BlackBgMaxAlpha, FadeInSeconds);

    if (detailTitleText) {
        const ShopItem* titled = Bound();
        detailTitleText->SetText(titled ? titled->name : std::string());
        ShowOwner(detailTitleText, true);
    }
    // ShowDetailByType left the toggle out during the opening, because isShowingDetail was not yet
    // set.
    ShowLoopToggleForItem();
    if (CurrencyShowEventManager* bar = CurrencyShowEventManager::Instance()) {
        bar->TriggerShowCurrency();
        shopDetailRequestedCurrencyDisplay = true;
    }
}

float ShopItemView::OpenedZoom(bool repeatable) {
    float zoom = CalculateMaxScaleForDetail();
    // A repeatable item takes its own factor on top: 3.24 with a factor of 0.8 gives 2.592. The
    // floor of 1 holds here too.
    if (repeatable)
        zoom = std::max(zoom * repeatablePurchaseScaleFactor, 1.0f);
    Canvas* surface = canvas.Get();
    if (!surface || !rectTransform)
        return calculatedTargetScale = zoom;
    const Vector2 card = ShownSize(*rectTransform);
    const Vector2 screen = surface->Transform().Rect().Size();
    if (card.x > 0 && card.y > 0 &&
        (card.x * zoom > ScreenShare * screen.x || card.y * zoom > ScreenShare * screen.y)) {
        zoom = std::min(ScreenShare * screen.x / card.x, ScreenShare * screen.y / card.y) * scaleAdjust;
        if (repeatable)
            zoom *= repeatablePurchaseScaleFactor;
        zoom = std::max(zoom, 1.0f);
        LogInfo([=] { return fmt::format("[ShopItemView-缩放] 超出屏幕，缩放改为 {}", zoom); });
    }
    return calculatedTargetScale = zoom;
}

void ShopItemView::FitOpenPanel(bool detail) {
    const Handle<GameObject>& panel = detail ? detailPanel : lockedDetailPanel;
    // Only an active panel is fitted; otherwise the warning records whether it was missing or
    // merely inactive.
    if (GameObject* target = panel.Get(); target && target->ActiveSelf()) {
        AdjustDetailPanelSize(*target);
        return;
    }
    const std::string_view set = panel ? "已设置" : "null";
    const bool active = panel && panel->ActiveSelf();
    if (detail)
        LogManager::LogWarning(
            fmt::format("[ShopItemView-面板调整] detailPanel为空或未激活: detailPanel={}, activeSelf={}", set, active));
    else
        LogManager::LogWarning(fmt::format(
            "[ShopItemView-面板调整] lockedDetailPanel为空或未激活: lockedDetailPanel={}, activeSelf={}", set, active));
}

// A purchase or an unlock while the detail is open brings the unlocked panel in place of the locked one, fitted to
// the screen as the opening fitted the first: at the card's opened size it is wider than the screen of a phone held
// upright.
void ShopItemView::ShowUnlockedPanel() {
    Show(lockedDetailPanel, false);
    Show(detailPanel, true);
    // While the card still grows the panel is only switched; RevealOpenedDetail fits it at the
    // final size.
    if (openPanelFitted)
        FitOpenPanel(true);
}

void ShopItemView::CoverFace(bool covered) {
    faceCovered = covered;
    Show(cardFace, !covered);
}

// The media are made again now that the card has its final size: one page per picture and video of a card pack,
// else a single picture page.
Routine ShopItemView::PlaceOpenMedia() {
    // Removes the pages ShowCardPackDetail built before the zoom, so that they do not appear
    // twice.
    ClearMediaCards();
    const ShopItem* shown = Bound();
    if (!shown)
        co_return;
    const bool pack = shown->isCardPack && !shown->cardItems.empty();
    // A video reward has no page here, since it plays on detailVideoImage. A pack without cards is
    // treated like a single picture.
    if (!pack && (shown->iconPath.empty() || shown->isVideoReward))
        co_return;
    if (!detailMediaScrollView) {
        LogManager::LogError("[ShopItemView] detailMediaScrollView为空，无法显示媒体内容");
        co_return;
    }
    detailMediaScrollView->Object().SetActive(true);
    ShowOwner(detailImage, false);
    ShowOwner(detailVideoImage, false);
    if (pack) {
        BuildMediaPages(*shown);
        WireMediaScroll();
        OnScrollValueChanged({0, 1});
        co_return;
    }
    const std::string path = shown->rewardImagePath.empty() ? shown->iconPath : shown->rewardImagePath;
    if (!imageCardTemplate || !detailMediaContent) {
        LogManager::LogError(fmt::format("[ShopItemView] 图片卡牌模板或内容容器缺失: imageCardTemplate={}, "
                                         "detailMediaContent={}",
                                         imageCardTemplate ? "存在" : "缺失", detailMediaContent ? "存在" : "缺失"));
        WireMediaScroll();
        co_return;
    }
    GameObject& page = Instantiate(imageCardTemplate, &detailMediaContent->Object());
    ImageCardView* view = page.GetComponent<ImageCardView>();
    if (!view) {
        LogManager::LogError("[ShopItemView] 图片卡牌组件获取失败");
        WireMediaScroll();
        co_return;
    }
    view->SetImage(path);
    view->SetPageNumber(1, 1);
    // A single picture has nowhere to scroll, so both directions are locked.
    detailMediaScrollView->SetHorizontal(false);
    detailMediaScrollView->SetVertical(false);
    RectTransform& pageRect = page.Transform();
    pageRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pageRect.SetPivot({0.5f, 0.5f});
    pageRect.SetAnchoredPosition({0, 0});
    pageRect.SetLocalScale({1, 1});
    WireMediaScroll();
    // The page can be destroyed during the wait, so the handle is checked before the page is used
    // again.
    Handle<GameObject> placed(page);
    co_await NextFrame();
    if (!placed)
        co_return;
    placed->Transform().SetLocalScale({1.2f, 1.2f});
    // As the only page of an item that is no pack, it is left at this place and scale by
    // OnScrollValueChanged.
    mediaCards.push_back(placed);
}

Routine ShopItemView::FadeImageAlpha(Image& image, float from, float to, float duration) {
    // The image reference is used only before the first wait. After that the handle tells whether
    // the image still exists, and the fade ends quietly if it does not.
    Handle<Image> faded(image);
    SetAlpha(image, from);
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        if (!faded)
            co_return;
        SetAlpha(*faded, from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await NextFrame();
    }
    if (faded)
        SetAlpha(*faded, to);
}

// ---- panel fitting ----

void ShopItemView::AdjustDetailPanelSize(GameObject& panel) {
    Canvas* surface = canvas.Get();
    if (!surface) {
        LogManager::LogWarning(
            fmt::format("[ShopItemView-面板调整] panel或canvas为空: panel={}, canvas=null", panel.Name()));
        return;
    }
    RectTransform& panelRect = panel.Transform();
    const RectTransform& canvasRect = surface->Transform();
    // With both anchors at one point the size delta is the size itself; a stretched panel has to
    // be measured by its rect.
    const bool pointAnchored = (panelRect.AnchorMax() - panelRect.AnchorMin()).SquaredLength() < 1e-10f;
    const Vector2 size = pointAnchored ? panelRect.SizeDelta() : panelRect.Rect().Size();

    auto saved = originalPanelScales.find(&panel);
    // The map is keyed by address, which a new panel can reuse after the old one is destroyed. A
    // dead handle therefore means the scale must be recorded afresh.
    if (saved == originalPanelScales.end() || !saved->second.first) {
        originalPanelScales[&panel] = {Handle<GameObject>(panel), panelRect.LocalScale()};
        saved = originalPanelScales.find(&panel);
        LogInfo([scale = panelRect.LocalScale()] {
            return fmt::format("[ShopItemView-面板调整] 记录面板原始缩放: {}x{}", scale.x, scale.y);
        });
    }
    // Fitting always starts from the recorded scale, not the current one, so repeated fittings do
    // not shrink the panel further and further.
    const Vector2 own = saved->second.second;

    Vector2 parents{1, 1};
    // Gathers the scales between panel and canvas, the card's zoom among them. The canvas itself
    // is left out because the allowed size is in its own units.
    for (GameObject* above = panel.Parent(); above && above != &surface->Object(); above = above->Parent())
        parents = parents.Scaled(above->Transform().LocalScale());

    const Vector2 shown = size.Scaled(own).Scaled(parents);
    const Vector2 allowed = canvasRect.Rect().Size() * ScreenShare;
    const float fx = shown.x > allowed.x ? allowed.x / shown.x : 1.0f;
    const float fy = shown.y > allowed.y ? allowed.y / shown.y : 1.0f;
    // One factor for both axes keeps the panel's proportions. A panel shown at 1200 by 1800, with
    // 972 by 1728 allowed, gives 0.81 and 0.9600, so 0.81 is used.
    const float factor = std::min(fx, fy);
    LogInfo([=] {
        return fmt::format("[ShopItemView-面板调整] 显示尺寸 {}x{}，允许 {}x{}，系数 {}", shown.x, shown.y, allowed.x,
                           allowed.y, factor);
    });
    // A panel that is too large is shrunk and centred in its parent. One that fits only gets its
    // recorded scale back and stays where it is.
    if (factor < 1.0f) {
        panelRect.SetLocalScale(own * factor);
        panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        panelRect.SetPivot({0.5f, 0.5f});
        panelRect.SetAnchoredPosition({0, 0});
        StartRoutine(VerifyPanelNextFrame(Handle<GameObject>(panel), factor));
    } else {
        panelRect.SetLocalScale(own);
    }
}

Routine ShopItemView::VerifyPanelNextFrame(Handle<GameObject> panel, float factor) {
    // Reads the scale a frame later and logs it; the panel is not changed here.
    co_await NextFrame();
    if (!panel)
        co_return;
    const Vector2 scale = panel->Transform().LocalScale();
    LogInfo([=] { return fmt::format("[ShopItemView-面板调整] 调整后缩放 {}x{}，系数 {}", scale.x, scale.y, factor); });
}

// ---- closing ----

void ShopItemView::CloseDetail() {
    // isShowingDetail stays true until FinishClosing, so a second tap on the backdrop must be
    // stopped by the check on the running routine.
    if (!isShowingDetail || closingRoutine.IsRunning())
        return;
    isExpanded = false;
    StopDetailVideo();
    // A close while the card still opens takes over from there: the opening would otherwise go on to show the title,
    // the media and the currency bar on a card on its way back.
    StopRoutine(openingRoutine);
    closingRoutine = StartRoutine(CloseDetailAnimation());
}

void ShopItemView::StopOpenMedia() {
    StopDetailVideo();
    ShowOwner(detailVideoImage, false);
    ShowOwner(detailImage, false);
    for (const Handle<GameObject>& card : mediaCards)
        if (GameObject* object = card.Get())
            if (VideoCardView* video = object->GetComponent<VideoCardView>())
                video->Stop();
    // With the listener gone, no scroll event lays the pages out or starts a video during closing.
    // The pages themselves stay until FinishClosing clears them.
    UnwireMediaScroll();
    ShowOwner(detailMediaScrollView, false);
}

Routine ShopItemView::CloseDetailAnimation() {
    StopOpenMedia();
    // The fade starts from the current alpha, because closing may have cut the opening short
    // before the backdrop was fully dark.
    if (GameObject* background = blackBackground.Get())
        if (Image* image = background->GetComponent<Image>())
            co_await FadeImageAlpha(*image, image->GetColor().a, 0, FadeOutSeconds);

    RectTransform& rect = Transform();
    const float duration = std::max(moveDuration, scaleDuration);
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        const float move = moveDuration > 0 ? std::clamp(elapsed / moveDuration, 0.0f, 1.0f) : 1.0f;
        const float shrink = scaleDuration > 0 ? std::clamp(elapsed / scaleDuration, 0.0f, 1.0f) : 1.0f;
        // Each step goes from where the card is now, not from a fixed start, so the motion speeds
        // up towards the end. With 100 units left, steps at 0.25, 0.5 and 0.75 leave 75, 37.5 and
        // about 9.4. FinishClosing sets the exact end.
        const Vector2 position = rect.AnchoredPosition();
        const Vector2 scale = rect.LocalScale();
        rect.SetAnchoredPosition(position + (originalPosition - position) * move);
        rect.SetLocalScale(scale + (originalScale - scale) * shrink);
        co_await NextFrame();
    }
    FinishClosing();
}

void ShopItemView::FinishClosing() {
    RectTransform& rect = Transform();
    // The canvas values come first and RestoreOriginalPlace then overwrites them with the slot's.
    // They remain in force when the list's parent no longer exists.
    rect.SetAnchoredPosition(originalPosition);
    rect.SetLocalScale(originalScale);
    rect.SetRotation(originalRotation);
    RestoreOriginalPlace();
    ClearMediaCards();
    RestorePanelScales();
    Show(detailPanel, false);
    Show(lockedDetailPanel, false);
    Show(blackBackground, false);
    ShowOwner(iconImage, true);
    CoverFace(false);
    openPanelFitted = false;
    // Lets ShowDetail accept the card again; until now it refused even while the card was on its
    // way back.
    isShowingDetail = false;
    isExpanded = false;
    SettleCurrencyDisplay();
    ShowOwner(detailTitleText, false);
    ShowOwner(loopToggleButton, false);
    ShowOwner(useButton, false);
    Show(detailContainer, false);
    ShowOwner(detailItemImage, false);
}

// The card goes back into its slot exactly as it was there, so its list finds it unchanged.
void ShopItemView::RestoreOriginalPlace() {
    if (!hasRecordedOriginalState)
        return;
    // Cleared before the parent is checked, so a vanished list ends the watch in Update as well,
    // and the next opening saves a new place.
    hasRecordedOriginalState = false;
    GameObject* parent = originalParent.Get();
    if (!parent) {
        LogManager::LogWarning("[CloseDetail] 原父级已不存在，无法还原");
        return;
    }
    RectTransform& rect = Transform();
    // Parent, anchors and pivot come before the position, because the saved position only has its
    // meaning relative to them.
    Object().SetParent(parent, false);
    Object().SetSiblingIndex(originalSiblingIndex);
    rect.SetAnchors(originalAnchorMin, originalAnchorMax);
    rect.SetPivot(originalPivot);
    rect.SetAnchoredPosition(slotPosition);
    rect.SetLocalScale(slotScale);
    rect.SetRotation(originalRotation);
    LayoutRebuilder::MarkLayoutForRebuild(parent->Transform());
}

void ShopItemView::RestorePanelScales() {
    // The records are kept for the next opening, where AdjustDetailPanelSize uses them again.
    // Panels destroyed since then are passed over.
    for (auto& [key, saved] : originalPanelScales)
        if (GameObject* panel = saved.first.Get()) {
            panel->Transform().SetLocalScale(saved.second);
            LogInfo([name = panel->Name(), scale = saved.second] {
                return fmt::format("[ShopItemView-关闭] 还原面板缩放 {}: {}x{}", name, scale.x, scale.y);
            });
        }
}

// Puts an open or opening card straight back, with no motion: its list went away under it.
void ShopItemView::CloseAtOnce() {
    // Both routines are stopped before anything is reset; one left running would move the card
    // again after it is back in its slot.
    StopRoutine(openingRoutine);
    StopRoutine(closingRoutine);
    StopOpenMedia();
    if (GameObject* background = blackBackground.Get())
        if (Image* image = background->GetComponent<Image>())
            SetAlpha(*image, 0);
    FinishClosing();
}

}  // namespace Reelplot
