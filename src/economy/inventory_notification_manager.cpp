/*
 * Announces newly gained inventory items with popups. A variable change is filtered down to real
 * gains, a popup is cloned from a template under a canvas, and a routine fills it one frame later.
 * From then on it is tracked in two places, a queue ordered by age that enforces the limit and a
 * map from variable name to its latest popup. A second routine drops it from both after a fixed
 * time, and TrimToLimit may remove it sooner, so the two containers have to be kept in step.
 */
#include "economy/inventory_notification_manager.h"

#include "economy/item_obtained_popup.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/number_text.h"
#include "story/variable_manager.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>

namespace Reelplot {
namespace {

/// How long a popup counts against the limit: about as long as it is on screen.
constexpr float TrackedSeconds = 3.5f;

// A variable that had no value counts as 0, so its first gain can be measured. Text that is not a
// whole number gives nothing, and the caller then stays silent.
std::optional<int> CountOf(const VariableValue& value) {
    return ParseInteger(value.IsNothing() ? std::string("0") : value.Text());
}

}  // namespace

InventoryNotificationManager* InventoryNotificationManager::Instance() {
    return SingleInstance<InventoryNotificationManager>::FindOrCreate("InventoryNotificationManager");
}

// Looks the manager up without creating one, unlike Instance.
InventoryNotificationManager* InventoryNotificationManager::Existing() {
    return SingleInstance<InventoryNotificationManager>::Find();
}

void InventoryNotificationManager::Awake() {
    // A manager placed in the scene and one made on demand would each announce every gain.
    if (!SingleInstance<InventoryNotificationManager>::Register(*this)) {
        // Start and OnDestroy test this flag, so a surplus copy neither subscribes nor
        // unregisters.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
}

void InventoryNotificationManager::Start() {
    if (duplicate)
        return;
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->OnVariableChanged.Add(this, &InventoryNotificationManager::OnVariableChanged);
        subscribed = true;
    }
}

void InventoryNotificationManager::OnDestroy() {
    if (duplicate)
        return;
    if (VariableManager* variables = VariableManager::Instance(); variables && subscribed)
        variables->OnVariableChanged.Remove(this, &InventoryNotificationManager::OnVariableChanged);
    subscribed = false;
    SingleInstance<InventoryNotificationManager>::Unregister(*this);
}

// Decides whether a change is a gain worth showing. Variables that are not inventory items are
// dropped first, then changes where either value is not a whole number.
void InventoryNotificationManager::OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                                                     std::optional<VariableEffectOperation> operation,
                                                     std::optional<bool>) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    const VariableManager::Definition definition = variables->FindVariableData(name);
    if (!definition || !definition->isInventoryItem)
        return;
    const std::optional<int> oldCount = CountOf(oldValue);
    const std::optional<int> newCount = CountOf(newValue);
    if (!oldCount || !newCount)
        return;
    // With an operation, only an Add that raised the count passes, so going from 2 to 5 announces
    // 3. Without one, the old count must be 0 or less and the new one at least 1: 0 to 3 announces
    // 3, while 2 to 5 shows nothing.
    if (operation) {
        if (*operation != VariableEffectOperation::Add || *newCount <= *oldCount)
            return;
    } else if (*oldCount > 0 || *newCount < 1) {
        return;  // Of values set directly, only a first acquisition is announced.
    }
    ShowItemObtainedNotification(name, *newCount - *oldCount, definition);
}

void InventoryNotificationManager::ShowNotification(const std::string& variableName, int count,
                                                    std::shared_ptr<const VariableData> variableData) {
    ShowItemObtainedNotification(variableName, count, std::move(variableData));
}

// A template that is already set is kept. Otherwise the paths are tried in order and the first
// that loads is stored, so later popups skip the search.
bool InventoryNotificationManager::EnsureTemplate() {
    if (notificationTemplate)
        return true;
    for (const char* path : TemplatePaths)
        if (ObjectTemplate found = BuiltInResources::LoadTemplate(path)) {
            notificationTemplate = std::move(found);
            return true;
        }
    LogManager::LogWarning("[背包系统] 获得道具弹窗模板未设置，也无法从资源加载");
    return false;
}

// Popups need a canvas above them to be drawn. Without a container already set, the first canvas
// found is used and remembered.
bool InventoryNotificationManager::EnsureContainer() {
    if (notificationContainer)
        return true;
    if (Canvas* canvas = FindObjectOfType<Canvas>()) {
        notificationContainer = &canvas->Transform();
        return true;
    }
    LogManager::LogWarning("[背包系统] 无法找到Canvas，无法显示获得道具弹窗");
    return false;
}

// Makes room for one more popup, so it stops below the limit, not at it: with a limit of 3 and
// three tracked, the oldest goes and two remain.
void InventoryNotificationManager::TrimToLimit() {
    // At least 1, because a limit of 0 would keep the loop running on an empty queue, and a
    // negative one would turn into a huge unsigned number.
    const std::size_t limit = static_cast<std::size_t>(std::max(1, maxNotifications));
    while (activeNotifications.size() >= limit) {
        Handle<ItemObtainedPopup> oldest = activeNotifications.front();
        activeNotifications.pop_front();
        ItemObtainedPopup* popup = oldest.Get();
        // The popup is already gone and its handle has just been taken off the queue, so there is
        // nothing left to destroy.
        if (!popup)
            continue;
        // The queue holds no names, so the map is searched by popup. No entry is found if a later
        // popup for the same variable has taken over the name.
        const auto entry = std::find_if(variableNotifications.begin(), variableNotifications.end(),
                                        [popup](const auto& pair) { return pair.second.Get() == popup; });
        if (entry != variableNotifications.end())
            variableNotifications.erase(entry);
        Destroy(&popup->Object());
    }
}

void InventoryNotificationManager::ShowItemObtainedNotification(const std::string& variableName, int count,
                                                                std::shared_ptr<const VariableData> variableData) {
    // Both are checked before trimming, so an older popup is not removed for a new one that cannot
    // be made.
    if (!EnsureTemplate() || !EnsureContainer())
        return;
    TrimToLimit();
    GameObject& copy = Instantiate(notificationTemplate, &notificationContainer->Object());
    copy.SetActive(true);
    StartRoutine(ShowNotificationAfterInit(copy, variableName, count, std::move(variableData)));
}

// The parameters are taken by value because the routine resumes after its caller has returned,
// when references to the caller's strings could be dangling.
Routine InventoryNotificationManager::ShowNotificationAfterInit(Handle<GameObject> copy, std::string variableName,
                                                                int count,
                                                                std::shared_ptr<const VariableData> variableData) {
    co_await NextFrame();
    // The copy may have been destroyed during the frame spent waiting.
    if (!copy || copy->IsMarkedForDestruction())
        co_return;
    ItemObtainedPopup* popup = copy->GetComponent<ItemObtainedPopup>();
    if (!popup) {
        LogManager::LogWarning("[背包系统] 获得道具弹窗组件未找到");
        Destroy(copy.Get());
        co_return;
    }
    RectTransform& rect = copy->Transform();
    // Anchors and pivot at one half with a zero offset centre the popup in its container, whatever
    // position the template had.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    LogManager::Info(LogTag::General, "[背包系统] 显示获得道具弹窗 - 名称: {0}, 数量: {1}, 变量名: {2}",
                     variableData ? variableData->GetDisplayName() : variableName, count, variableName);
    popup->Show(variableName, count, variableData);
    Handle<ItemObtainedPopup> tracked(*popup);
    // Tracking starts only here, so a copy without the popup component never counts against the
    // limit. The newest goes to the back, which keeps the oldest at the front for TrimToLimit.
    activeNotifications.push_back(tracked);
    // A second popup for the same variable replaces the first in the map, while the queue holds
    // both.
    variableNotifications[variableName] = tracked;
    StartRoutine(CleanupNotificationAfterDelay(tracked, variableName));
}

Routine InventoryNotificationManager::CleanupNotificationAfterDelay(Handle<ItemObtainedPopup> popup,
                                                                    std::string variableName) {
    co_await WaitSeconds(TrackedSeconds);
    ItemObtainedPopup* target = popup.Get();
    const auto entry = variableNotifications.find(variableName);
    // The name may belong to a newer popup by now, and that entry must stay until its own routine
    // ends.
    if (entry != variableNotifications.end() && entry->second.Get() == target)
        variableNotifications.erase(entry);
    // The popup removes itself when its hide animation ends; it only stops counting against the limit here.
    std::erase_if(activeNotifications,
                  [target](const Handle<ItemObtainedPopup>& tracked) { return !tracked || tracked.Get() == target; });
}

}  // namespace Reelplot
