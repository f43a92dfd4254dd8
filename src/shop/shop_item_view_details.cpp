/*
 * Fills the opened card with what the bound item calls for and runs the media inside it.
 * ShowDetailByType picks a strip of picture and video pages, a panel with buy and use buttons, or
 * a single video or picture; UpdateLockedDetail fills the panel of a locked item. The strip's
 * pages live in mediaCards: BuildMediaPages adds them, OnScrollValueChanged grows and plays the
 * one nearest the middle, and ClearMediaCards has to run before another set is built. The loop
 * choice in isVideoLooping is shared by the single player, the video pages and the toggle.
 */
#include "engine/media/video_clip.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "shop/clip_surface.h"
#include "shop/image_card_view.h"
#include "shop/shop_data.h"
#include "shop/shop_item_view.h"
#include "shop/shop_item_view_texts.h"
#include "shop/shop_manager.h"
#include "shop/video_card_view.h"
#include "shop/view_visibility.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Reelplot {

// ---- which variant ----

void ShopItemView::ShowDetailByType() {
    const ShopItem* shown = Bound();
    if (!shown)
        return;
    // The order settles items with several flags: one that is both a card pack and repeatable is
    // shown as a pack.
    if (shown->isCardPack)
        ShowCardPackDetail();
    else if (shown->isRepeatablePurchase)
        ShowRepeatableItemDetail();
    else
        ShowNormalItemDetail();
    // ShowDetail calls this before isShowingDetail is set, so an opening card gets its toggle from
    // RevealOpenedDetail at the end. On a card already open the toggle is refreshed here.
    if (isShowingDetail)
        ShowLoopToggleForItem();
}

void ShopItemView::ShowLoopToggleForItem() {
    const ShopItem* shown = Bound();
    // A pack counts as video even if its cards hold only pictures. With no bound item the toggle
    // is hidden.
    const bool videos = shown && shown->isVideoUnlocked && (shown->isVideoReward || shown->isCardPack);
    ShowOwner(loopToggleButton, videos);
    RefreshLoopToggle();
}

// ---- card pack ----

void ShopItemView::ShowCardPackDetail() {
    ClearMediaCards();
    if (!detailMediaScrollView)
        return;
    detailMediaScrollView->Object().SetActive(true);
    ShowOwner(detailImage, false);
    ShowOwner(detailVideoImage, false);
    if (const ShopItem* shown = Bound())
        BuildMediaPages(*shown);
    WireMediaScroll();
    // The pages lie where a scroll would put them, the first one in the middle, before any scroll happened.
    OnScrollValueChanged({0, 1});
}

void ShopItemView::BuildMediaPages(const ShopItem& shown) {
    // Pages go in card by card, pictures before videos, and that order becomes their index in the
    // stack. Page numbers restart for each card and kind: two pictures and one video are numbered
    // 1, 2 and 1.
    for (const CardItem& card : shown.cardItems) {
        const int pictureTotal = static_cast<int>(card.imagePaths.size());
        int page = 0;
        for (const std::string& path : card.imagePaths) {
            if (path.empty() || !imageCardTemplate)
                continue;
            GameObject& copy =
                Instantiate(imageCardTemplate, detailMediaContent ? &detailMediaContent->Object() : nullptr);
            if (ImageCardView* view = copy.GetComponent<ImageCardView>()) {
                view->SetImage(path);
                view->SetPageNumber(++page, pictureTotal);
                mediaCards.emplace_back(copy);
            }
        }
        const int videoTotal = static_cast<int>(card.videoPaths.size());
        page = 0;
        for (const std::string& path : card.videoPaths) {
            if (path.empty() || !videoCardTemplate)
                continue;
            GameObject& copy =
                Instantiate(videoCardTemplate, detailMediaContent ? &detailMediaContent->Object() : nullptr);
            if (VideoCardView* view = copy.GetComponent<VideoCardView>()) {
                view->SetVideo(path, {});
                view->SetPageNumber(++page, videoTotal);
                view->SetLooping(isVideoLooping);
                // Only a video that is the very first page starts here; ShowMediaCard starts the
                // others when they reach the middle.
                if (mediaCards.empty())
                    view->Play();
                mediaCards.emplace_back(copy);
            }
        }
    }
}

void ShopItemView::ClearMediaCards() {
    for (const Handle<GameObject>& card : mediaCards)
        if (GameObject* object = card.Get())
            Destroy(object);
    mediaCards.clear();
    // -1 matches no page, so the next set is not taken for one already laid out. Clearing
    // mediaDragged keeps an old drag from causing a late layout in Update.
    mediaCentre = -1;
    mediaDragged = false;
}

void ShopItemView::WireMediaScroll() {
    // ShowCardPackDetail and PlaceOpenMedia both come here; the flag keeps the listener from being
    // added twice and doubling each layout.
    if (mediaScrollWired || !detailMediaScrollView)
        return;
    detailMediaScrollView->onValueChanged.Add(this, &ShopItemView::OnScrollValueChanged);
    // Remembered so that UnwireMediaScroll removes the listener from the same strip it was added
    // to.
    wiredMediaScroll = detailMediaScrollView;
    mediaScrollWired = true;
}

void ShopItemView::UnwireMediaScroll() {
    if (ScrollRect* strip = wiredMediaScroll.Get())
        strip->onValueChanged.Remove(this, &ShopItemView::OnScrollValueChanged);
    wiredMediaScroll = nullptr;
    mediaScrollWired = false;
}

// The page nearest the middle of the strip is the one on show: it grows and plays, the others shrink, pause and
// stack above and below it, those after it a little further apart.
void ShopItemView::OnScrollValueChanged(Vector2 /*position*/) {
    const ShopItem* shown = Bound();
    // A lone picture of an item that is no pack keeps the place and scale PlaceOpenMedia gave it.
    // A pack with one page is still laid out.
    if (mediaCards.empty() || (mediaCards.size() == 1 && !(shown && shown->isCardPack)) || !detailMediaContent ||
        !detailMediaScrollView)
        return;
    const int centre = MediaCardNearestMiddle();
    // Laying the pages out again at every step of a drag would pull the page on show back under the finger.
    const bool dragging = detailMediaScrollView->IsDragging();
    // The flag outlives the drag: Update finds it set after the release and asks for one more
    // layout, since most drag steps may return just below.
    mediaDragged = mediaDragged || dragging;
    if (dragging && centre == mediaCentre)
        return;
    mediaCentre = centre;
    if (centre >= 0)
        ShowMediaCard(centre);
    StackMediaCardsAround(centre);
}

// Screen space lets strip, content and pages be compared although their local coordinates differ.
// OnScrollValueChanged checks detailMediaScrollView before it gets here.
Vector2 ShopItemView::MediaStripMiddle() const {
    const RectTransform& strip = detailMediaScrollView->Transform();
    return strip.ToScreen(strip.Rect().Center());
}

// Only the vertical distance counts. With the middle at 500 and pages at 480 and 900, the
// distances are 20 and 400 and index 0 wins. A tie keeps the earlier page; -1 means no page is
// alive.
int ShopItemView::MediaCardNearestMiddle() const {
    const float middle = MediaStripMiddle().y;
    int centre = -1;
    float nearest = 0;
    for (int index = 0; index < static_cast<int>(mediaCards.size()); ++index) {
        GameObject* card = mediaCards[index].Get();
        if (!card)
            continue;
        const float distance = std::abs(card->Transform().ToScreen({0, 0}).y - middle);
        if (centre < 0 || distance < nearest) {
            centre = index;
            nearest = distance;
        }
    }
    return centre;
}

void ShopItemView::ShowMediaCard(int centre) {
    for (int index = 0; index < static_cast<int>(mediaCards.size()); ++index) {
        GameObject* card = mediaCards[index].Get();
        if (!card)
            continue;
        if (VideoCardView* video = card->GetComponent<VideoCardView>()) {
            if (index == centre)
                video->Play();
            else
                video->Pause();
        }
        StartRoutine(ScaleMediaCard(mediaCards[index], index == centre ? 1.1f : 0.9f, 0.2f));
    }
}

// Laid out around the middle of the strip wherever a drag or the spring back has taken the content, so that the
// page in the middle stays there.
void ShopItemView::StackMediaCardsAround(int centre) {
    float spacing = 0;
    // The first live page sets the spacing for all. Its rect height leaves out the page's own
    // scale, so growing or shrinking does not change the step: a height of 400 gives 390.
    for (const Handle<GameObject>& card : mediaCards)
        if (GameObject* object = card.Get()) {
            spacing = object->Transform().Rect().height - 10;
            break;
        }
    RectTransform& content = *detailMediaContent;
    // Scrolling moves the content, so the strip's middle is converted into content coordinates,
    // counted from the centre of the content's rect.
    const float middleInContent = content.FromScreen(MediaStripMiddle()).y - content.Rect().Center().y;
    for (int index = 0; index < static_cast<int>(mediaCards.size()); ++index) {
        // With centre 1, spacing 390 and the middle at 0, pages 0, 1 and 2 go to 390, 0 and -470.
        // Page 2 gets -390 and the further 80, which grows with each page below.
        Vector2 target{0, middleInContent + static_cast<float>(centre - index) * spacing};
        if (index > centre)
            target.y -= 80.0f * static_cast<float>(index - centre);
        StartRoutine(MoveMediaCard(mediaCards[index], target, 0.2f));
    }
}

// The page comes as a handle because ClearMediaCards can destroy it between frames; it is checked
// again after each wait.
Routine ShopItemView::ScaleMediaCard(Handle<GameObject> card, float target, float duration) {
    if (!card)
        co_return;
    const Vector2 start = card->Transform().LocalScale();
    const Vector2 end{target, target};
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        if (!card)
            co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        card->Transform().SetLocalScale(start + (end - start) * t);
        co_await NextFrame();
    }
    // The loop ends before t reaches 1, so the exact end value is set here. A duration of 0 skips
    // the loop and jumps straight to it.
    if (card)
        card->Transform().SetLocalScale(end);
}

Routine ShopItemView::MoveMediaCard(Handle<GameObject> card, Vector2 target, float duration) {
    if (!card)
        co_return;
    const Vector2 start = card->Transform().AnchoredPosition();
    for (float elapsed = 0; elapsed < duration; elapsed += Time().deltaTime) {
        if (!card)
            co_return;
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        card->Transform().SetAnchoredPosition(start + (target - start) * t);
        co_await NextFrame();
    }
    if (card)
        card->Transform().SetAnchoredPosition(target);
}

// ---- repeatable item ----

void ShopItemView::ShowRepeatableItemDetail() {
    const ShopItem* shown = Bound();
    if (!shown)
        return;
    ShowOwner(detailMediaScrollView, false);
    ShowOwner(detailImage, false);
    ShowOwner(detailVideoImage, false);
    if (!detailContainer)
        return;
    detailContainer->SetActive(true);
    if (detailNameText)
        detailNameText->SetText(shown->name);
    if (detailDescriptionText)
        detailDescriptionText->SetText(shown->description);
    if (detailPriceText)
        detailPriceText->SetText(ShopItemTexts::PriceText(shown->price));
    if (detailCountText) {
        detailCountText->SetText(ShopItemTexts::CountText(*shown));
        ShowOwner(detailCountText, true);
    }
    if (detailRemainingCountText) {
        const bool limited = shown->isRepeatablePurchase && shown->maxPurchaseCount >= 1;
        detailRemainingCountText->SetText(ShopItemTexts::StockText(*shown));
        ShowOwner(detailRemainingCountText, limited);
    }
    if (detailEffectText && !shown->effects.empty())
        detailEffectText->SetText(ShopItemTexts::EffectLines(*shown, "效果："));
    if (detailItemImage && !shown->iconPath.empty())
        LoadDetailPicture(DetailPicture::DetailItem, shown->iconPath);
    if (Button* purchase = detailPurchaseButton.Get()) {
        purchase->Object().SetActive(true);
        // The detail can be shown repeatedly, so old listeners go first; otherwise one click would
        // run the handler several times.
        purchase->onClick.RemoveAll();
        purchase->onClick.Add(this, &ShopItemView::OnDetailPurchaseClicked);
    }
    if (Button* use = detailUseButton.Get()) {
        use->Object().SetActive(true);
        use->SetInteractable(shown->canUse && shown->count > 0);
        use->onClick.RemoveAll();
        use->onClick.Add(this, &ShopItemView::OnDetailUseClicked);
    }
}

// ---- reward video or picture ----

void ShopItemView::ShowNormalItemDetail() {
    const ShopItem* shown = Bound();
    if (!shown)
        return;
    ShowOwner(detailMediaScrollView, false);
    // A video reward with an empty path falls through to the picture below.
    if (shown->isVideoReward && !shown->videoContentPath.empty()) {
        if (!detailVideo || !detailVideoImage)
            return;
        detailVideo->Object().SetActive(true);
        detailVideoImage->Object().SetActive(true);
        LoadManager* loads = LoadManager::Instance();
        if (!loads) {
            LogManager::LogError("[ShopItemView] LoadManager 实例不存在");
            return;
        }
        // A clip the direct load returns plays within this call; only an empty result leads to the
        // asynchronous load.
        if (VideoClipRef clip = loads->Load<VideoClip>(shown->videoContentPath)) {
            PlayDetailClip(*clip);
            return;
        }
        // The card may be destroyed before the clip arrives, so the callback holds a handle and
        // its own copy of the path.
        Handle<ShopItemView> self(this);
        const std::string path = shown->videoContentPath;
        loads->LoadAsync<VideoClip>(path, [self, path](VideoClipRef clip) {
            ShopItemView* card = self.Get();
            if (!card)
                return;
            if (!clip) {
                LogManager::LogError("[ShopItemView] 无法加载视频资源: " + path);
                return;
            }
            card->PlayDetailClip(*clip);
        });
        return;
    }
    const std::string& path = shown->rewardImagePath.empty() ? shown->iconPath : shown->rewardImagePath;
    if (path.empty() || !detailImage)
        return;
    detailImage->Object().SetActive(true);
    LoadDetailPicture(DetailPicture::Detail, path);
}

void ShopItemView::PlayDetailClip(const VideoClip& clip) {
    VideoPlayer* player = detailVideo.Get();
    RawImage* surface = detailVideoImage.Get();
    if (!player || !surface || !clip)
        return;
    // The previous texture is handed in and the returned one kept, so ReleaseDetailVideoTexture
    // later releases the one last stored here.
    detailVideoTexture = ShowClipOn(*player, *surface, clip, detailVideoTexture);
    FitVideoSurface(*surface, clip.Width(), clip.Height());
    player->SetLooping(isVideoLooping);
    player->Play();
}

// Fits the whole clip into the parent's box undistorted. In a box of 300 by 200, a 1920 by 1080
// clip is the wider shape and becomes 300 by 168.75, while a 1080 by 1920 clip becomes 112.5 by
// 200.
void ShopItemView::FitVideoSurface(RawImage& surface, int width, int height) {
    GameObject* parent = surface.Object().Parent();
    if (width <= 0 || height <= 0 || !parent)
        return;
    const Vector2 box = parent->Transform().Rect().Size();
    if (box.x <= 0 || box.y <= 0)
        return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    RectTransform& rect = surface.Object().Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(aspect > box.x / box.y ? Vector2{box.x, box.x / aspect} : Vector2{aspect * box.y, box.y});
    rect.SetAnchoredPosition({0, 0});
}

void ShopItemView::StopDetailVideo() {
    // Does nothing unless the player is playing, so CloseDetail and StopOpenMedia can both call it
    // during one closing.
    if (VideoPlayer* player = detailVideo.Get(); player && player->IsPlaying())
        player->Stop();
}

void ShopItemView::ReleaseDetailVideoTexture() {
    ReleaseClipSurface(detailVideoTexture);
}

// ---- locked item ----

void ShopItemView::UpdateLockedDetail() {
    const ShopItem* shown = Bound();
    if (!shown)
        return;
    Show(lockedDetailPanel, true);
    if (lockedNameText)
        lockedNameText->SetText(shown->name);
    if (lockedDescriptionText)
        lockedDescriptionText->SetText(shown->description);
    if (lockedIconImage && !shown->iconPath.empty()) {
        lockedIconImage->Object().SetActive(true);
        StartRoutine(LoadLockedIcon(shown->iconPath));
    } else {
        LogManager::LogWarning(
            fmt::format("[ShopItemView-Locked] 无法加载锁定状态图标 - lockedIconImage: {}, iconPath: {}",
                        lockedIconImage ? "已设置" : "未设置", shown->iconPath));
    }
    if (lockedPriceText) {
        lockedPriceText->SetText(ShopItemTexts::PriceText(shown->price));
        ShowOwner(lockedPriceText, true);
    }
    // A battle pass item offers ads and their progress in place of the purchase button. Each
    // branch hides the other's controls, so none linger when the item changes.
    if (shown->isBattlePassItem) {
        ShowOwner(lockedWatchAdButton, true);
        if (lockedAdCountText) {
            ShopManager* shop = ShopManager::Instance();
            lockedAdCountText->SetText(
                ShopItemTexts::AdProgressText(shop ? shop->totalAdCount : 0, shown->requiredAdCount));
            ShowOwner(lockedAdCountText, true);
        }
        ShowOwner(lockedPurchaseButton, false);
    } else {
        if (Button* purchase = lockedPurchaseButton.Get()) {
            purchase->Object().SetActive(true);
            purchase->onClick.RemoveAll();
            purchase->onClick.Add(this, &ShopItemView::OnLockedPurchaseButtonClicked);
        }
        ShowOwner(lockedWatchAdButton, false);
        ShowOwner(lockedAdCountText, false);
    }
    if (lockedEffectText) {
        lockedEffectText->SetText(ShopItemTexts::EffectLines(*shown, "使用后："));
        ShowOwner(lockedEffectText, !shown->effects.empty());
    }
    // For a battle pass item the mask follows the unlock state. For others it shows only without
    // effects, so it never appears together with the effect text.
    Show(lockedMask, shown->isBattlePassItem ? !shown->isVideoUnlocked : shown->effects.empty());
}

// ---- looping ----

void ShopItemView::ToggleVideoLoop() {
    // Hands the new choice to what exists now: the player if it has a clip, and each live video
    // page. Later clips and pages read isVideoLooping in PlayDetailClip and BuildMediaPages.
    isVideoLooping = !isVideoLooping;
    RefreshLoopToggle();
    if (VideoPlayer* player = detailVideo.Get(); player && player->Clip())
        player->SetLooping(isVideoLooping);
    for (const Handle<GameObject>& card : mediaCards)
        if (GameObject* object = card.Get())
            if (VideoCardView* video = object->GetComponent<VideoCardView>())
                video->SetLooping(isVideoLooping);
}

void ShopItemView::RefreshLoopToggle() {
    if (Image* icon = loopToggleIcon.Get()) {
        const SpriteRef& sprite = isVideoLooping ? loopOnIcon : loopOffIcon;
        if (sprite)
            icon->SetSprite(*sprite);
    }
    if (loopToggleText)
        loopToggleText->SetText(isVideoLooping ? "循环" : "单次");
}

}  // namespace Reelplot
