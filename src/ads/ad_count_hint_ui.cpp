/*
 * Shows the ad manager's daily count hint and replays its animation when the count changes. Start
 * waits for the manager to exist, and Initialize then fills in unset references, subscribes and
 * hides the container. From then on, enabling subscribes and disabling or destroying unsubscribes.
 */
#include "ads/ad_count_hint_ui.h"

#include "ads/ad_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"

namespace Reelplot {

namespace {

// About 5 s at 60 frames a second; a slower frame rate waits longer.
constexpr int MaxWaitFrames = 300;

}  // namespace

void AdCountHintUI::Start() {
    StartRoutine(WaitForAdManager());
}

Routine AdCountHintUI::WaitForAdManager() {
    for (int frame = 0; frame < MaxWaitFrames && !AdManager::Instance(); ++frame)
        co_await NextFrame();
    if (!AdManager::Instance()) {
        LogManager::LogError("[AdCountHintUI] 等待超时，AdManager.Instance 仍然不存在");
        co_return;
    }
    co_await NextFrame();
    Initialize();
}

void AdCountHintUI::Initialize() {
    if (!hintText) {
        LogManager::LogError("[AdCountHintUI] hintText 未设置！");
        return;
    }
    if (!hintContainer) {
        LogManager::LogWarning("[AdCountHintUI] hintContainer 未设置，使用自身对象");
        hintContainer = &Object();
    }
    if (!animator) {
        animator = GetComponent<Animator>();
        if (!animator)
            LogManager::LogWarning("[AdCountHintUI] 未找到 Animator，跳过动画");
    }
    // Until this is set OnEnable does not subscribe, so the enable that precedes Start has no
    // effect. A missing hintText leaves it false.
    isInitialized = true;
    Subscribe();
    hintContainer->SetActive(false);
}

void AdCountHintUI::OnEnable() {
    if (isInitialized)
        Subscribe();
}

void AdCountHintUI::OnDisable() {
    Unsubscribe();
}

void AdCountHintUI::OnDestroy() {
    Unsubscribe();
}

void AdCountHintUI::Subscribe() {
    // Dropping the earlier subscription first keeps repeated calls from adding a second listener.
    Unsubscribe();
    if (AdManager* manager = AdManager::Instance()) {
        subscribedManager = manager;
        countListener = manager->onDailyAdCountChanged.Add(this, [this] { OnDailyAdCountChanged(); });
    }
}

void AdCountHintUI::Unsubscribe() {
    // Removes the listener from the manager it was added to, which need not be the current
    // instance. A second call finds the id 0 and removes nothing.
    if (AdManager* manager = subscribedManager.Get(); manager && countListener)
        manager->onDailyAdCountChanged.Remove(countListener);
    countListener = 0;
    subscribedManager = {};
}

void AdCountHintUI::OnDailyAdCountChanged() {
    RefreshDisplay();
    ReplayAnimation();
}

void AdCountHintUI::RefreshDisplay() {
    AdManager* manager = AdManager::Instance();
    GameObject* container = hintContainer.Get();
    Text* text = hintText.Get();
    if (!manager || !container || !text)
        return;
    const std::string hint = manager->GetDailyAdCountHintText();
    // An empty hint means there is nothing to show, so the container is hidden and the old text
    // stays in it.
    if (hint.empty()) {
        container->SetActive(false);
        return;
    }
    container->SetActive(true);
    text->SetText(hint);
}

void AdCountHintUI::ShowWithAnimation() {
    RefreshDisplay();
    ReplayAnimation();
}

void AdCountHintUI::ReplayAnimation() {
    Animator* current = animator.Get();
    if (!current)
        return;
    // Reactivating its object plays the show animation from the start.
    GameObject& object = current->Object();
    object.SetActive(false);
    object.SetActive(true);
}

}  // namespace Reelplot
