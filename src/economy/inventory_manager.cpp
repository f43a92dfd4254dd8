/*
 * Derives the list of held items from story variables and turns using or selling into effects on
 * those variables. RefreshInventory builds the whole list, after which OnVariableChanged adjusts
 * one entry for each change it is told about. UseItem and SellItem never edit the list themselves:
 * they apply a subtracting effect and leave the entry to the change handler. Counts go through
 * GetVariableCount everywhere, so the list, the queries and the checks before a use or sale share
 * one conversion rule.
 */
#include "economy/inventory_manager.h"

#include "economy/currency_manager.h"
#include "engine/text/number_rounding.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/general_json_reader.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

constexpr const char* VariablesConfigName = "Variables";
constexpr const char* VariablesResourcePath = "GameProduceFiles/Configs/Variables/Variables";

// Effect values are text, so the amount is "1": a count of 3 becomes 2.
VariableEffect TakeOneEffect(const std::string& name, VariablePersistenceType persistence) {
    VariableEffect effect;
    effect.variableName = name;
    effect.value = "1";
    effect.operation = VariableEffectOperation::Subtract;
    effect.persistenceType = persistence;
    return effect;
}

}  // namespace

InventoryManager* InventoryManager::Instance() {
    return SingleInstance<InventoryManager>::FindOrCreate("InventoryManager");
}

void InventoryManager::Awake() {
    if (!SingleInstance<InventoryManager>::Register(*this)) {
        // The flag makes Start and OnDestroy do nothing on a surplus copy. Without it the copy
        // would subscribe to changes as well, and its destruction would go on to unregister.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    // Only a root object is marked to outlive scene loads; a manager placed under a parent is left
    // to that parent.
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
}

void InventoryManager::Start() {
    if (duplicate)
        return;
    // A variable system that comes up later is not followed: the screen refreshes the list whenever it opens.
    if (VariableManager* variables = VariableManager::Instance(); variables && !subscribed) {
        variables->OnVariableChanged.Add(this, &InventoryManager::OnVariableChanged);
        subscribed = true;
    }
    RefreshInventory();
}

void InventoryManager::OnDestroy() {
    if (duplicate)
        return;
    // Removal is tried only if Start really subscribed and the variable system still exists at
    // this point.
    if (VariableManager* variables = VariableManager::Instance(); variables && subscribed)
        variables->OnVariableChanged.Remove(this, &InventoryManager::OnVariableChanged);
    SingleInstance<InventoryManager>::Unregister(*this);
}

// Converts a variable of any kind to a whole count. Integer text is taken as it is and other
// numbers are rounded, so "3" gives 3 and "2.7" also gives 3. A missing manager, a variable
// without a value and text that is not a number all give 0, which callers treat as not held.
int InventoryManager::GetVariableCount(const std::string& name) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables) {
        LogManager::LogWarning("[背包系统] VariableManager 未初始化，无法获取变量 " + name + " 的值");
        return 0;
    }
    const VariableValue value = variables->GetVariable(name);
    if (value.IsNothing()) {
        LogManager::Log("[背包系统] 变量 " + name + " 的值为 null");
        return 0;
    }
    const std::string text = value.Text();
    if (const std::optional<std::int32_t> whole = ParseInteger(text))
        return *whole;
    if (const std::optional<double> number = ParseNumber(text))
        return Engine::RoundToInt(*number);
    LogManager::Warning(LogTag::General, "[背包系统] 变量 {0} 的值无法转换为数字: {1}", name, text);
    return 0;
}

// Yields either a non-empty list or nothing. Absent text, a parse error and an empty list all end
// as nullopt, so the caller needs a single test.
std::optional<std::vector<VariableData>> InventoryManager::LoadVariableDataFromConfigManager() {
    ConfigManager* config = ConfigManager::Instance();
    if (!config) {
        LogManager::LogWarning("[背包系统] ConfigManager 未初始化");
        return std::nullopt;
    }
    const std::optional<std::string> text =
        config->GetConfigFileText(VariablesConfigName, VariablesResourcePath, false);
    if (!text || text->empty()) {
        LogManager::LogWarning("[背包系统] ConfigManager 返回空的变量配置");
        return std::nullopt;
    }
    GeneralJsonResult<std::vector<VariableData>> parsed = ReadGeneralJsonText<std::vector<VariableData>>(*text);
    if (!parsed.Ok()) {
        LogManager::LogError("[背包系统] 从 ConfigManager 加载变量定义失败: " + parsed.error);
        return std::nullopt;
    }
    if (!parsed.value || parsed.value->empty())
        return std::nullopt;
    return std::move(*parsed.value);
}

// The variable system is asked first. Only if it is absent or does not know the name is the
// configuration text read, parsed in full and searched, which makes a lookup of an unknown name
// the costly case.
std::optional<VariableData> InventoryManager::FindVariableDataFromConfigManager(const std::string& name) {
    if (VariableManager* variables = VariableManager::Instance())
        if (VariableManager::Definition found = variables->FindVariableData(name))
            return *found;
    const std::optional<std::vector<VariableData>> list = LoadVariableDataFromConfigManager();
    if (!list)
        return std::nullopt;
    for (const VariableData& definition : *list)
        if (definition.name == name)
            return definition;
    return std::nullopt;
}

// The list is emptied before anything is checked, so a missing variable system or an empty set of
// definitions leaves no stale items behind. The change event is raised on every path, but the
// per-item events are not, so listeners have to reread the list.
void InventoryManager::RefreshInventory() {
    inventoryItems.Clear();
    if (VariableManager* variables = VariableManager::Instance(); !variables) {
        LogManager::LogWarning("[背包系统] VariableManager 未初始化");
    } else if (const VariableManager::Definitions definitions = variables->GetVariableDataList(); definitions.empty()) {
        LogManager::LogWarning("[背包系统] 没有找到任何变量定义");
    } else {
        for (const VariableManager::Definition& definition : definitions) {
            // Unnamed definitions are skipped because the name is the key of the list.
            if (!definition || definition->name.empty() || !definition->isInventoryItem)
                continue;
            const int count = GetVariableCount(definition->name);
            if (count > 0)
                inventoryItems.Set(definition->name, InventoryItemData(definition->name, *definition, count));
        }
        LogManager::Info(LogTag::General, "[背包系统] 刷新完成，找到 {0} 个背包物品", inventoryItems.Size());
    }
    OnInventoryChanged.Raise();
}

std::vector<InventoryItemData> InventoryManager::GetAllItems() const {
    std::vector<InventoryItemData> items;
    for (const auto& [name, item] : inventoryItems)
        items.push_back(item);
    return items;
}

const InventoryItemData* InventoryManager::GetItem(const std::string& variableName) const {
    return inventoryItems.Find(variableName);
}

bool InventoryManager::HasItem(const std::string& variableName) {
    // Both tests are needed: the first says the list knows the item, the second that its variable
    // still holds a positive count.
    return inventoryItems.Contains(variableName) && GetVariableCount(variableName) > 0;
}

int InventoryManager::GetItemCount(const std::string& variableName) {
    return GetVariableCount(variableName);
}

// Compares the variable's current count with the listed entry and acts on the difference: gone,
// changed or new. The values passed with the event are ignored in favour of a fresh read, so
// rounding matches RefreshInventory. In each case the list is updated before the events go out, so
// a listener that queries the manager sees the new state, and the specific event precedes the
// general one.
void InventoryManager::OnVariableChanged(std::string name, VariableValue, VariableValue,
                                         std::optional<VariableEffectOperation>, std::optional<bool>) {
    const std::optional<VariableData> definition = FindVariableDataFromConfigManager(name);
    if (!definition || !definition->isInventoryItem)
        return;
    const int count = GetVariableCount(name);
    InventoryItemData* held = inventoryItems.Find(name);
    // Zero and negative counts both mean not held. If the item was not listed either, nothing has
    // changed and no event is raised.
    if (count <= 0) {
        if (!held)
            return;
        inventoryItems.Erase(name);
        OnItemRemoved.Raise(name);
        OnInventoryChanged.Raise();
        return;
    }
    if (held) {
        // Different values can round to the same count, as when 2.7 becomes 3, and such a change
        // is not reported.
        if (held->count == count)
            return;
        const int old = held->count;
        held->count = count;
        OnItemCountChanged.Raise(name, old, count);
        OnInventoryChanged.Raise();
        return;
    }
    InventoryItemData item(name, definition, count);
    inventoryItems.Set(name, item);
    OnItemAdded.Raise(name, item);
    OnInventoryChanged.Raise();
}

// The subtraction uses the persistence type of the item's own definition, or ChapterConstant when
// it has none. The variable system is not tested here, so callers must have made sure that it
// exists.
void InventoryManager::TakeOne(const std::string& name, const InventoryItemData& item) {
    const VariablePersistenceType persistence =
        item.variableData ? item.variableData->persistenceType : VariablePersistenceType::ChapterConstant;
    VariableManager::Instance()->ApplyEffect(TakeOneEffect(name, persistence));
}

// Every check comes before the first effect, so a refused use returns false with nothing taken.
// The count is read again because the listed one is only as recent as the last change or refresh.
bool InventoryManager::UseItem(const std::string& variableName) {
    const InventoryItemData* found = GetItem(variableName);
    if (!found) {
        LogManager::LogWarning("[背包系统] 物品不存在: " + variableName);
        return false;
    }
    if (!found->IsUsable()) {
        LogManager::LogWarning("[背包系统] 物品不可使用: " + variableName);
        return false;
    }
    VariableManager* variables = VariableManager::Instance();
    if (!variables) {
        LogManager::LogWarning("[背包系统] VariableManager 未初始化");
        return false;
    }
    if (GetVariableCount(variableName) <= 0) {
        LogManager::LogWarning("[背包系统] 物品数量不足: " + variableName);
        return false;
    }
    // Taking the item may remove it from the list, so the effect is copied first.
    const InventoryItemData item = *found;
    // The item is taken before its effect is applied, so an effect on the same variable works on
    // the reduced count.
    TakeOne(variableName, item);
    variables->ApplyEffect(*item.variableData->useEffect);
    LogManager::Log("[背包系统] 使用道具: " + variableName);
    return true;
}

bool InventoryManager::SellItem(const std::string& variableName) {
    const InventoryItemData* found = GetItem(variableName);
    if (!found) {
        LogManager::LogWarning("[背包系统] 物品不存在: " + variableName);
        return false;
    }
    if (!found->IsSellable()) {
        LogManager::LogWarning("[背包系统] 物品不可售卖: " + variableName);
        return false;
    }
    // The price is read while the list entry is certain to exist, as taking the last item erases
    // that entry.
    const int price = found->GetSellPrice();
    if (GetVariableCount(variableName) <= 0) {
        LogManager::LogWarning("[背包系统] 物品数量不足: " + variableName);
        return false;
    }
    if (!VariableManager::Instance()) {
        LogManager::LogWarning("[背包系统] VariableManager 未初始化");
        return false;
    }
    // The copy outlives the list entry that found points to, which the next call may erase.
    const InventoryItemData item = *found;
    TakeOne(variableName, item);
    // "coin" is this same balance, so it needs nothing further.
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->AddCurrency(price, "gold");
    // The price is also added to the variable "金币", but only where "coin" has no definition and
    // "金币" has one. A price of 50 is then applied as an Add of "50", with the persistence type
    // that variable declares.
    if (!FindVariableDataFromConfigManager("coin"))
        if (const std::optional<VariableData> gold = FindVariableDataFromConfigManager("金币")) {
            VariableEffect effect;
            effect.variableName = "金币";
            effect.value = std::to_string(price);
            effect.operation = VariableEffectOperation::Add;
            effect.persistenceType = gold->persistenceType;
            VariableManager::Instance()->ApplyEffect(effect);
        }
    LogManager::Info(LogTag::General, "[背包系统] 售卖道具: {0}, 获得金币: {1}", variableName, price);
    return true;
}

}  // namespace Reelplot
