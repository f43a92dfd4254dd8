/*
 * Turns change events of the variable store into popups. A change passes through a row of filters
 * (the switch, the variable's definition, a numeric reading of both values, the run of
 * assignments) and then reaches `CreateNotification`, which re-shows the variable's live popup or
 * makes a new one. Two records are kept side by side: `activeNotifications` holds the rows in use,
 * oldest first, and `variableNotifications` finds a popup by variable name. A popup can be in one
 * and not in the other, so code that changes either must allow for that.
 */
#include "ui/common/variable_change_notification_manager.h"

#include "engine/base/run_state.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/variable_manager.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/free_gap.h"
#include "ui/common/variable_change_notification.h"

#include <algorithm>

namespace Reelplot {

namespace {

struct NotificationSwitch {
    bool isNotificationEnabled = true;
};

// The switch lives outside the manager, so it can be read and set while no manager exists.
bool& Enabled() {
    return RunState<NotificationSwitch>().isNotificationEnabled;
}

constexpr int RuntimeCanvasSortOrder = 32700;
constexpr std::string_view GameIconsFolder = "GameProduceFiles/GameResources/GameIcons/";
constexpr std::string_view DefaultIconPath = "GameProduceFiles/GameResources/GameIcons/Default";
constexpr float PopupX = 200;

}  // namespace

// A manager found in the scene is registered on the spot, so an inactive one is taken up here
// instead of a second one being created beside it.
VariableChangeNotificationManager* VariableChangeNotificationManager::Instance() {
    using Single = SingleInstance<VariableChangeNotificationManager>;
    if (VariableChangeNotificationManager* registered = Single::Registered())
        return registered;
    if (auto* found = FindObjectOfType<VariableChangeNotificationManager>(true)) {
        Single::Register(*found);
        return found;
    }
    return Single::FindOrCreate("VariableChangeNotificationManager");
}

// Calling this repeatedly leaves one subscription, because `Subscribe` removes the handler before
// it adds it.
void VariableChangeNotificationManager::EnableNotifications() {
    Enabled() = true;
    if (VariableChangeNotificationManager* manager = Instance())
        manager->Subscribe();
}

void VariableChangeNotificationManager::DisableNotifications() {
    Enabled() = false;
}

bool VariableChangeNotificationManager::IsNotificationsEnabled() {
    return Enabled();
}

// A second manager loses the registration and destroys its whole game object, not just this
// component.
void VariableChangeNotificationManager::Awake() {
    if (!SingleInstance<VariableChangeNotificationManager>::Register(*this))
        Destroy(&Object());
}

void VariableChangeNotificationManager::OnEnable() {
    Subscribe();
}

void VariableChangeNotificationManager::OnDisable() {
    Unsubscribe();
}

void VariableChangeNotificationManager::OnDestroy() {
    SingleInstance<VariableChangeNotificationManager>::Unregister(*this);
    Unsubscribe();
}

/// Exactly once: a manager enabled before the store exists waits for `EnableNotifications`.
void VariableChangeNotificationManager::Subscribe() {
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->OnVariableChanged.Remove(this, &VariableChangeNotificationManager::OnVariableChanged);
        variables->OnVariableChanged.Add(this, &VariableChangeNotificationManager::OnVariableChanged);
    }
}

// Looks only at a store that is already registered, whereas `Subscribe` goes through `Instance()`.
void VariableChangeNotificationManager::Unsubscribe() {
    if (VariableManager* variables = SingleInstance<VariableManager>::Registered())
        variables->OnVariableChanged.Remove(this, &VariableChangeNotificationManager::OnVariableChanged);
}

void VariableChangeNotificationManager::OnVariableChanged(std::string variableName, VariableValue oldValue,
                                                          VariableValue newValue,
                                                          std::optional<VariableEffectOperation> operation,
                                                          std::optional<bool> isShop) {
    // Each early return above the call of `PassesAssignmentRun` also leaves the assignment counter
    // alone: a change that is ignored because popups are off, the variable is hidden or a value is
    // not a number neither starts nor ends a run.
    if (!Enabled())
        return;
    VariableManager* variables = VariableManager::Instance();
    VariableManager::Definition definition;
    if (variables)
        for (const VariableManager::Definition& data : variables->GetVariableDataList())
            if (data && data->name == variableName) {
                definition = data;
                break;
            }
    // A negative order hides a variable just as `isHidden` does. A variable without a definition
    // is not filtered here and goes on with no icon.
    if (definition && (definition->isHidden || definition->order < 0))
        return;

    float oldNumber = 0;
    float newNumber = 0;
    if (!TryParseValue(oldValue, oldNumber) || !TryParseValue(newValue, newNumber)) {
        LogManager::LogWarning("[VIP系统] 无法转换为数值，跳过弹窗: " + variableName, LogTag::General);
        return;
    }
    // Either sign is enough: the event's own flag, or a definition whose persistence type is
    // `Shop`.
    const bool shopChange =
        isShop.value_or(false) || (definition && definition->persistenceType == VariablePersistenceType::Shop);
    if (!PassesAssignmentRun(variableName, operation, shopChange))
        return;

    const SpriteRef icon = definition ? FindIcon(variableName, definition->iconPath) : nullptr;
    CreateNotification(variableName, oldNumber, newNumber, icon);
}

// Counts assignments per variable. For Set, Set, another operation, Set, the count goes 1, 2, 0,
// 1, so the first and the last are held back and the two between are shown. A change with no
// operation at all compares unequal to `Set` and so ends the run too. A shop assignment passes
// without touching the count.
bool VariableChangeNotificationManager::PassesAssignmentRun(const std::string& variableName,
                                                            std::optional<VariableEffectOperation> operation,
                                                            bool shopChange) {
    if (operation == VariableEffectOperation::Set) {
        if (shopChange)
            return true;
        // The first look-up of a name creates its count at 0, so the increment gives 1 for the
        // first assignment.
        return ++variableSetOperationCount[variableName] != 1;
    }
    if (const auto count = variableSetOperationCount.find(variableName); count != variableSetOperationCount.end())
        count->second = 0;
    return true;
}

// Tries three places in turn: the definition's own path, the icon folder with the variable's name,
// then the default icon. The result is still null if none of them loads.
SpriteRef VariableChangeNotificationManager::FindIcon(const std::string& variableName,
                                                      const std::string& iconPath) const {
    SpriteRef icon = BuiltInResources::LoadSprite(iconPath);
    if (!icon)
        icon = BuiltInResources::LoadSprite(std::string(GameIconsFolder) + variableName);
    if (!icon)
        icon = BuiltInResources::LoadSprite(DefaultIconPath);
    return icon;
}

// `result` is 0 whenever this returns false. A value that is neither nothing, an integer, a float
// nor a truth value is read as text.
bool VariableChangeNotificationManager::TryParseValue(const VariableValue& value, float& result) {
    result = 0;
    if (value.IsNothing())
        return false;
    if (value.IsInt())
        result = static_cast<float>(value.AsInt());
    else if (value.IsFloat())
        result = value.AsFloat();
    else if (value.IsBool())
        result = value.AsBool() ? 1.0f : 0.0f;
    else if (const std::optional<float> parsed = ParseFloat(value.AsText()))
        result = *parsed;
    else
        return false;
    return true;
}

// A re-shown popup keeps its row and its age in `activeNotifications`, so `MakeRoom` may still
// pick it as the oldest.
void VariableChangeNotificationManager::CreateNotification(const std::string& variableName, float oldValue,
                                                           float newValue, SpriteRef icon) {
    EnsureRuntimeUIIfNeeded();
    const auto mapped =
        std::ranges::find_if(variableNotifications, [&](const auto& entry) { return entry.first == variableName; });
    if (mapped != variableNotifications.end()) {
        // The entry outlives its popup, so it has to be checked for an empty handle and for an
        // object already marked for destruction. A stale entry is dropped and a new popup is made
        // below.
        if (VariableChangeNotification* popup = mapped->second.Get();
            popup && !popup->Object().IsMarkedForDestruction()) {
            popup->Show(variableName, oldValue, newValue, icon);
            return;
        }
        variableNotifications.erase(mapped);
    }
    if (!notificationPrefab || !notificationContainer) {
        LogManager::Error(LogTag::General, "[VIP系统] 无法创建弹窗: notificationPrefab={}, notificationContainer={}",
                          FormatBool(static_cast<bool>(notificationPrefab)),
                          FormatBool(static_cast<bool>(notificationContainer)));
        return;
    }
    // Room is made before the new popup exists, so it can't be chosen for removal itself, and
    // `FirstFreePlace` then sees the rows just given up.
    MakeRoom();
    GameObject& created = Instantiate(notificationPrefab, &notificationContainer->Object());
    VariableChangeNotification* popup = created.GetComponent<VariableChangeNotification>();
    if (!popup)
        return;
    // The row decides the height: with a popup 90 high and a spacing of 10, row 2 starts from y =
    // -(90 + 10) * 2 = -200.
    const int place = FirstFreePlace();
    RectTransform& rect = created.Transform();
    // Measured where it comes to rest, off what the screen keeps readable and off the other popups, which are marked
    // as well; it slides in from the right.
    rect.SetAnchoredPosition({0, -(rect.Rect().height + spacing) * static_cast<float>(place)});
    RestInAFreeGap(rect, spacing);
    // Reads y back instead of computing it again, because the search for a gap may have moved the
    // popup off its row's height.
    rect.SetAnchoredPosition({PopupX, rect.AnchoredPosition().y});
    popup->Show(variableName, oldValue, newValue, icon);
    activeNotifications.push_back({popup, place});
    variableNotifications.emplace_back(variableName, popup);
}

/// Popups that have closed give up their places first; then the oldest live ones go until one place is free.
void VariableChangeNotificationManager::MakeRoom() {
    std::erase_if(activeNotifications,
                  [](const Shown& shown) { return !shown.popup || shown.popup->Object().IsMarkedForDestruction(); });
    // Stops one below the limit, to leave space for the popup about to be made: with a limit of 5
    // and five live popups, one goes. A limit of 0 or less empties the list, and the new popup is
    // still shown.
    while (!activeNotifications.empty() && static_cast<int>(activeNotifications.size()) >= maxNotifications) {
        // Copied before `pop_front`, which destroys the entry that holds the handle.
        const Handle<VariableChangeNotification> oldest = activeNotifications.front().popup;
        activeNotifications.pop_front();
        const auto mapped =
            std::ranges::find_if(variableNotifications, [&](const auto& entry) { return entry.second == oldest; });
        // There may be no entry by name, since `ClearVariableNotification` can have removed it
        // while the popup was still showing.
        if (mapped != variableNotifications.end())
            variableNotifications.erase(mapped);
        Destroy(&oldest->Object());
    }
}

// Finds the lowest row not in use: with rows 0, 1 and 3 taken it gives 2. Live popups never move
// up, so gaps are filled by later ones. The loop ends because the list is finite.
int VariableChangeNotificationManager::FirstFreePlace() const {
    for (int place = 0;; ++place)
        if (std::ranges::none_of(activeNotifications, [place](const Shown& shown) { return shown.place == place; }))
            return place;
}

// The variable's next plain assignment counts as the first of a run again and is held back. A name
// never counted is not added.
void VariableChangeNotificationManager::ResetVariableSetCounter(const std::string& variableName) {
    if (const auto count = variableSetOperationCount.find(variableName); count != variableSetOperationCount.end())
        count->second = 0;
}

// Leaves `activeNotifications` as it is, so the popup still holds its row and counts towards the
// limit. The next change of this variable gets a popup of its own, even beside the old one.
void VariableChangeNotificationManager::ClearVariableNotification(const std::string& variableName) {
    std::erase_if(variableNotifications, [&](const auto& entry) { return entry.first == variableName; });
}

// Fills in only what is empty, so a prefab or container set in the scene is kept. If the template
// fails to load, the container is still made, and `CreateNotification` gives up afterwards on the
// missing prefab.
void VariableChangeNotificationManager::EnsureRuntimeUIIfNeeded() {
    if (!notificationPrefab) {
        notificationPrefab = BuiltInResources::LoadTemplate(DefaultPrefabPath);
        if (!notificationPrefab)
            LogManager::LogError(
                "[VariableChangeNotificationManager] 无法从 Resources 加载弹窗预制体: Prefab/UI/NotionPrefab",
                LogTag::General);
    }
    if (!notificationContainer)
        CreateRuntimeContainer();
}

// The canvas is a child of the manager's object and goes with it. Both rectangles are stretched,
// so the popups are placed against the full canvas.
void VariableChangeNotificationManager::CreateRuntimeContainer() {
    GameObject& canvasObject = GameObject::Create("VariableChangeNotificationRuntimeCanvas", &Object());
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.SetSortOrder(RuntimeCanvasSortOrder);
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetScaleMode(CanvasScaler::Mode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    canvasObject.AddComponent<GraphicRaycaster>();
    canvasObject.Transform().Stretch();

    GameObject& containerObject = GameObject::Create("VariableChangeNotificationRuntimeContainer", &canvasObject);
    containerObject.Transform().Stretch();
    // Keeping the handle is what stops the next popup from building a second canvas.
    notificationContainer = &containerObject.Transform();
}

}  // namespace Reelplot
