/*
 * Runs the shop panel's opening, drawing, purchases and closing. Opening is a routine that waits
 * for the configuration, then for the shop's data, and only then pauses the story, shows the panel
 * and draws the categories. isOpen turns true at the end of that routine, so CloseShop and
 * RefreshShop do nothing before it. Closing runs through CompleteClose, which undoes the pause and
 * hides what was shown.
 */
#include "shop/shop_controller.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "progress/running_story.h"
#include "shop/battle_pass_page.h"
#include "shop/categories_renderer.h"
#include "shop/shop_manager.h"
#include "ui/common/red_dot_event_manager.h"

namespace Reelplot {

namespace {

constexpr float OpenPollSeconds = 0.1f;
constexpr float ShopDataWaitLimit = 5;

void SetShown(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void ShopController::Awake() {
    SetShown(shopPanel.Get(), false);
    if (RectTransform* bar = shopCurrencyBar.Get())
        bar->Object().SetActive(false);
}

void ShopController::Start() {
    if (CategoriesRenderer* renderer = category.Get())
        renderer->Initialize(*this);
    else
        LogManager::LogError("[ShopController] 未设置商店视图引用", LogTag::UI);
    // Loading starts here, ahead of any opening; OpenShopRoutine asks again only if the data is
    // still not loaded.
    if (ShopManager* shop = ShopManager::Instance())
        shop->LoadShopData();
}

void ShopController::OpenShop() {
    if (!isOpen)
        StartRoutine(OpenShopRoutine(false));
}

void ShopController::OpenShopAndBattlePass() {
    if (!isOpen)
        StartRoutine(OpenShopRoutine(true));
}

Routine ShopController::OpenShopRoutine(bool withBattlePass) {
    // The shop's prices and conditions come with the configuration, so the panel waits for it however long it takes.
    while (ConfigManager* config = SingleInstance<ConfigManager>::Find()) {
        if (config->IsInitialized())
            break;
        co_await WaitSeconds(OpenPollSeconds);
    }
    if (ShopManager* shop = ShopManager::Instance(); shop && !shop->IsShopDataLoaded()) {
        shop->LoadShopData();
        float waited = 0;
        const auto loaded = [] {
            ShopManager* current = ShopManager::Instance();
            // A manager that is gone also ends the wait, since nothing is left to wait for.
            return !current || current->IsShopDataLoaded();
        };
        // At 0.1 seconds a poll, the limit of 5 allows about 50 polls.
        while (!loaded() && waited < ShopDataWaitLimit) {
            co_await WaitSeconds(OpenPollSeconds);
            waited += OpenPollSeconds;
        }
        // A timeout is only logged: the shop still opens, with whatever categories the manager
        // has.
        if (!loaded())
            LogManager::LogError("[ShopController] 等待ShopManager数据加载超时", LogTag::UI);
    }

    // Opening the shop is looking at what it offers, whichever page comes first.
    if (RedDotEventManager* redDots = RedDotEventManager::Instance())
        redDots->CompleteEvent(std::string(ShopManager::PurchasableGoodsRedDot));
    if (BattlePassPage* page = battlePassPage.Get()) {
        if (withBattlePass) {
            page->Object().SetActive(true);
        } else {
            // Puts away a page left from an earlier opening, so that the shop comes up alone.
            page->Close();
            page->Object().SetActive(false);
        }
    }
    if (RunningStory* story = Port<RunningStory>::Get())
        story->PauseStory();
    ShowPanel();
    RenderCategories();
    isOpen = true;
}

void ShopController::ShowPanel() {
    SetShown(shopPanel.Get(), true);
    if (RectTransform* bar = shopCurrencyBar.Get()) {
        bar->Object().SetActive(true);
        // Moved to the end of its siblings at each opening, so that it draws over the panel.
        bar->Object().SetAsLastSibling();
    }
}

void ShopController::RenderCategories() {
    CategoriesRenderer* renderer = category.Get();
    ShopManager* shop = ShopManager::Instance();
    if (!renderer || !shop) {
        LogManager::LogError("[ShopController] 无法渲染商店内容：category或ShopManager为空", LogTag::UI);
        return;
    }
    renderer->RenderCategories(shop->GetCategories());
}

void ShopController::CloseShop() {
    if (!isOpen || closing)
        return;
    // With no renderer set there is no delay, and the shop closes at once.
    if (!category) {
        CompleteClose();
        return;
    }
    // Blocks further close requests during the delay, which would each start another routine;
    // CompleteClose clears it for the next opening.
    closing = true;
    StartRoutine(CloseAfterDelay());
}

Routine ShopController::CloseAfterDelay() {
    co_await WaitSeconds(closeDelay);
    CompleteClose();
}

void ShopController::CompleteClose() {
    closing = false;
    SetShown(shopPanel.Get(), false);
    if (RectTransform* bar = shopCurrencyBar.Get())
        bar->Object().SetActive(false);
    // The story is asked first, so one that something else already resumed is not resumed twice.
    if (RunningStory* story = Port<RunningStory>::Get(); story && story->IsStoryPaused())
        story->ResumeStory();
    isOpen = false;
}

void ShopController::RefreshShop() {
    if (category && isOpen)
        RenderCategories();
}

void ShopController::PurchaseItem(const std::string& itemId) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) {
        LogManager::LogError("[ShopController] ShopManager实例不存在", LogTag::UI);
        return;
    }
    std::string reason;
    if (shop->PurchaseItem(itemId, reason))
        return;
    // An empty reason is replaced by a general message, so a refusal shown by the renderer is not
    // blank.
    if (CategoriesRenderer* renderer = category.Get())
        renderer->ShowPurchaseFailedMessage(reason.empty() ? "购买失败，请重试" : reason);
}

}  // namespace Reelplot
