/*
 * Carries out the detail view's buy and use taps and loads its videos. A purchase must pass the
 * gold check, then the shop's conditions, then PurchaseItem; a plain item is confirmed on the
 * spot, while an ad-gated one leaves its id in awaitedPurchaseId for OnItemPurchased to confirm. A
 * use goes through UseItem first, and only on success does the after video take the place of the
 * before video.
 */
#include "economy/currency_manager.h"
#include "engine/media/video_player.h"
#include "foundation/log_manager.h"
#include "shop/shop_item_detail_view.h"
#include "shop/shop_item_view_texts.h"
#include "shop/shop_manager.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/toast_manager.h"

#include <exception>
#include <string_view>

namespace Reelplot {

namespace {

constexpr std::string_view RewardVideosFolder = "GameResources/GameResources/Shops/ShopVideos/RewardVideos/";

/// A video path as the documents write it, turned into the path of a built-in clip.
std::string BuiltInVideoPath(std::string path) {
    // "Assets/Resources/Clips/a.mp4" loses its 4-character ending, then the 17-character prefix,
    // and becomes "Clips/a". The match minds letter case, so "a.MP4" keeps its ending.
    if (path.ends_with(".mp4"))
        path.resize(path.size() - 4);
    for (std::string_view prefix : {std::string_view("Assets/Resources/"), std::string_view("Resources/")})
        if (path.starts_with(prefix)) {
            path.erase(0, prefix.size());
            // At most one prefix is removed: "Assets/Resources/Resources/a" becomes "Resources/a".
            break;
        }
    return path;
}

}  // namespace

void ShopItemDetailView::OnPurchaseClicked() {
    ShopManager* manager = ShopManager::Instance();
    ShopItem* item = manager && !currentItemId.empty() ? manager->FindItemById(currentItemId) : nullptr;
    if (!item) {
        LogManager::LogError("[ShopItemDetailView] 当前商品为空", LogTag::UI);
        return;
    }
    ShopManager& shop = *manager;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency || !currency->HasEnoughCurrency(item->price, "gold")) {
        ToastManager::Show("金币不足");
        return;
    }
    // The card's own button tests the conditions first; so does this one, or a locked item would sell here.
    std::string failReason;
    if (!shop.CanPurchase(item, failReason)) {
        ToastManager::Show(failReason.empty() ? "购买失败，请重试" : failReason);
        return;
    }
    const bool adGated = ShopItemTexts::IsAdGated(*item);
    // Copied so that the id stays fixed whatever the purchase does to the record.
    const std::string itemId = item->id;
    // The id is stored before PurchaseItem runs, so even a report raised inside that call finds it
    // waiting.
    if (adGated) {
        ToastManager::Show("即将播放" + ShopItemTexts::AdTypeText(item->adType) + "，请稍候...");
        // The ad's purchase completes when the ad closes; its success is told when the shop reports it.
        awaitedPurchaseId = itemId;
    }
    if (!shop.PurchaseItem(itemId, failReason)) {
        // Left in place after a refusal, the id would let a later purchase of the same item from
        // elsewhere raise the ad toast here.
        awaitedPurchaseId.reset();
        ToastManager::Show(failReason.empty() ? "购买失败，请重试" : failReason);
        return;
    }
    if (!adGated) {
        UpdateUI();
        ToastManager::Show("购买成功！");
    }
}

void ShopItemDetailView::OnItemPurchased(const ShopItem& item) {
    // The shop reports other purchases here too; a plain one, or one of another item, stops at
    // this test.
    if (!awaitedPurchaseId || *awaitedPurchaseId != item.id)
        return;
    awaitedPurchaseId.reset();
    UpdateUI();
    ToastManager::Show(ShopItemTexts::AdTypeText(item.adType) + "播放完成，购买成功！");
}

void ShopItemDetailView::OnUseClicked() {
    ShopManager* shop = ShopManager::Instance();
    ShopItem* item = shop && !currentItemId.empty() ? shop->FindItemById(currentItemId) : nullptr;
    if (!item) {
        LogManager::LogError("[ShopItemDetailView] 当前商品为空", LogTag::UI);
        return;
    }
    if (item->count <= 0) {
        ToastManager::Show("请购买道具");
        return;
    }
    // Read before UseItem, which may change the record.
    const std::string afterVideoPath = item->afterVideoPath;
    if (!shop->UseItem(item)) {
        ToastManager::Show("使用失败，请重试");
        return;
    }
    UpdateUI();
    VideoPlayer* after = afterVideoPlayer.Get();
    if (!after)
        return;
    if (VideoPlayer* before = beforeVideoPlayer.Get())
        before->Object().SetActive(false);
    after->Object().SetActive(true);
    if (!afterVideoPath.empty())
        LoadAndPlayVideo(*after, afterVideoPath);
}

void ShopItemDetailView::LoadAndPlayVideo(VideoPlayer& player, const std::string& videoPath) {
    try {
        const std::string path = BuiltInVideoPath(videoPath);
        VideoClipRef clip = BuiltInResources::LoadVideoClip(path);
        // The second try lets a document give a bare clip name: "win" is then looked for inside
        // RewardVideosFolder.
        if (!clip)
            clip = BuiltInResources::LoadVideoClip(std::string(RewardVideosFolder) + path);
        if (!clip) {
            LogManager::LogError("[ShopItemDetailView] 无法加载视频：" + path, LogTag::UI);
            return;
        }
        player.SetClip(*clip);
        player.Play();
    } catch (const std::exception& error) {
        // A failed load costs only the video: the item has already been used or shown, and the
        // view stays open.
        LogManager::LogError(std::string("[ShopItemDetailView] 加载视频时发生错误：") + error.what(), LogTag::UI);
    }
}

}  // namespace Reelplot
