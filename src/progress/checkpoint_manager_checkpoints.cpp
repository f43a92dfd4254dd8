/*
 * Takes, restores and deletes snapshots of story variables, kept per chapter and per node. Saving
 * turns the variables into text under keys made of a prefix and the variable's name; loading cuts
 * the prefix off, parses the text by the variable's declared type, hands the values to
 * VariableManager and then lets the running story jump to the node. The checkpoint tables are
 * shared with the code that reads and writes the stored game state, so the operations here call
 * EnsureStoredStateRead before they touch them and SaveGameState after they change them.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/running_story.h"
#include "story/local_date_time.h"

namespace Reelplot {
namespace {

/// The platform's usual text of a local date and time, with the date first.
constexpr std::string_view checkpointTimePattern = "yyyy/M/d H:mm:ss";

}  // namespace

std::string FormatCheckpointTime(const DateTimeFields& time) {
    return FormatDateTime(time, checkpointTimePattern);
}

// Reads what FormatCheckpointTime wrote, with surrounding blanks allowed. The pattern stops at
// seconds, so a time that went through storage has lost its milliseconds.
std::optional<DateTimeFields> ParseCheckpointTime(std::string_view text) {
    return ParseDateTime(Trim(text), checkpointTimePattern);
}

// Cuts "chapterId_" off a snapshot key and returns the rest, or nothing if the key belongs
// elsewhere. The id is matched as a whole because ids and names may contain "_" themselves:
// "ch_1_gold" with chapter "ch_1" gives "gold". The length test also rejects "ch_1_", whose name
// would be empty, and keeps the index of the separator in range.
std::optional<std::string> ChapterSnapshotName(std::string_view key, std::string_view chapterId) {
    if (chapterId.empty() || key.size() <= chapterId.size() + 1 || !key.starts_with(chapterId) ||
        key[chapterId.size()] != '_')
        return std::nullopt;
    return std::string(key.substr(chapterId.size() + 1));
}

// Returns a value of the declared type, or nothing when the text is empty, is "null" or does not
// parse. Callers take nothing as "leave this variable out", so a damaged number does not turn into
// 0.
VariableValue CheckpointManager::ParseVariableValue(const std::string& text, VariableType type) {
    if (text.empty() || text == "null")
        return {};
    switch (type) {
    case VariableType::Boolean: {
        const std::string trimmed = Trim(text);
        if (EqualsIgnoreCase(trimmed, "true"))
            return true;
        if (EqualsIgnoreCase(trimmed, "false"))
            return false;
        return {};
    }
    case VariableType::Integer:
        if (const std::optional<std::int32_t> number = ParseInt(text))
            return *number;
        return {};
    case VariableType::Float:
        if (const std::optional<float> number = ParseFloat(text))
            return *number;
        return {};
    case VariableType::String: return text;
    }
    return {};
}

// Collects accumulative variables under AccumulativePrefix and the chapter's own under
// "chapterId_", the two key forms that the restoring code tells apart. The entries of callerState
// come last and under their keys as given, so one replaces a collected value only if its key
// already has the full prefixed form.
OrderedMap<std::string> CheckpointManager::TakeSnapshot(const std::string& chapterId,
                                                        const VariableManager::Values* callerState) {
    OrderedMap<std::string> snapshot;
    if (VariableManager* variables = VariableManager::Instance()) {
        const VariableManager::Values chapterValues = variables->GetChapterVariables(chapterId);
        for (const VariableManager::Definition& definition : variables->GetVariableDataList()) {
            if (definition->persistenceType == VariablePersistenceType::Accumulative) {
                const VariableValue value = variables->GetVariable(definition->name);
                if (!value.IsNothing())
                    snapshot.Set(std::string(AccumulativePrefix) + definition->name, value.Text());
            } else if (const VariableValue* value = chapterValues.Find(definition->name)) {
                snapshot.Set(chapterId + "_" + definition->name, value->TextOrNull());
            }
        }
    }
    if (callerState)
        for (const auto& [key, value] : *callerState)
            snapshot.Set(key, value.TextOrNull());
    return snapshot;
}

// Stores a snapshot for the node in the current chapter, replacing an earlier one for the same
// node, and fails only when no chapter is current. The node is not checked against the story here;
// GetLastSavedCheckpointIdForChapter filters out nodes that are not checkpoints when it reads the
// table.
bool CheckpointManager::SaveCheckpoint(const std::string& nodeId, const VariableManager::Values* variableState) {
    const std::optional<std::string> current = CurrentChapterIdOrNothing();
    if (!current) {
        LogManager::LogError("【CheckpointManager】当前没有活动的章节", LogTag::General);
        return false;
    }
    // Must come before the new entry is added: the first load clears the tables, so a load
    // triggered later by SaveGameState would wipe it.
    EnsureStoredStateRead();
    const std::string chapterId = *current;
    CheckpointData checkpoint{.chapterId = chapterId, .nodeId = nodeId, .saveTime = LocalDateTimeNow()};
    checkpoint.variables = TakeSnapshot(chapterId, variableState);
    checkpoints[chapterId].Set(nodeId, std::move(checkpoint));
    visitedNodes[chapterId].Set(nodeId, true);
    if (ChapterManager* chapters = SingleInstance<ChapterManager>::Find()) {
        chapters->UpdateChapterProgress(chapterId, true);
        SaveGameState();
        chapters->PersistLastPlayedChapterId(chapterId);
    } else {
        SaveGameState();
    }
    // SaveGameState raises the same event with the chapter's cursor, so listeners can be called
    // twice for one save, possibly with different node ids.
    OnCheckpointSaved.Raise(nodeId);
    return true;
}

bool CheckpointManager::IsStartNodeOfRunningStory(const std::string& nodeId) {
    RunningStory* story = Port<RunningStory>::Get();
    const std::shared_ptr<StoryData> document = story ? story->StoryDocument() : nullptr;
    return document && document->startNodeId == nodeId;
}

// Moves the running story to a node. With a saved checkpoint, its variables are restored first and
// the node runs in full. Without one, a checkpoint is made from the present variables, and unless
// the node is the story's start node, those variables stay and the node is replayed without its
// effects.
bool CheckpointManager::LoadCheckpoint(const std::string& nodeId) {
    if (!Port<RunningStory>::Get()) {
        LogManager::LogError("【CheckpointManager】storyPlayer为空，无法加载检查点", LogTag::General);
        return false;
    }
    if (nodeId.empty()) {
        LogManager::LogError("【CheckpointManager】节点ID为空", LogTag::General);
        return false;
    }
    const std::optional<std::string> current = CurrentChapterIdOrNothing();
    if (!current) {
        LogManager::LogError("【CheckpointManager】当前没有活动的章节", LogTag::General);
        return false;
    }
    EnsureStoredStateRead();
    const std::string chapterId = *current;
    const OrderedMap<CheckpointData>* saved = GetCheckpoints(chapterId);
    // Must be asked before SaveCheckpoint, which adds the node and would make the answer true in
    // every case.
    const bool hadCheckpoint = saved && saved->Contains(nodeId);
    if (!hadCheckpoint)
        SaveCheckpoint(nodeId);
    // A cursor that is no checkpoint was left after the node's effects were applied: the variables already hold
    // them, so they are kept and the node is replayed without applying them again.
    const bool resumesCursor = !hadCheckpoint && !IsStartNodeOfRunningStory(nodeId);
    if (!resumesCursor) {
        // Looked up again because SaveCheckpoint may just have created the chapter's table or
        // loaded stored state.
        saved = GetCheckpoints(chapterId);
        if (const CheckpointData* checkpoint = saved ? saved->Find(nodeId) : nullptr;
            checkpoint && !checkpoint->variables.Empty())
            RestoreSnapshot(chapterId, *checkpoint);
    }
    SetCurrentNodeId(chapterId, nodeId);
    if (RunningStory* story = Port<RunningStory>::Get())
        story->JumpToNode(nodeId, !resumesCursor, true);
    SaveGameState();
    OnCheckpointLoaded.Raise(nodeId);
    return true;
}

// Puts the chapter's variables back to the snapshot's values. Names that no longer have a
// definition and texts that do not parse are dropped.
void CheckpointManager::RestoreSnapshot(const std::string& chapterId, const CheckpointData& checkpoint) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    // A copy, so that the loop does not depend on the checkpoint staying in its table while
    // VariableManager is called.
    const OrderedMap<std::string> snapshot = checkpoint.variables;
    // Cleared first, so that a variable set after the checkpoint and absent from it does not keep
    // its later value.
    variables->ClearChapterVariables(chapterId);
    const VariableManager::Definitions definitions = variables->GetVariableDataList();
    VariableManager::Values table;
    for (const auto& [key, text] : snapshot) {
        // Accumulative variables keep their present value when a checkpoint is loaded; the
        // snapshot's copy serves GetSavedVariables.
        if (key.starts_with(AccumulativePrefix))
            continue;
        const std::optional<std::string> name = ChapterSnapshotName(key, chapterId);
        if (!name)
            continue;
        for (const VariableManager::Definition& definition : definitions) {
            if (definition->name != *name)
                continue;
            if (VariableValue value = ParseVariableValue(text, definition->type); !value.IsNothing())
                table.Set(*name, std::move(value));
            break;
        }
    }
    // Stores them under their usual keys as well, so that a restart finds this checkpoint's values.
    variables->SetChapterVariables(chapterId, table);
    StorageManager::Save();
}

// Reads a checkpoint of the current chapter without changing any variable. Unlike RestoreSnapshot
// it includes accumulative variables, and both kinds come back under their plain names. No chapter
// or no checkpoint gives nullopt, while a checkpoint with no usable values gives an empty table.
std::optional<VariableManager::Values> CheckpointManager::GetSavedVariables(const std::string& nodeId) {
    const std::optional<std::string> current = CurrentChapterIdOrNothing();
    if (!current) {
        LogManager::LogError("当前没有活动的章节", LogTag::CheckPoint);
        return std::nullopt;
    }
    EnsureStoredStateRead();
    const OrderedMap<CheckpointData>* saved = GetCheckpoints(*current);
    const CheckpointData* checkpoint = saved ? saved->Find(nodeId) : nullptr;
    if (!checkpoint) {
        LogManager::LogWarning("找不到检查点数据：章节=" + *current + "，节点=" + nodeId, LogTag::CheckPoint);
        return std::nullopt;
    }
    VariableManager* variables = VariableManager::Instance();
    const VariableManager::Definitions definitions =
        variables ? variables->GetVariableDataList() : VariableManager::Definitions();
    VariableManager::Values values;
    for (const auto& [key, text] : checkpoint->variables) {
        std::optional<std::string> name;
        if (key.starts_with(AccumulativePrefix))
            name = key.substr(AccumulativePrefix.size());
        else
            name = ChapterSnapshotName(key, *current);
        if (!name || name->empty())
            continue;
        for (const VariableManager::Definition& definition : definitions) {
            if (definition->name != *name)
                continue;
            // A String bypasses ParseVariableValue, which would turn the text "null" into nothing.
            VariableValue value = definition->type == VariableType::String ? VariableValue(text)
                                                                           : ParseVariableValue(text, definition->type);
            if (!value.IsNothing())
                values.Set(*name, std::move(value));
            break;
        }
    }
    return values;
}

// Removes one checkpoint and writes the state only if there was one. The chapter's cursor and
// visited nodes stay.
void CheckpointManager::ClearCheckpoint(const std::string& chapterId, const std::string& nodeId) {
    EnsureStoredStateRead();
    const auto found = checkpoints.find(chapterId);
    if (found == checkpoints.end() || !found->second.Erase(nodeId))
        return;
    SaveGameState();
}

void CheckpointManager::ClearAllCheckpoints(const std::string& chapterId) {
    EnsureStoredStateRead();
    const auto found = checkpoints.find(chapterId);
    if (found == checkpoints.end())
        return;
    found->second.Clear();
    SaveGameState();
}

// Drops the checkpoints of every chapter together with the stored last played chapter, but keeps
// cursors and visited nodes.
void CheckpointManager::ClearAllCheckpoints() {
    // Without this read, SaveGameState would do the first load itself and bring the stored
    // checkpoints back into the table just cleared.
    EnsureStoredStateRead();
    checkpoints.clear();
    ChapterManager::ClearPersistedLastPlayedChapterId();
    SaveGameState();
}

}  // namespace Reelplot
