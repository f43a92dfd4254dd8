/*
 * Keeps the loaded variable definitions in step with the Variables config and finds them by name.
 * A lookup goes to the loaded list first, and a miss may trigger a reload, held back by two
 * clocks, one for the refresh and one for the config fetch. A reload swaps in fresh copies but
 * carries over definitions added at run time. Names with a stored value but no definition can be
 * adopted with a hidden one, and the list given to callers is filled up with hidden entries for
 * such values.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/general_json_reader.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <array>
#include <exception>

namespace Reelplot {
namespace {

// The names are part of the storage keys that AddLegacyDefinitions probes, so changing a character
// here cuts the link to saved values.
constexpr std::array<const char*, 3> legacyNames{"青岚好感度", "白芷好感度", "好感度"};

bool Defines(const VariableManager::Definitions& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(),
                       [name](const VariableManager::Definition& definition) { return definition->name == name; });
}

VariableManager::Definitions SharedCopies(const std::vector<VariableData>& definitions) {
    VariableManager::Definitions list;
    list.reserve(definitions.size());
    for (const VariableData& definition : definitions)
        list.push_back(std::make_shared<VariableData>(definition));
    return list;
}

}  // namespace

// Looks in the loaded list, then reloads at most once and looks again. Null can also mean that the
// refresh interval is still running, so callers must test for it.
VariableManager::Definition VariableManager::FindVariableData(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (Definition found = FindLoadedDefinition(name))
        return found;
    if (Now() - _lastVariableDefinitionRefreshTime < VariableDefinitionRefreshIntervalSeconds)
        return nullptr;
    // Stamped before the attempt, so a reload that throws or brings nothing still uses up the
    // interval, and the next unknown name gets null at once.
    _lastVariableDefinitionRefreshTime = Now();
    try {
        const std::optional<std::vector<VariableData>> reloaded = TryReloadVariableDefinitionsFromConfigThrottled();
        // An empty result counts as a failed load; putting it in place would drop the definitions
        // that are already loaded.
        if (!reloaded || reloaded->empty())
            return nullptr;
        ReplaceDefinitions(*reloaded);
        return FindLoadedDefinition(name);
    } catch (const std::exception& failure) {
        LogManager::LogWarning("[变量系统] FindVariableData 惰性刷新失败: name=" + name + ", err=" + failure.what(),
                               LogTag::StoryPlayer);
        return nullptr;
    }
}

VariableManager::Definition VariableManager::FindLoadedDefinition(std::string_view name) const {
    const auto found = std::find_if(_variableDataList.begin(), _variableDataList.end(),
                                    [name](const Definition& definition) { return definition->name == name; });
    return found == _variableDataList.end() ? nullptr : *found;
}

void VariableManager::ReplaceDefinitions(const std::vector<VariableData>& fresh) {
    // The new list is built while the member still holds the old one, because
    // WithAppendedDefinitions fetches the run-time definitions from there. Clearing the member
    // first would lose them.
    _variableDataList = WithAppendedDefinitions(SharedCopies(fresh));
    ApplyPersistedVariableBounds();
}

// The definitions carried over are the store's own objects, not copies, so pointers to them that
// are held elsewhere stay current across a reload.
VariableManager::Definitions VariableManager::WithAppendedDefinitions(Definitions list) const {
    // What the game added itself (items granted, variables that effects made) is in no document, so a reload must
    // not drop it; a document that now defines the name takes over.
    for (const std::string& name : appendedDefinitionNames)
        if (!Defines(list, name))
            if (Definition appended = FindLoadedDefinition(name))
                list.push_back(std::move(appended));
    return list;
}

bool VariableManager::IsAppended(const std::string& name) const {
    return std::find(appendedDefinitionNames.begin(), appendedDefinitionNames.end(), name) !=
           appendedDefinitionNames.end();
}

// Does not look for an existing definition of the name, so callers check first;
// FindLoadedDefinition would not get past the earlier entry. Recording the name is what lets the
// definition survive ReplaceDefinitions.
VariableManager::Definition VariableManager::AddVariableDefinition(VariableData definition) {
    Definition added = std::make_shared<VariableData>(std::move(definition));
    _variableDataList.push_back(added);
    if (!IsAppended(added->name))
        appendedDefinitionNames.push_back(added->name);
    return added;
}

// Callers pass the size of their list plus one as the order, so an entry added to 12 definitions
// gets 13.
VariableData VariableManager::HiddenDefinition(const std::string& name, VariableType type,
                                               VariablePersistenceType persistence, std::string maxValue, int order) {
    VariableData hidden;
    hidden.name = name;
    hidden.displayName = name;
    hidden.type = type;
    hidden.persistenceType = persistence;
    hidden.defaultValue = "0";
    hidden.minValue = "0";
    hidden.maxValue = std::move(maxValue);
    hidden.usePlayerPrefs = true;
    hidden.isHidden = true;
    hidden.order = order;
    return hidden;
}

// True means that a definition of the name is loaded on return, whether found or made here. False
// covers empty and bound names, values that a layer already holds, and names with nothing stored.
bool VariableManager::AdoptStoredVariable(const std::string& name) {
    if (name.empty() || IsBoundName(name))
        return false;
    if (FindLoadedDefinition(name))
        return true;
    const std::optional<std::string> chapterId = CurrentChapterId();
    // A value a layer already holds (a shop bonus of a name without definition, say) is read from there as it is;
    // a hidden definition would bound it to 0..999.
    if (TryGetVariableValueWithoutDefinition(name))
        return false;
    // A remembered miss spares up to three storage lookups. The chapter belongs to the key because
    // the last lookup depends on it: a name missed in one chapter is tried again in another.
    const std::string missKey = chapterId.value_or("") + "\n" + name;
    if (absentFromStorage.contains(missKey))
        return false;

    // The keys an effect on an undefined name writes, by its layer.
    VariableValue stored;
    // The first key found wins, in the order accumulative, shop, chapter, so a name stored under
    // several is adopted for one layer.
    VariablePersistenceType persistence = VariablePersistenceType::Accumulative;
    if (StorageManager::HasKey("Accumulative_" + name)) {
        stored = LoadFromStorageManager("Accumulative_" + name, VariableType::Integer);
    } else if (StorageManager::HasKey("Shop_" + name)) {
        persistence = VariablePersistenceType::Shop;
        stored = LoadFromStorageManager("Shop_" + name, VariableType::Integer);
    } else if (chapterId && StorageManager::HasKey(ChapterKey(*chapterId, name))) {
        persistence = VariablePersistenceType::ChapterConstant;
        stored = LoadFromStorageManager(ChapterKey(*chapterId, name), VariableType::Integer);
    } else {
        absentFromStorage.insert(missKey);
        return false;
    }
    const int order = static_cast<int>(_variableDataList.size()) + 1;
    AddVariableDefinition(HiddenDefinition(name, VariableType::Integer, persistence, "999", order));
    switch (persistence) {
    case VariablePersistenceType::Accumulative:
        if (!accumulativeVariables.Contains(name))
            accumulativeVariables.Set(name, stored);
        break;
    case VariablePersistenceType::Shop:
        if (!shopEffectVariables.Contains(name))
            shopEffectVariables.Set(name, stored);
        break;
    // Reached with ChapterConstant, which is set above only when there is a chapter, so chapterId
    // can be dereferenced.
    default:
        if (!chapterVariables.GetOrAdd(*chapterId).Contains(name))
            PutChapterEntry(*chapterId, name, stored);
        break;
    }
    return true;
}

// The vector is the caller's own, but entries taken from _variableDataList point to the store's
// objects, so a write through them reaches the store.
VariableManager::Definitions VariableManager::GetVariableDataList() {
    Definitions list;
    if (Now() - _lastVariableDefinitionRefreshTime >= VariableDefinitionRefreshIntervalSeconds) {
        _lastVariableDefinitionRefreshTime = Now();
        const std::optional<std::vector<VariableData>> reloaded = TryReloadVariableDefinitionsFromConfigThrottled();
        if (reloaded && !reloaded->empty()) {
            // Fresh copies, which the store does not take as its own, but with what the store would give them.
            list = WithAppendedDefinitions(SharedCopies(*reloaded));
            ApplyStoredBounds(list);
        } else {
            list = _variableDataList;
            if (Now() - _lastVariablesFallbackWarnTime >= VariablesWarnCooldownSeconds) {
                LogManager::Warning(
                    LogTag::StoryPlayer,
                    "[变量系统] 从ConfigManager加载失败，使用内存缓存，共 {} 个变量（{}秒内同类日志仅提示一次）",
                    list.size(), FormatFloat(VariablesWarnCooldownSeconds));
                _lastVariablesFallbackWarnTime = Now();
            }
        }
    } else {
        list = _variableDataList;
    }

    for (const std::string& name : shopEffectVariables.Keys())
        if (!Defines(list, name))
            list.push_back(std::make_shared<VariableData>(HiddenDefinition(name, shopEffectVariables.Find(name)->Type(),
                                                                           VariablePersistenceType::ChapterConstant,
                                                                           "100", static_cast<int>(list.size()) + 1)));
    // Defines now sees the entries the shop loop added, so a name held in both layers is listed
    // once, with the shop loop's definition.
    for (const std::string& name : accumulativeVariables.Keys())
        if (!Defines(list, name))
            list.push_back(std::make_shared<VariableData>(
                HiddenDefinition(name, accumulativeVariables.Find(name)->Type(), VariablePersistenceType::Accumulative,
                                 "100", static_cast<int>(list.size()) + 1)));
    AddLegacyDefinitions(list);
    return list;
}

// Accumulative keys go first, so a name saved under both prefixes gets the accumulative definition
// and its ShopEffect_ value is passed over. The stored number also goes into the layer, so asking
// for the list can change layer contents.
void VariableManager::AddLegacyDefinitions(Definitions& list) {
    for (const bool accumulative : {true, false}) {
        const std::string prefix = accumulative ? "Accumulative_" : "ShopEffect_";
        for (const char* legacy : legacyNames) {
            const std::string name = legacy;
            const std::string key = prefix + name;
            if (Defines(list, name) || !StorageManager::HasKey(key))
                continue;
            const int stored = StorageManager::GetInt(key, 0);
            list.push_back(std::make_shared<VariableData>(HiddenDefinition(
                name, VariableType::Integer,
                accumulative ? VariablePersistenceType::Accumulative : VariablePersistenceType::ChapterConstant, "999",
                static_cast<int>(list.size()) + 1)));
            Values& layer = accumulative ? accumulativeVariables : shopEffectVariables;
            if (!layer.Contains(name))
                layer.Set(name, stored);
        }
    }
}

// Failures end in an empty vector, just as an empty document does; callers take both as a reason
// to keep what they have.
std::vector<VariableData> VariableManager::LoadVariablesFromConfigManager() {
    ConfigManager* manager = ConfigManager::Instance();
    if (!manager) {
        LogManager::LogWarning("[变量系统] ConfigManager.Instance 为 null，无法加载变量配置", LogTag::StoryPlayer);
        return {};
    }
    const std::optional<std::string> text =
        LoadConfigJson(manager, "Variables", "GameProduceFiles/Configs/Variables/Variables");
    if (!text || text->empty())
        return {};
    GeneralJsonResult<std::vector<VariableData>> parsed = ReadGeneralJsonText<std::vector<VariableData>>(*text);
    if (!parsed.Ok()) {
        LogManager::LogWarning("[变量系统] 加载Variables.json失败: " + parsed.error, LogTag::StoryPlayer);
        return {};
    }
    return parsed.value ? std::move(*parsed.value) : std::vector<VariableData>{};
}

// Nullopt means that the interval is still running, an empty vector that an attempt brought
// nothing. Lookups, list requests and effect parsing share this clock, so a fetch for one holds
// back the others.
std::optional<std::vector<VariableData>> VariableManager::TryReloadVariableDefinitionsFromConfigThrottled() {
    if (Now() - _lastVariableConfigFetchAttemptTime < VariableDefinitionRefreshIntervalSeconds)
        return std::nullopt;
    _lastVariableConfigFetchAttemptTime = Now();
    return LoadVariablesFromConfigManager();
}

std::optional<std::string> VariableManager::LoadConfigJson(ConfigManager* manager, const std::string& configKey,
                                                           const std::string& fallbackPath) {
    if (!manager)
        return std::nullopt;
    const std::optional<std::string> key = ResolveConfigKey(configKey, fallbackPath);
    if (!key || key->empty()) {
        LogManager::LogWarning("[变量系统] 无法解析配置键: configFile=" + configKey + ", fallbackPath=" + fallbackPath,
                               LogTag::StoryPlayer);
        return std::nullopt;
    }
    std::optional<std::string> text = manager->GetConfigFileText(*key, fallbackPath, false);
    if ((!text || text->empty()) && Now() - _lastVariablesEmptyConfigWarnTime >= VariablesWarnCooldownSeconds) {
        LogManager::Warning(LogTag::StoryPlayer,
                            "[变量系统] ConfigManager返回空内容: configKey={}（{}秒内同类日志仅提示一次）", *key,
                            FormatFloat(VariablesWarnCooldownSeconds));
        _lastVariablesEmptyConfigWarnTime = Now();
    }
    return text;
}

// A given candidate wins over the path. With an empty one, "Configs/Items.json" yields
// "Items.json" and then "Items"; a path ending in a slash yields an empty key, which
// LoadConfigJson rejects.
std::optional<std::string> VariableManager::ResolveConfigKey(const std::string& candidate,
                                                             const std::string& fallbackPath) {
    std::string key = candidate;
    if (key.empty()) {
        if (fallbackPath.empty())
            return std::nullopt;
        const std::size_t slash = fallbackPath.rfind('/');
        key = slash == std::string::npos ? fallbackPath : fallbackPath.substr(slash + 1);
    }
    if (EndsWithIgnoreCase(key, ".json"))
        key.erase(key.size() - 5);
    return key;
}

}  // namespace Reelplot
