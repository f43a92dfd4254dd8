/*
 * Shows one shop item at a time on a panel that fades in and out. Show keeps a copy of the item,
 * starts the cover routine and applies the lock state; an unlocked item goes on to LoadContent,
 * which picks a video or an image. The video path continues in callbacks connected in Awake and
 * removed in OnDestroy. The cover routine, the image routine and both video callbacks hide the
 * same loading indicator.
 */
#include "shop/item_display_view.h"

#include "engine/base/log.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "shop/shop_data.h"
#include "shop/shop_manager.h"
#include "shop/view_visibility.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

namespace Reelplot {

void ItemDisplayView::Awake() {
    if (closeButton)
        closeButton->onClick.Add(this, &ItemDisplayView::Hide);
    // The display starts transparent, deaf to input and inactive, the same state that Hide ends
    // in.
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        Object().SetActive(false);
    }
    if (VideoPlayer* player = videoPlayer.Get()) {
        player->prepareCompleted.Add(this, &ItemDisplayView::OnVideoPrepared);
        player->errorReceived.Add(this, &ItemDisplayView::OnVideoError);
    }
}

void ItemDisplayView::OnDestroy() {
    if (VideoPlayer* player = videoPlayer.Get()) {
        player->prepareCompleted.Remove(this, &ItemDisplayView::OnVideoPrepared);
        player->errorReceived.Remove(this, &ItemDisplayView::OnVideoError);
    }
}

void ItemDisplayView::Show(const ShopItem& item) {
    // The item is copied, so the display does not depend on how long the caller's item lives or
    // whether it changes.
    currentItem = std::make_shared<const ShopItem>(item);
    isShowing = true;
    Object().SetActive(true);
    Reelplot::Show(loadingIndicator, true);
    StartRoutine(LoadCover(item.videoCoverPath));
    UpdateUnlockStatus();
    if (CanvasGroup* group = canvasGroup.Get()) {
        // A fade-out still running would hide the display it shows again.
        KillTweensOf(*group);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        FadeAlpha(*group, 1, showDuration);
    }
}

void ItemDisplayView::UpdateUnlockStatus() {
    if (!currentItem)
        return;
    ShopManager* shop = ShopManager::Instance();
    // Without a shop manager the item counts as locked, and the text below then shows the full
    // required count. With 5 ads required and a total of 2, it shows 3.
    const bool unlocked = shop && shop->IsVideoUnlocked(currentItem->id);
    Reelplot::Show(lockedOverlay, !unlocked);
    if (!unlocked && remainingAdsText)
        remainingAdsText->SetText(
            fmt::format("还需观看 {} 次广告", currentItem->requiredAdCount - (shop ? shop->totalAdCount : 0)));
    if (unlocked)
        LoadContent();
}

// Relies on currentItem being set, which UpdateUnlockStatus checks first. A video path wins over
// an icon path.
void ItemDisplayView::LoadContent() {
    if (!currentItem->videoContentPath.empty())
        LoadVideo(currentItem->videoContentPath);
    else if (!currentItem->iconPath.empty())
        StartRoutine(LoadImage(currentItem->iconPath));
}

void ItemDisplayView::LoadVideo(std::string videoPath) {
    VideoPlayer* player = videoPlayer.Get();
    if (!player || videoPath.empty()) {
        WriteLog(LogKind::Error, "[ItemDisplayView] 视频播放器未设置或视频路径为空");
        return;
    }
    // Playback does not start here: OnVideoPrepared starts it once preparation completes.
    player->SetUrl(videoPath);
    player->Prepare();
}

void ItemDisplayView::OnVideoPrepared(VideoPlayer& player) {
    Reelplot::Show(loadingIndicator, false);
    player.Play();
}

void ItemDisplayView::OnVideoError(VideoPlayer& /*player*/, const std::string& message) {
    WriteLog(LogKind::Error, "[ItemDisplayView] 视频加载错误: " + message);
    Reelplot::Show(loadingIndicator, false);
}

// The path is taken by value because a coroutine may outlive its caller's string across the wait.
Routine ItemDisplayView::LoadCover(std::string coverPath) {
    if (coverPath.empty()) {
        WriteLog(LogKind::Error, "[ItemDisplayView] 封面路径为空");
        co_return;
    }
    co_await NextFrame();
    Reelplot::Show(loadingIndicator, false);
}

Routine ItemDisplayView::LoadImage(std::string imagePath) {
    if (imagePath.empty()) {
        WriteLog(LogKind::Error, "[ItemDisplayView] 图片路径为空");
        co_return;
    }
    co_await NextFrame();
    Reelplot::Show(loadingIndicator, false);
}

void ItemDisplayView::Hide() {
    if (!isShowing)
        return;
    // Cleared before the fade, so a second Hide during the fade returns at once.
    isShowing = false;
    if (VideoPlayer* player = videoPlayer.Get(); player && player->IsPlaying())
        player->Stop();
    if (CanvasGroup* group = canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        // The callback holds a handle, not a pointer, so an object destroyed during the fade is
        // simply not found.
        Handle<GameObject> shown(Object());
        FadeAlpha(*group, 0, hideDuration).OnComplete([shown] {
            if (GameObject* object = shown.Get())
                object->SetActive(false);
        });
    }
}

}  // namespace Reelplot
