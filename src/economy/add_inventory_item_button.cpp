/*
 * Turns a button tap into item grants. OnTapped picks the mode, and all three modes end in
 * GrantItem, which finds or creates the variable's definition and then applies an Add effect to
 * it. A single grant shows its popup itself; batch and random grants collect what still needs
 * announcing, play it as a spaced sequence and refresh the inventory a frame later. Popups are
 * held back when the notification manager is already listening, which is read before the variable
 * changes.
 */
#include "economy/add_inventory_item_button.h"

#include "economy/inventory_manager.h"
#include "economy/inventory_notification_manager.h"
#include "economy/item_obtained_popup.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "engine/text/letter_case.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "foundation/log_manager.h"
#include "story/variable_manager.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace Reelplot {
namespace {

// Random names tried before UniqueName falls back to a time-based one. The 21 prefixes, 24
// suffixes and 9999 numbers give about five million names, so the fallback is reached only when
// nearly all of them are taken or the draws are very unlucky.
constexpr int NameAttempts = 100;

constexpr std::array<const char*, 21> NamePrefixes = {
    "item", "道具", "物品", "equipment", "装备",   "potion", "药水",   "material", "材料",  "gem", "宝石",
    "coin", "金币", "key",  "钥匙",      "scroll", "卷轴",   "weapon", "武器",     "armor", "护甲"};
constexpr std::array<const char*, 24> NameSuffixes = {
    "sword",  "剑",   "shield", "盾",   "helmet",  "头盔", "boots", "靴子", "ring", "戒指", "necklace", "项链",
    "potion", "药水", "gem",    "宝石", "crystal", "水晶", "stone", "石头", "herb", "草药", "ore",      "矿石"};
// One entry appears twice and so fills two of the ten slots.
constexpr std::array<const char*, 10> Adjectives = {"神秘", "古老", "精致", "普通", "稀有",
                                                    "传说", "史诗", "普通", "高级", "低级"};
constexpr std::array<const char*, 16> Nouns = {"剑",   "盾",   "头盔", "靴子", "戒指", "项链", "药水", "宝石",
                                               "水晶", "石头", "草药", "矿石", "卷轴", "钥匙", "装备", "道具"};
constexpr std::array<const char*, 7> Endings = {"I", "II", "III", "IV", "V", "的", ""};
constexpr std::array<const char*, 8> Descriptions = {"一件神秘的物品",     "看起来很有用的道具",    "散发着微弱的光芒",
                                                     "普通的物品",         "稀有珍贵的道具",        "传说中存在的物品",
                                                     "具有特殊能力的装备", "从古老遗迹中发现的物品"};

/// Icon paths that point into other systems' pictures, which an item must never borrow.
constexpr std::array<const char*, 8> ForeignIconFolders = {"shops",    "battlepass",        "战令",       "体力",
                                                           "添加体力", "rewardvideocovers", "cardvideos", "shopvideos"};

template <std::size_t Size>
const char* Pick(const std::array<const char*, Size>& choices) {
    // The upper bound of RandomInt is exclusive, so passing the size itself yields indexes 0 to
    // Size - 1. An empty array would have no valid index.
    return choices[static_cast<std::size_t>(Engine::RandomInt(0, static_cast<int>(Size)))];
}

/// Both ends included.
int Between(int min, int max) {
    // The added one makes up for RandomInt's exclusive upper bound: Between(1, 9999) asks for the
    // range from 1 up to but not including 10000.
    return Engine::RandomInt(min, max + 1);
}

std::string DefaultIconPath(const std::string& name) {
    return std::string(AddInventoryItemButton::DefaultIconFolder) + name;
}

// An empty path counts as invalid, without a warning. A path is also refused when a foreign folder
// name occurs anywhere in it, whatever its case, so "UI/BattlePass/coin" fails on "battlepass". A
// path with the Assets/Resources/ prefix passes only if it also contains the default icon folder;
// that second test is case-sensitive.
bool IsInvalidIconPath(const std::string& path) {
    if (path.empty())
        return true;
    const std::string lower = ToLower(path);
    for (const char* folder : ForeignIconFolders)
        if (lower.find(ToLower(folder)) != std::string::npos) {
            LogManager::LogWarning("[增加背包物品按钮] 检测到错误的图标路径: " + path + "，将使用默认路径");
            return true;
        }
    if (path.find("Assets/Resources/") != std::string::npos &&
        path.find(AddInventoryItemButton::DefaultIconFolder) == std::string::npos) {
        LogManager::LogWarning("[增加背包物品按钮] 检测到包含Assets/Resources前缀的路径: " + path + "，将使用默认路径");
        return true;
    }
    return false;
}

/// The local time in 100-nanosecond steps since the first day of year 1, as the random names' last resort.
std::int64_t LocalTicks() {
    const Engine::WallTime now = Engine::Now();
    const std::int64_t offset = Engine::ToLocalTime(now).utcOffsetSeconds;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    constexpr std::int64_t EpochTicks = 621355968000000000;
    // Both terms are in microseconds before the final multiplication by ten turns them into
    // 100-nanosecond steps. At UTC+8 the offset is 28800 seconds, which adds 288,000,000,000
    // steps.
    return EpochTicks + (sinceEpoch + offset * 1000000) * 10;
}

/// A gain that a listening notification manager hears announces itself; the button adds no second popup.
bool GainsAreAnnounced() {
    const InventoryNotificationManager* manager = InventoryNotificationManager::Existing();
    return manager && manager->IsListening();
}

void ToastIfShown(bool showToast, const std::string& message) {
    if (showToast && ToastManager::Instance())
        ToastManager::Show(message);
}

}  // namespace

// Only single mode reads these two values; batch and random grants take their names and amounts
// elsewhere.
void AddInventoryItemButton::SetItem(const std::string& variableName, int amount) {
    itemVariableName = variableName;
    addAmount = amount;
}

void AddInventoryItemButton::Awake() {
    button = GetComponent<Button>();
    if (Button* target = button.Get()) {
        // The subscription refers to this component, so it must be paired with the removal in
        // OnDestroy.
        target->onClick.Add(this, &AddInventoryItemButton::OnTapped);
        return;
    }
    LogManager::LogError("[增加背包物品按钮] 未找到Button组件");
    LogManager::LogWarning("[增加背包物品按钮] 点击将不会有任何效果");
}

void AddInventoryItemButton::Start() {
    if (Button* target = button.Get())
        LogManager::Info(LogTag::UI, "[增加背包物品按钮] 按钮状态 - 激活: {0}, 可交互: {1}",
                         target->IsActiveAndEnabled(), target->IsInteractable());
}

void AddInventoryItemButton::OnDestroy() {
    // Without this, a button that outlives the component would call into a destroyed object. The
    // handle is tested because the button may be missing or already gone.
    if (Button* target = button.Get())
        target->onClick.Remove(this, &AddInventoryItemButton::OnTapped);
}

void AddInventoryItemButton::OnTapped() {
    LogManager::Info(LogTag::General, "[增加背包物品按钮] 点击，模式: {0}", static_cast<int>(addMode));
    // Guards all three modes; GrantRandom relies on it and uses the manager without a check of its
    // own.
    if (!VariableManager::Instance()) {
        LogManager::LogError("[增加背包物品按钮] VariableManager未初始化");
        ToastIfShown(showToast, "系统未初始化");
        return;
    }
    switch (addMode) {
    case AddItemMode::Single:
        GrantItem(
            {itemVariableName, itemDisplayName, itemDescription, itemIconPath, addAmount, canUse, canSell, sellPrice},
            true);
        break;
    case AddItemMode::Batch: GrantBatch(); break;
    case AddItemMode::Random: GrantRandom(); break;
    }
}

void AddInventoryItemButton::GrantBatch() {
    if (items.empty()) {
        LogManager::LogWarning("[增加背包物品按钮] 批量模式：物品列表为空！");
        ToastIfShown(showToast, "物品列表为空");
        return;
    }
    std::vector<ItemConfig> announce;
    bool anyGranted = false;
    // Counts from one so that the warning names the item's place as a person would count it; the
    // index into the list is one less.
    for (std::size_t position = 1; position <= items.size(); ++position) {
        const ItemConfig& config = items[position - 1];
        // GrantItem would refuse an empty name too, but its warning could not tell which entry of
        // the list is at fault.
        if (config.variableName.empty()) {
            LogManager::Warning(LogTag::General, "[增加背包物品按钮] 批量模式：第{0}个物品变量名为空，跳过", position);
            continue;
        }
        // Read before the grant, because what matters is whether a listener is there to hear this
        // very change.
        const bool announced = GainsAreAnnounced();
        // A failed item is neither announced nor counted towards the refresh, and the rest of the
        // list still runs.
        if (!GrantItem(config, false))
            continue;
        anyGranted = true;
        if (showToast && !announced)
            announce.push_back(config);
    }
    if (!announce.empty())
        StartRoutine(PopupSequence(std::move(announce)));
    if (anyGranted)
        StartRoutine(RefreshNextFrame());
}

void AddInventoryItemButton::GrantRandom() {
    if (randomItemCount <= 0) {
        LogManager::LogWarning("[增加背包物品按钮] 随机模式：物品数量必须大于0");
        return;
    }
    // A lower-cased snapshot of the defined names, extended with each new name below, so that
    // items of one run cannot collide with each other or differ only in case.
    std::vector<std::string> taken;
    for (const VariableManager::Definition& definition : VariableManager::Instance()->GetVariableDataList())
        if (definition)
            taken.push_back(ToLower(definition->name));
    std::vector<ItemConfig> announce;
    for (int made = 0; made < randomItemCount; ++made) {
        const std::string name = UniqueName(taken);
        taken.push_back(ToLower(name));
        const ItemConfig config = RandomItem(name);
        const bool announced = GainsAreAnnounced();
        if (GrantItem(config, false) && !announced)
            announce.push_back(config);
    }
    // Started whatever the individual grants returned, whereas a batch refreshes only after at
    // least one success.
    StartRoutine(RefreshNextFrame());
    if (showToast && !announce.empty())
        StartRoutine(PopupSequence(std::move(announce)));
}

std::string AddInventoryItemButton::UniqueName(std::vector<std::string>& taken) {
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const char* prefix = Pick(NamePrefixes);
        const char* suffix = Pick(NameSuffixes);
        const std::string name = fmt::format("{0}_{1}_{2}", prefix, suffix, Between(1, 9999));
        // The entries in the list are already lower-case, so only the candidate needs folding.
        if (std::find(taken.begin(), taken.end(), ToLower(name)) == taken.end())
            return name;
    }
    return fmt::format("random_item_{0}", LocalTicks());
}

ItemConfig AddInventoryItemButton::RandomItem(const std::string& name) {
    ItemConfig config;
    config.variableName = name;
    // Each part is drawn in its own statement, which fixes the order of the random draws; inside
    // one expression the order of evaluation could vary.
    const char* adjective = Pick(Adjectives);
    const char* noun = Pick(Nouns);
    const char* ending = Pick(Endings);
    config.displayName = std::string(adjective) + noun + ending;
    config.description = Pick(Descriptions);
    config.iconPath = DefaultIconPath(name);
    config.amount = Between(minAmount, maxAmount);
    // The range holds just 0 and 1, so this is a coin toss.
    config.canUse = Engine::RandomInt(0, 2) == 1;
    // When selling is switched off, the item keeps the defaults of ItemConfig: not sellable, price
    // 0. An item that loses the toss gets price 0 as well.
    if (randomCanSell) {
        config.canSell = Engine::RandomInt(0, 2) == 1;
        config.sellPrice = config.canSell ? Between(minSellPrice, maxSellPrice) : 0;
    }
    return config;
}

// Returns true once the effect has been handed to the variable manager. Callers that queue their
// own popups pass false for withPopup, otherwise the item would be announced twice.
bool AddInventoryItemButton::GrantItem(const ItemConfig& config, bool withPopup) {
    if (config.variableName.empty()) {
        LogManager::LogWarning("[增加背包物品按钮] 物品变量名未配置！");
        return false;
    }
    VariableManager* variables = VariableManager::Instance();
    if (!variables) {
        LogManager::LogError("[增加背包物品按钮] VariableManager 未初始化");
        return false;
    }
    std::shared_ptr<VariableData> definition = variables->FindVariableData(config.variableName);
    // An existing definition is adapted to the item; only a missing one is created, and the
    // assignment in the else branch keeps the new definition for the steps below.
    if (definition)
        TurnIntoItem(*definition, config);
    else if (!(definition = CreateItemVariable(config))) {
        LogManager::LogError("[增加背包物品按钮] 创建变量失败: " + config.variableName);
        return false;
    }
    // Zero and negative amounts become 1, so a configured -3 still grants one item and this path
    // cannot take items away.
    const int amount = std::max(config.amount, 1);
    const bool announced = GainsAreAnnounced();
    VariableEffect effect;
    effect.variableName = config.variableName;
    effect.value = std::to_string(amount);
    effect.operation = VariableEffectOperation::Add;
    // Taken from the definition, so the effect matches the way this variable is kept, whether it
    // was found or just created.
    effect.persistenceType = definition->persistenceType;
    variables->ApplyEffect(effect);
    if (withPopup && showToast && !announced)
        ShowPopup(definition, amount);
    return true;
}

// Adds to the definition without taking away: a false flag or a price of 0 in the config leaves
// the existing value alone. The display name and description are not touched either.
void AddInventoryItemButton::TurnIntoItem(VariableData& definition, const ItemConfig& config) {
    definition.isInventoryItem = true;
    if (config.canUse)
        definition.canUse = true;
    if (config.canSell)
        definition.canSell = true;
    if (config.sellPrice > 0)
        definition.sellPrice = config.sellPrice;
    // A usable configured path wins, and a refused one is replaced by the default. An empty one
    // keeps the definition's own path unless that is empty or refused too. For a variable named
    // "gem", the path "UI/Shops/a" becomes "GameResources/GameIcons/gem".
    std::string iconPath = config.iconPath;
    if (!iconPath.empty() && IsInvalidIconPath(iconPath))
        iconPath = DefaultIconPath(definition.name);
    if (!iconPath.empty())
        definition.iconPath = iconPath;
    else if (definition.iconPath.empty() || IsInvalidIconPath(definition.iconPath))
        definition.iconPath = DefaultIconPath(definition.name);
}

std::shared_ptr<VariableData> AddInventoryItemButton::CreateItemVariable(const ItemConfig& config) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return nullptr;
    std::string iconPath = config.iconPath;
    if (iconPath.empty()) {
        iconPath = DefaultIconPath(config.variableName);
        LogManager::Log("[增加背包物品按钮] 未指定图标路径，使用默认路径: " + iconPath);
    }
    VariableData created;
    created.name = config.variableName;
    created.displayName = config.displayName.empty() ? config.variableName : config.displayName;
    created.description = config.description;
    created.type = VariableType::Integer;
    created.persistenceType = VariablePersistenceType::Accumulative;
    // Starts at zero because creating the variable grants nothing; GrantItem adds the amount
    // afterwards. The limits are written as text because these fields hold strings even for an
    // integer variable.
    created.defaultValue = "0";
    created.minValue = "0";
    created.maxValue = "999";
    created.usePlayerPrefs = true;
    created.playerPrefsDefaultValue = "0";
    created.iconPath = iconPath;
    created.isHidden = true;
    created.order = -1;
    created.isInventoryItem = true;
    created.canUse = config.canUse;
    created.canSell = config.canSell;
    created.sellPrice = config.sellPrice;
    // The local definition is moved from here, so the code below reads the returned one.
    std::shared_ptr<VariableData> added = variables->AddVariableDefinition(std::move(created));
    LogManager::Info(LogTag::General, "[增加背包物品按钮] 成功创建背包物品变量: {0}, isInventoryItem: {1}", added->name,
                     added->isInventoryItem);
    // Writes zero only if the name holds no value yet, so an amount already stored under it is not
    // wiped.
    if (variables->GetVariable(added->name).IsNothing())
        variables->SetVariable(added->name, 0);
    return added;
}

// Tries the template first. Without a canvas it gives up entirely, while a template that lacks the
// popup component falls through to the notification manager.
void AddInventoryItemButton::ShowPopup(std::shared_ptr<const VariableData> definition, int count) {
    const std::string name = definition ? definition->name : std::string();
    if (itemObtainedPopupTemplate) {
        Canvas* canvas = FindObjectOfType<Canvas>();
        if (!canvas) {
            LogManager::LogWarning("[增加背包物品按钮] 无法找到Canvas，无法显示获取物品弹窗");
            return;
        }
        GameObject& copy = Instantiate(itemObtainedPopupTemplate, &canvas->Object());
        if (ItemObtainedPopup* popup = copy.GetComponent<ItemObtainedPopup>()) {
            popup->Show(name, count, definition);
            return;
        }
        LogManager::LogWarning("[增加背包物品按钮] 获取物品弹窗模板上没有 ItemObtainedPopup 组件");
        // Removes the useless copy from the canvas before the fallback announces the item.
        Destroy(&copy);
    }
    if (InventoryNotificationManager* manager = InventoryNotificationManager::Instance())
        manager->ShowNotification(name, count, definition);
}

// Takes the list by value so that the coroutine owns it; the granting method has returned long
// before the last popup.
Routine AddInventoryItemButton::PopupSequence(std::vector<ItemConfig> configs) {
    for (std::size_t index = 0; index < configs.size(); ++index) {
        // The manager and the definition are looked up anew for each popup because time passes
        // between them. An item whose definition has gone is skipped. The amount is clamped as in
        // GrantItem, so the popup shows what was granted.
        if (VariableManager* variables = VariableManager::Instance())
            if (VariableManager::Definition definition = variables->FindVariableData(configs[index].variableName))
                ShowPopup(definition, std::max(configs[index].amount, 1));
        // No wait follows the last popup: three items at the default interval appear at about 0,
        // 0.3 and 0.6 seconds.
        if (index + 1 < configs.size())
            co_await WaitSeconds(popupInterval);
    }
}

Routine AddInventoryItemButton::RefreshNextFrame() {
    co_await NextFrame();
    // Fetched after the wait rather than before it, since the manager could disappear in between.
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory)
        co_return;
    inventory->RefreshInventory();
    LogManager::Log("[增加背包物品按钮] 批量/随机生成完成，已刷新背包");
    const std::vector<InventoryItemData> held = inventory->GetAllItems();
    LogManager::Info(LogTag::General, "[增加背包物品按钮] 刷新后背包物品数量: {0}", held.size());
    for (const InventoryItemData& item : held)
        LogManager::Info(LogTag::General, "[增加背包物品按钮]   {0} x{1}", item.variableName, item.count);
}

}  // namespace Reelplot
