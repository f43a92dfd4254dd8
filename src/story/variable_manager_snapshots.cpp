/*
 * Replaces, clears, saves and restores the chapter layer of the variables. SaveState flattens
 * chapterVariables into one map of joined keys, and LoadState rebuilds the layer by letting
 * SplitStateKey cut each key into chapter id and name. Setting or clearing one chapter also
 * updates StorageManager and then notifies handlers, while LoadState changes memory only.
 */
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/variable_manager.h"

namespace Reelplot {

VariableManager::Values VariableManager::GetChapterVariables(const std::string& chapterId) const {
    const Values* values = chapterVariables.Find(chapterId);
    return values ? *values : Values();
}

void VariableManager::SetChapterVariables(const std::string& chapterId, const Values& given) {
    const Values values = given;  // Handlers may change what the caller handed in.
    // Taken before the new set goes in, because the second loop compares against it. A name held
    // only by the old set is dropped without a notification.
    const Values old = GetChapterVariables(chapterId);
    chapterVariables.Set(chapterId, values);
    // Resuming a checkpoint clears the chapter's keys first; without storing, the next initialisation would find
    // none and start the chapter from its defaults.
    for (const auto& [name, value] : values) {
        // The definition's type decides the stored form, so an integer 3 for a Float variable is
        // stored as a float.
        const Definition definition = FindLoadedDefinition(name);
        SaveToStorageManager(ChapterKey(chapterId, name), value, definition ? definition->type : value.Type());
    }
    // A separate loop, so that a handler called for the first name already finds the whole new set
    // in chapterVariables.
    for (const auto& [name, value] : values) {
        const VariableValue* before = old.Find(name);
        if (!before || *before != value)
            NotifyVariableChanged(name, before ? *before : VariableValue(), value, VariableEffectOperation::Set,
                                  std::nullopt);
    }
}

void VariableManager::ClearChapterVariables(const std::string& chapterId) {
    if (chapterId.empty()) {
        LogManager::LogWarning("【变量管理器】无法清理空的章节ID的变量", LogTag::General);
        return;
    }
    const Values old = GetChapterVariables(chapterId);
    if (chapterVariables.Contains(chapterId))
        chapterVariables.Set(chapterId, Values());
    const Definitions definitions = _variableDataList;
    for (const Definition& definition : definitions) {
        const std::string key = ChapterKey(chapterId, definition->name);
        if (definition->persistenceType == VariablePersistenceType::ChapterConstant && StorageManager::HasKey(key))
            StorageManager::DeleteKey(key);
    }
    StorageManager::Save();
    // Handlers run last, from the copy in old, once the set is empty and the deletions are saved.
    for (const auto& [name, value] : old)
        NotifyVariableChanged(name, value, VariableValue(), std::nullopt, std::nullopt);
}

VariableManager::Values VariableManager::SaveState() const {
    Values state;
    for (const auto& [chapterId, values] : chapterVariables)
        for (const auto& [name, value] : values)
            state.Set(ChapterKey(chapterId, name), value);
    return state;
}

// A null state leaves the layer as it is, whereas an empty one clears it. Keys that cannot be
// split are skipped.
void VariableManager::LoadState(const Values* state) {
    if (!state)
        return;
    chapterVariables.Clear();
    for (const auto& [key, value] : *state)
        if (const auto split = SplitStateKey(key))
            PutChapterEntry(split->first, split->second, value);
}

// With "ch" and "ch_1" both known, "ch_1_gold" gives "ch_1" and "gold". With neither known, the
// cut falls at the first "_" and gives "ch" and "1_gold".
std::optional<std::pair<std::string, std::string>> VariableManager::SplitStateKey(const std::string& key) const {
    // Chapter ids and names may both hold "_": a known chapter id, the longest that fits, says where to cut.
    std::vector<std::string> known = ChapterIds();
    if (const std::optional<std::string> current = CurrentChapterId())
        known.push_back(*current);
    std::size_t best = 0;
    bool found = false;
    for (const std::string& chapterId : known) {
        const bool fits =
            key.size() > chapterId.size() + 1 && key.starts_with(chapterId) && key[chapterId.size()] == '_';
        if (fits && (!found || chapterId.size() > best)) {
            best = chapterId.size();
            found = true;
        }
    }
    if (found)
        return std::pair{key.substr(0, best), key.substr(best + 1)};
    const std::size_t separator = key.find('_');
    if (separator == std::string::npos)
        return std::nullopt;
    return std::pair{key.substr(0, separator), key.substr(separator + 1)};
}

}  // namespace Reelplot
