/*
 * Keeps the open variable bars in an ordered map keyed by variable name, so opening a bar for a
 * variable that already has one replaces its entry. Each change made through the activate,
 * deactivate and clear methods rewrites the whole list as JSON under one storage key, provided
 * enablePersistence is set. Awake empties the map and, with persistence on, the stored list too,
 * so a later LoadState can bring back only what was saved after that.
 */
#include "story/variable_bar_manager.h"

#include "engine/json/json_record.h"
#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/video_node.h"

#include <exception>

namespace Reelplot {

VariableBarManager* VariableBarManager::Instance() {
    return SingleInstance<VariableBarManager>::FindOrCreate("VariableBarManager");
}

void VariableBarManager::Awake() {
    // A second instance is refused and returns here, before ClearStateOnAwake, so it cannot delete
    // the list that the registered instance has stored.
    if (!SingleInstance<VariableBarManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    ClearStateOnAwake();
}

void VariableBarManager::OnDestroy() {
    SingleInstance<VariableBarManager>::Unregister(*this);
}

void VariableBarManager::ActivateVariableBars(const std::vector<VariableBarEntry>& entries) {
    // Tracks whether an entry was taken, so that a list of skipped entries causes no write and a
    // list of many causes just one.
    bool changed = false;
    for (const VariableBarEntry& entry : entries) {
        if (entry.variableName.empty() || entry.barAction == "close")
            continue;
        // Works on a copy, as the caller's entries are const. A width or height scale of 0 or -0.5
        // becomes 1, while 0.5 is kept.
        VariableBarEntry bar = entry;
        if (bar.widthScale <= 0)
            bar.widthScale = 1;
        if (bar.heightScale <= 0)
            bar.heightScale = 1;
        // Whatever action other than "close" came in, the kept entry says "activate".
        bar.barAction = "activate";
        // The name is copied out first because moving the bar in the same call could empty the
        // string that serves as its key.
        const std::string name = bar.variableName;
        activeVariableBars.Set(name, std::move(bar));
        changed = true;
    }
    if (changed && enablePersistence)
        SaveState();
}

// Does nothing for a null node, a node with showVariableBar off or one without a variable name.
// The node supplies name, colour, position and maximum; placement and scale are neutral, and an
// earlier bar of that variable loses its own offsets.
void VariableBarManager::ActivateVariableBar(const VideoNode* node) {
    if (!node || !node->showVariableBar || node->variableBarName.empty())
        return;
    VariableBarEntry bar;
    bar.variableName = node->variableBarName;
    bar.variableBarColor = node->variableBarColor;
    bar.variableBarPosition = node->variableBarPosition;
    bar.offsetX = 0;
    bar.offsetY = 0;
    bar.rotationDeg = 0;
    bar.widthScale = 1;
    bar.heightScale = 1;
    bar.barAction = "activate";
    bar.maxValueOverride = node->variableBarMax;
    const std::string name = bar.variableName;
    activeVariableBars.Set(name, std::move(bar));
    if (enablePersistence)
        SaveState();
}

void VariableBarManager::DeactivateVariableBars(const std::vector<std::string>& variableNames) {
    bool changed = false;
    // Only a name that was really erased counts as a change, so unknown or repeated names alone do
    // not touch storage.
    for (const std::string& name : variableNames)
        if (!name.empty() && activeVariableBars.Erase(name))
            changed = true;
    if (changed && enablePersistence)
        SaveState();
}

void VariableBarManager::DeactivateAllVariableBars() {
    if (activeVariableBars.Empty())
        return;
    activeVariableBars.Clear();
    if (enablePersistence)
        SaveState();
}

// Unlike DeactivateAllVariableBars, this saves even when no bar is open, which overwrites a stored
// list that the map no longer matches.
void VariableBarManager::ClearAll() {
    activeVariableBars.Clear();
    if (enablePersistence)
        SaveState();
}

bool VariableBarManager::IsVariableBarActive(std::string_view variableName) const {
    return !variableName.empty() && activeVariableBars.Contains(variableName);
}

std::optional<VariableBarEntry> VariableBarManager::GetVariableBarEntry(std::string_view variableName) const {
    if (variableName.empty())
        return std::nullopt;
    const VariableBarEntry* entry = activeVariableBars.Find(variableName);
    // Hands out a copy, so the result stays valid after the bar is replaced or erased.
    return entry ? std::optional<VariableBarEntry>(*entry) : std::nullopt;
}

std::vector<VariableBarEntry> VariableBarManager::GetActiveVariableBars() const {
    std::vector<VariableBarEntry> bars;
    for (const auto& [name, bar] : activeVariableBars)
        bars.push_back(bar);
    return bars;
}

// Does not look at enablePersistence; the callers here test it first. A standard exception is
// logged and goes no further, and the bars in memory keep their change.
void VariableBarManager::SaveState() {
    try {
        const SerializableVariableBarList stored{GetActiveVariableBars()};
        StorageManager::SetString(STORAGE_KEY, WriteJson(WriteRecord(stored)));
        StorageManager::Save();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[VariableBarManager] 保存状态失败: ") + failure.what(), LogTag::StoryPlayer);
    }
}

void VariableBarManager::LoadState() {
    const std::string text = StorageManager::GetString(STORAGE_KEY, "");
    if (text.empty())
        return;
    const JsonResult<SerializableVariableBarList> parsed =
        ParseRecord<SerializableVariableBarList>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::LogError("[VariableBarManager] 加载状态失败: " + parsed.error, LogTag::StoryPlayer);
        return;
    }
    // Missing text, text that does not parse and an empty list all return before the map is
    // cleared, so the bars already open survive a load that yields nothing.
    if (parsed.value.list.empty())
        return;
    activeVariableBars.Clear();
    // Entries without a name have no key and are dropped; of two with the same name, the later one
    // wins.
    for (const VariableBarEntry& bar : parsed.value.list)
        if (!bar.variableName.empty())
            activeVariableBars.Set(bar.variableName, bar);
}

void VariableBarManager::ClearStateOnAwake() {
    activeVariableBars.Clear();
    // With persistence off, the stored list is left untouched and only memory is emptied.
    if (!enablePersistence)
        return;
    try {
        StorageManager::DeleteKey(STORAGE_KEY);
        StorageManager::Save();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[VariableBarManager] 清除状态失败: ") + failure.what(), LogTag::StoryPlayer);
    }
}

}  // namespace Reelplot
