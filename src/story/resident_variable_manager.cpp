/*
 * Keeps the ordered list of active resident variable names in one shared component and mirrors it
 * to storage as JSON. Awake registers the component and loads the stored names; activating,
 * deactivating and clearing change the list in memory first and then save it if persistence is on.
 * Storage trouble is logged and leaves the list in memory in use.
 */
#include "story/resident_variable_manager.h"

#include "engine/json/json_record.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"

#include <algorithm>
#include <exception>

namespace Reelplot {
namespace {

bool Holds(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ResidentVariableManager* ResidentVariableManager::Instance() {
    return SingleInstance<ResidentVariableManager>::FindOrCreate("ResidentVariableManager");
}

void ResidentVariableManager::Awake() {
    // When registration is refused, this object is destroyed and returns early, so it neither
    // persists across scenes nor loads the stored names.
    if (!SingleInstance<ResidentVariableManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    if (enablePersistence)
        LoadState();
}

void ResidentVariableManager::OnDestroy() {
    SingleInstance<ResidentVariableManager>::Unregister(*this);
}

void ResidentVariableManager::ActivateVariables(const std::vector<std::string>& variableNames) {
    if (variableNames.empty())
        return;
    bool changed = false;
    for (const std::string& name : variableNames) {
        // Keeps the vector free of duplicates while preserving order. Names are added at once, so
        // repeats within one call are caught too: with [a] active, passing [a, b, b] leaves [a,
        // b].
        if (name.empty() || Holds(activeResidentVariables, name))
            continue;
        activeResidentVariables.push_back(name);
        changed = true;
    }
    LogManager::Info(LogTag::StoryPlayer, "[常驻变量] ActivateVariables 传入=[{}] 当前激活集合=[{}] changed={}",
                     Join(variableNames, ","), Join(activeResidentVariables, ","), FormatBool(changed));
    // Saves once after the loop, and not at all when every name was skipped.
    if (changed && enablePersistence)
        SaveState();
}

void ResidentVariableManager::DeactivateVariables(const std::vector<std::string>& variableNames) {
    if (variableNames.empty())
        return;
    bool changed = false;
    for (const std::string& name : variableNames) {
        // A name that is not active does not count as a change, so it causes no save.
        if (name.empty() || !Holds(activeResidentVariables, name))
            continue;
        std::erase(activeResidentVariables, name);
        changed = true;
    }
    LogManager::Info(LogTag::StoryPlayer, "[常驻变量] DeactivateVariables 传入=[{}] 当前激活集合=[{}] changed={}",
                     Join(variableNames, ","), Join(activeResidentVariables, ","), FormatBool(changed));
    if (changed && enablePersistence)
        SaveState();
}

bool ResidentVariableManager::IsVariableActive(std::string_view variableName) const {
    return !variableName.empty() && Holds(activeResidentVariables, variableName);
}

// The set is sorted by name and loses the order of activation.
std::set<std::string> ResidentVariableManager::GetActiveVariableSet() const {
    return {activeResidentVariables.begin(), activeResidentVariables.end()};
}

void ResidentVariableManager::ClearAll() {
    activeResidentVariables.clear();
    // Unlike the two methods above, this writes even when the list was already empty.
    if (enablePersistence)
        SaveState();
}

// Does not look at enablePersistence; the methods that change the list check it first, so a direct
// call always tries to write.
void ResidentVariableManager::SaveState() {
    // An exception ends here in the log, so callers go on without learning that the save failed.
    try {
        const SerializableStringList stored{activeResidentVariables};
        StorageManager::SetString(STORAGE_KEY, WriteJson(WriteRecord(stored)));
        StorageManager::Save();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[ResidentVariableManager] 保存状态失败: ") + failure.what(),
                             LogTag::StoryPlayer);
    }
}

void ResidentVariableManager::LoadState() {
    const std::string text = StorageManager::GetString(STORAGE_KEY, "");
    if (text.empty())
        return;
    const JsonResult<SerializableStringList> parsed = ParseRecord<SerializableStringList>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::LogError("[ResidentVariableManager] 加载状态失败: " + parsed.error, LogTag::StoryPlayer);
        return;
    }
    // An empty stored list leaves the names in memory as they are, just like missing or unreadable
    // text.
    if (parsed.value.list.empty())
        return;
    // The stored names replace the current ones rather than joining them, and repeats in the
    // stored list are dropped.
    activeResidentVariables.clear();
    for (const std::string& name : parsed.value.list)
        if (!Holds(activeResidentVariables, name))
            activeResidentVariables.push_back(name);
}

}  // namespace Reelplot
