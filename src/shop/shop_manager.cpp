/*
 * Registers the single manager, restores the stored counters, then fills the categories from a
 * JSON document and lays the player's stored state over them. Awake starts the path:
 * ReadStoredCounters, then SubscribeToConfigManager, which reaches LoadShopData at once or when
 * the configuration reports a load. Text from the configuration goes through ApplyDocumentAnswer,
 * which falls back to LoadBuiltInCopy; both parse with ParseShopData and finish with
 * LoadItemCounts. The counters and unlockedItems must be in memory before a load, because
 * UnlockRule reads them for the new records.
 */
#include "shop/shop_manager.h"

#include "ads/ad_manager.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "foundation/built_in_text.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/general_json_reader.h"

#include <exception>
#include <map>

namespace Reelplot {
namespace {

/// The unlocked battle-pass items are stored as {"keys":[...],"values":[...]}, paired by position; a later duplicate
/// key wins.
OrderedMap<bool> ReadUnlockedItems(const std::string& text) {
    OrderedMap<bool> map;
    GeneralJson tree;
    // ParseGeneralJson answers with an error text, empty on success. Unreadable text or a root
    // that is not an object gives an empty map, so nothing counts as unlocked.
    if (!ParseGeneralJson(text, tree).empty() || !tree.is_object())
        return map;
    const auto keys = tree.find("keys");
    const auto values = tree.find("values");
    if (keys == tree.end() || values == tree.end() || !keys->is_array() || !values->is_array())
        return map;
    // Stops at the shorter list: keys ["a","b"] with values [true] yield only a. A pair of the
    // wrong types is skipped without shifting the pairs after it.
    for (std::size_t i = 0; i < keys->size() && i < values->size(); ++i)
        if ((*keys)[i].is_string() && (*values)[i].is_boolean())
            map.Set((*keys)[i].get<std::string>(), (*values)[i].get<bool>());
    return map;
}

// Both arrays are filled in one pass over the map, which keeps key i beside value i as
// ReadUnlockedItems expects. An empty map becomes two empty arrays.
std::string WriteUnlockedItems(const OrderedMap<bool>& map) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [id, unlocked] : map) {
        keys.push_back(id);
        values.push_back(unlocked);
    }
    nlohmann::json stored = nlohmann::json::object();
    stored["keys"] = std::move(keys);
    stored["values"] = std::move(values);
    return stored.dump();
}

/// A parsed document, or why it could not be read.
struct ParsedShopData {
    std::vector<ShopCategory> categories;
    // Tells a document without a category list, or with a null one, from one whose list is merely
    // empty. When this is false and error is empty, the text was valid JSON but held no shop.
    bool hasCategories = false;
    std::string error;
};

ParsedShopData ParseShopData(const std::string& text) {
    ParsedShopData result;
    GeneralJson tree;
    result.error = ParseGeneralJson(text, tree);
    if (!result.error.empty())
        return result;
    if (!tree.is_object() || !tree.contains("categories") || tree["categories"].is_null())
        return result;
    ShopData data;
    result.error = ReadGeneralJson(tree, data);
    if (!result.error.empty())
        return result;
    result.categories = std::move(data.categories);
    result.hasCategories = true;
    return result;
}

}  // namespace

ShopManager* ShopManager::Instance() {
    return SingleInstance<ShopManager>::FindOrCreate("ShopManager");
}

void ShopManager::Awake() {
    if (!SingleInstance<ShopManager>::Register(*this)) {
        // Set before Destroy so that OnDestroy returns early for this object and leaves the
        // registered manager's entry alone.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    // Must come before the subscription, which may load the shop immediately: the unlock flags of
    // the new records depend on totalAdCount and unlockedItems.
    ReadStoredCounters();
    SubscribeToConfigManager();
}

void ShopManager::OnDestroy() {
    if (duplicate)
        return;
    if (configManager)
        configManager->OnConfigLoaded.Remove(this, &ShopManager::HandleConfigLoaded);
    UnsubscribeAdOutcomes();
    SingleInstance<ShopManager>::Unregister(*this);
}

void ShopManager::ReadStoredCounters() {
    totalAdCount = StorageManager::GetInt(TotalAdCountKey, 0);
    UpdateVideoUnlockStatus();
    battlePassAdCount = StorageManager::GetInt(BattlePassAdCountKey, 0);
    battlePassExp = StorageManager::GetInt(BATTLE_PASS_EXP_KEY, 0);
    // The default "{}" has no keys list, so a first start reads as an empty map.
    unlockedItems = ReadUnlockedItems(StorageManager::GetString(UNLOCKED_ITEMS_KEY, "{}"));
}

void ShopManager::SubscribeToConfigManager() {
    configManager = SingleInstance<ConfigManager>::Find();
    // Without a configuration manager no event will ever announce a document, so the load happens
    // here.
    if (!configManager) {
        LoadShopData();
        return;
    }
    // Subscribes even when the configuration is already initialized: the check below covers the
    // load that has already happened, the event covers later ones, and each of those reloads the
    // shop.
    configManager->OnConfigLoaded.Add(this, &ShopManager::HandleConfigLoaded);
    if (configManager->IsInitialized())
        LoadShopData();
}

void ShopManager::HandleConfigLoaded(const DynamicConfig&) {
    LoadShopData();
}

void ShopManager::LoadShopData() {
    // Two levels of failure: an exception while asking the configuration leads to the built-in
    // copy, and one thrown by the built-in copy ends in an empty shop that still counts as loaded.
    try {
        ConfigManager* config = SingleInstance<ConfigManager>::Find();
        if (!config) {
            LoadBuiltInCopy();
            return;
        }
        try {
            config->LoadConfigFile(std::string(ShopDataConfigName),
                                   WhileAlive(this, [this](const std::string& text) { ApplyDocumentAnswer(text); }));
        } catch (const std::exception& failure) {
            LogManager::LogWarning(std::string("[ShopManager] 从ConfigManager加载ShopData失败: ") + failure.what() +
                                   "，将尝试从Resources加载");
            LoadBuiltInCopy();
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[ShopManager] 加载商店数据失败: ") + failure.what());
        categories.clear();
        isShopDataLoaded = true;
    }
}

// Empty text, a parse error and a missing category list all lead to the built-in copy. The current
// categories are replaced only once the new ones have parsed.
void ShopManager::ApplyDocumentAnswer(const std::string& text) {
    if (text.empty()) {
        LoadBuiltInCopy();
        return;
    }
    ParsedShopData parsed = ParseShopData(text);
    if (!parsed.error.empty()) {
        LogManager::LogWarning("[ShopManager] 解析ShopData JSON失败: " + parsed.error + "，将尝试从Resources加载");
        LoadBuiltInCopy();
        return;
    }
    if (!parsed.hasCategories) {
        LoadBuiltInCopy();
        return;
    }
    categories = std::move(parsed.categories);
    // Takes the raw text as well as the records, so it has to follow the move that fills
    // categories.
    ShopDataEffectOperationWire::ApplyFromShopJson(text, categories);
    LoadItemCounts();
    isShopDataLoaded = true;
}

// Nothing is left to fall back to here, so each failure logs an error, empties the shop and still
// sets isShopDataLoaded; code waiting for that flag is not held up by a bad document.
void ShopManager::LoadBuiltInCopy() {
    const std::optional<std::string> text = LoadBuiltInText(ShopDataResourcePath);
    if (!text) {
        LogManager::LogError("[ShopManager] 未找到商店数据文件: " + std::string(ShopDataResourcePath));
        categories.clear();
        isShopDataLoaded = true;
        return;
    }
    ParsedShopData parsed = ParseShopData(*text);
    if (!parsed.error.empty()) {
        LogManager::LogError("[ShopManager] 加载商店数据失败: " + parsed.error);
        categories.clear();
        isShopDataLoaded = true;
        return;
    }
    if (!parsed.hasCategories) {
        LogManager::LogError("[ShopManager] 商店数据格式不正确");
        categories.clear();
        isShopDataLoaded = true;
        return;
    }
    categories = std::move(parsed.categories);
    ShopDataEffectOperationWire::ApplyFromShopJson(*text, categories);
    LoadItemCounts();
    isShopDataLoaded = true;
}

void ShopManager::LoadItemCounts() {
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items) {
            // The stored count wins; initialCount matters only while no count is stored. A
            // negative start is raised to 0, so -2 begins as 0.
            item.count = StorageManager::GetInt("ShopItem_" + item.id + "_Count", std::max(item.initialCount, 0));
            item.isPurchased = StorageManager::GetInt("ShopItem_" + item.id + "_Purchased", 0) == 1;
            // Comes after the count and the bought flag because UnlockRule looks at both for a
            // priced item.
            item.isVideoUnlocked = UnlockRule(item);
        }
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items)
            if (item.isBattlePassItem)
                item.isClaimed = StorageManager::GetInt("BattlePassItem_" + item.id + "_Claimed", 0) == 1;
    WarnDuplicateShopItemIds();
}

void ShopManager::WarnDuplicateShopItemIds() const {
    std::map<std::string, std::string> firstLabels;
    for (const ShopCategory& category : categories) {
        const std::string label = category.name.empty() ? category.id : category.name;
        for (const ShopItem& item : category.items) {
            if (item.id.empty())
                continue;
            // emplace keeps the earlier entry and returns it, so the warning can name both places:
            // an id in categories X and then Y logs X as first and Y as current. The label falls
            // back from name to id to "?".
            const auto [first, isNew] = firstLabels.emplace(item.id, label.empty() ? "?" : label);
            if (isNew)
                continue;
            LogManager::LogWarning(
                "重复商品 id=" + item.id + " 名称=" + item.name + " 首次分类=" + first->second + " 当前分类=" + label +
                "；通过 id 查找只会命中第一条，已做同 id 运行时字段镜像同步，建议在编辑器中改为唯一 id。");
        }
    }
}

void ShopManager::StoreUnlockedItems() {
    StorageManager::SetString(UNLOCKED_ITEMS_KEY, WriteUnlockedItems(unlockedItems));
    StorageManager::Save();
}

}  // namespace Reelplot
