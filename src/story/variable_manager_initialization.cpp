/*
 * Fills the variable layers in memory from stored entries and default values, and logs the result.
 * InitializeVariables installs the definitions, handles each one by its persistence type, and then
 * picks up stored shop entries whose names have no definition. During this work isReady is false;
 * it becomes true as the last step. ResetAllVariables empties the layers and runs the same pass
 * again, with newly loaded definitions or, if loading gives none, with those in memory.
 */
#include "engine/json/json.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace Reelplot {

void VariableManager::InitializeVariables(const std::vector<VariableData>& definitions) {
    isReady = false;
    absentFromStorage.clear();
    if (definitions.empty()) {
        // Without definitions from the caller the list holds just what WithAppendedDefinitions
        // supplies, and no per-definition pass runs; shop entries are still loaded.
        _variableDataList = WithAppendedDefinitions({});
        LoadOrphanShopVariables();
        isReady = true;
        return;
    }
    ReplaceDefinitions(definitions);

    // With no chapters the ChapterConstant case below has nothing to loop over, so this pass makes
    // no chapter entries, while accumulative and shop values load as usual.
    const std::vector<std::string> chapters = ChapterIds();
    if (chapters.empty())
        LogManager::LogWarning("[变量系统] 章节列表未就绪，先完成基础变量初始化（章节变量稍后补齐）",
                               LogTag::StoryPlayer);
    // The shop layer is rebuilt from the "Shop_" keys below, so an entry that has gone from
    // storage does not survive in memory.
    shopEffectVariables.Clear();

    const std::optional<std::string> currentChapterId = CurrentChapterId();
    // The loop runs over its own copy of the list, because evaluating a default can read other
    // variables and a lookup may replace definitions.
    const Definitions list = _variableDataList;
    for (std::size_t index = 0; index < list.size(); ++index) {
        const VariableData& definition = *list[index];
        // One bad definition must not keep the rest unloaded and the story waiting for them.
        if (definition.name.empty()) {
            LogManager::Warning(LogTag::StoryPlayer, "[变量系统] 跳过没有名称的变量定义: 第{}个", index + 1);
            continue;
        }
        try {
            InitializeDefinition(definition, currentChapterId, chapters);
        } catch (const std::exception& failure) {
            LogManager::LogWarning("[变量系统] 初始化变量失败，已跳过: name=" + definition.name +
                                       ", err=" + failure.what(),
                                   LogTag::StoryPlayer);
        }
    }
    LoadOrphanShopVariables();
    LogAllVariablesStatus();
    // Set last, so that code waiting for this flag does not meet half-filled layers. The status
    // log comes before it because its reads may still change values.
    isReady = true;
}

// A stored entry takes precedence over the default text. Exceptions leave this method, and the
// caller's loop turns them into a skipped variable.
void VariableManager::InitializeDefinition(const VariableData& definition,
                                           const std::optional<std::string>& currentChapterId,
                                           const std::vector<std::string>& chapters) {
    const std::string name = definition.name;
    const VariableType type = definition.type;
    // The shop amount is loaded whatever the persistence type, since an accumulative or chapter
    // variable can have a shop part beside its own value.
    if (StorageManager::HasKey("Shop_" + name))
        shopEffectVariables.Set(name, LoadFromStorageManager("Shop_" + name, type));

    switch (definition.persistenceType) {
    case VariablePersistenceType::Accumulative: {
        const std::string key = "Accumulative_" + name;
        if (StorageManager::HasKey(key)) {
            const VariableValue stored = LoadFromStorageManager(key, type);
            accumulativeVariables.Set(name, stored);
            if (IsValueEqualToFour(stored))
                TraceValueOfFour(name, "", stored, "StorageManager");
        } else {
            // The first default is stored at once, so the next start finds the key and does not
            // work out the default again here. A formula that gave 7 on the first run is then read
            // back as 7.
            const VariableValue initial = DefaultOf(definition);
            accumulativeVariables.Set(name, initial);
            SaveToStorageManager(key, initial, type);
            if (IsValueEqualToFour(initial))
                TraceValueOfFour(name, "", initial, "默认值");
        }
        return;
    }
    case VariablePersistenceType::ChapterConstant:
        for (const std::string& chapterId : chapters) {
            // The chapter gets its table even when no entry for this variable follows.
            chapterVariables.GetOrAdd(chapterId);
            const std::string key = ChapterKey(chapterId, name);
            if (StorageManager::HasKey(key)) {
                const VariableValue stored = LoadFromStorageManager(key, type);
                PutChapterEntry(chapterId, name, stored);
                if (IsValueEqualToFour(stored))
                    TraceValueOfFour(name, chapterId, stored, "StorageManager");
            } else if (chapterId == currentChapterId) {
                // Only the current chapter receives the default; other chapters without a stored
                // entry stay without one. SumOverChapters adds the chapters up, so a default of 10
                // placed in three chapters would count as 30. Without a current chapter the
                // comparison above is false for all of them.
                const VariableValue initial = DefaultOf(definition);
                PutChapterEntry(chapterId, name, initial);
                SaveToStorageManager(key, initial, type);
                if (IsValueEqualToFour(initial))
                    TraceValueOfFour(name, chapterId, initial, "默认值");
            }
        }
        return;
    // These types keep no value of their own here; a stored shop amount was already loaded above.
    case VariablePersistenceType::Shop:
    case VariablePersistenceType::Null: return;
    }
}

// Loads shop amounts of names that have no definition, using the name list kept by
// RegisterShopVariableName. Storage keys are not enumerated here, so an entry missing from that
// list is not found.
void VariableManager::LoadOrphanShopVariables() {
    JsonResult<Json> parsed = ParseJson(StorageManager::GetString(std::string(ShopVarNamesKey), "[]"));
    if (!parsed.Ok() || !parsed.value.is_array())
        return;
    for (const Json& entry : parsed.value) {
        if (!entry.is_string())
            continue;
        const std::string name = entry.get<std::string>();
        // Defined names are left to InitializeDefinition, which knows their type. The rest are
        // read as floats, matching how StoreShopEntry saves an amount without a definition.
        if (name.empty() || FindVariableData(name) || !StorageManager::HasKey("Shop_" + name))
            continue;
        // NaN as the fallback tells a value that could not be read from a stored 0, which is kept.
        const float stored = StorageManager::GetFloat("Shop_" + name, std::numeric_limits<float>::quiet_NaN());
        if (!std::isnan(stored))
            shopEffectVariables.Set(name, stored);
    }
}

void VariableManager::LogAllVariablesStatus() {
    if (_variableDataList.empty())
        return;
    LogManager::Info(LogTag::Debug, "【变量调试】========== 进入章节 / 初始化变量 ==========");
    const Definitions definitions = _variableDataList;
    for (const Definition& definition : definitions) {
        // Reading may write back a clamped value, or fix a chapter's default: that is part of entering a chapter.
        const VariableValue value = GetVariable(definition->name);
        const float maximum = GetResolvedMaxValue(definition.get());
        LogManager::Info(LogTag::Debug, "【变量调试】变量名={} 默认值={} 当前值={} 最大值(解析后)={}", definition->name,
                         definition->defaultValue, value.TextOrNull(), FormatFloat(maximum));
    }
    LogManager::Info(LogTag::Debug, "【变量调试】========== 变量列表结束 ==========");
}

// Only memory is cleared here. InitializeVariables reads back whatever storage still holds, so
// defaults take effect just for variables whose stored entries are gone by then.
void VariableManager::ResetAllVariables() {
    chapterVariables.Clear();
    accumulativeVariables.Clear();
    shopEffectVariables.Clear();
    const std::vector<VariableData> loaded = LoadVariablesFromConfigManager();
    if (!loaded.empty()) {
        ReplaceDefinitions(loaded);
        LogResetSource(_variableDataList, true);
        // The definitions are copied out as plain data, because InitializeVariables replaces the
        // very list they come from.
        std::vector<VariableData> copies;
        for (const Definition& definition : _variableDataList)
            copies.push_back(*definition);
        InitializeVariables(copies);
        return;
    }
    LogResetSource(_variableDataList, false);
    std::vector<VariableData> copies;
    for (const Definition& definition : _variableDataList)
        copies.push_back(*definition);
    InitializeVariables(copies);
}

void VariableManager::LogResetSource(const Definitions& list, bool fromConfig) const {
    // At most 20 definitions are listed: a list of 25 gives 20 lines and, when it came from the
    // configuration, one more line saying that 5 were left out.
    const std::size_t shown = std::min<std::size_t>(list.size(), 20);
    if (fromConfig) {
        LogManager::Info(LogTag::Debug, "[变量系统-重置调试] 列表来源: ConfigManager，共 {} 个变量", list.size());
        for (std::size_t i = 0; i < shown; ++i)
            LogManager::Info(LogTag::Debug, "[变量系统-重置调试]   [{}] name=\"{}\" defaultValue=\"{}\"", i,
                             list[i]->name, list[i]->defaultValue);
        if (list.size() > 20)
            LogManager::Info(LogTag::Debug, "[变量系统-重置调试]   ... 还有 {} 个变量未列出", list.size() - 20);
    } else {
        LogManager::Warning(LogTag::Debug,
                            "[变量系统-重置调试] 从 ConfigManager 加载失败，使用内存中的变量列表，共 {} 个",
                            list.size());
        for (std::size_t i = 0; i < shown; ++i)
            LogManager::Info(LogTag::Debug, "[变量系统-重置调试]   [内存][{}] name=\"{}\" defaultValue=\"{}\"", i,
                             list[i]->name, list[i]->defaultValue);
    }
    // This goes through the whole list, so a default of "4" is reported even beyond the first 20.
    // The text is compared exactly, so "4.0" does not match.
    for (const Definition& definition : list)
        if (definition->defaultValue == "4")
            LogManager::Info(LogTag::Debug, "[变量系统-重置调试] 默认值为4的变量: name=\"{}\" 来源={}",
                             definition->name, fromConfig ? "ConfigManager" : "内存缓存");
}

}  // namespace Reelplot
