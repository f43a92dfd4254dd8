/*
 * Keeps the story's video and choice nodes in maps keyed by node id, filled from two JSON files
 * during `Awake`, and reads save slots from the saves folder on request. Listing slots parses each
 * JSON file there, describes it and sorts the results by instant. The descriptions look up the
 * saved video node, so the node maps must be loaded first. Loading a slot hands only its variables
 * to the variable manager. A file that cannot be read or parsed is skipped, and the rest goes on
 * without it.
 */
#include "progress/data_manager.h"

#include "engine/assets/resource_index.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "story/general_json_reader.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <cstdint>

namespace Reelplot {
namespace {

constexpr std::string_view slotExtension = ".json";

/// Seconds since 1970 in UTC of a local time with its offset, to order slots saved under different offsets.
std::int64_t InstantOf(const DateTimeFields& time) {
    // The year is counted from March, so a leap day falls at its end; January and February belong
    // to the year before.
    const std::int64_t year = time.month <= 2 ? time.year - 1 : time.year;
    // Division truncates toward zero, so negative years are shifted first: year -1 gives (-1 -
    // 399) / 400 = -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // March becomes 0 and February 11.
    const std::int64_t monthIndex = time.month > 2 ? time.month - 3 : time.month + 9;
    // The fraction yields the days before each month counted from March: 155 / 5 = 31 for April,
    // 308 / 5 = 61 for May.
    const std::int64_t dayOfYear = (153 * monthIndex + 2) / 5 + time.day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years hold 146097 days, and 719468 moves day zero to 1970-01-01. That date gives era 4
    // and day 135080 of it: 584388 + 135080 - 719468 = 0.
    const std::int64_t days = era * 146097 + dayOfEra - 719468;
    // The offset is taken off to reach UTC: 08:00 at +480 minutes is 28800 - 28800 = 0, the same
    // instant as 00:00 at offset 0.
    return days * 86400 + time.hour * 3600 + time.minute * 60 + time.second - time.utcOffsetMinutes * 60;
}

// Accepts both slash kinds, and removes only the last extension: "clips/a.b.mp4" gives "a.b".
std::string FileStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A dot in first place is part of the name, so ".intro" is kept whole.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

}  // namespace

DataManager* DataManager::Instance() {
    return SingleInstance<DataManager>::FindOrCreate("DataManager");
}

void DataManager::Awake() {
    if (!SingleInstance<DataManager>::Register(*this)) {
        // `OnDestroy` reads this flag, so removing the extra copy does not unregister the instance
        // that holds the place.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    if (const std::string saves = SavesFolder(); !saves.empty() && !Files::IsFolder(saves))
        Files::CreateFolders(saves);
    LoadGameData();
}

void DataManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<DataManager>::Unregister(*this);
}

std::string DataManager::SavesFolder() const {
    // Empty when the configured folder does not resolve inside the data folder; `Awake` and
    // `GetAllSaveSlots` test for that before they touch the disk.
    return Files::ResolveInside(Files::DataFolder(), savesFolderPath).value_or("");
}

void DataManager::LoadGameData() {
    LoadNodeFile("VideoNodes.json", videoNodes);
    LoadNodeFile("ChoiceNodes.json", choiceNodes);
}

// Adds one file's nodes to the given map. A missing or unreadable file returns without a message,
// a parse failure logs a warning; in each case the map stays as it was and the other file still
// loads.
template <class Node>
void DataManager::LoadNodeFile(const std::string& fileName, std::map<std::string, Node>& nodes) {
    const std::optional<std::string> path = FindStreamingAsset(dataFolderPath + "/" + fileName);
    if (!path)
        return;
    const std::optional<std::string> text = Files::ReadText(*path);
    if (!text)
        return;
    GeneralJsonResult<std::vector<Node>> parsed = ReadGeneralJsonText<std::vector<Node>>(*text);
    if (!parsed.Ok() || !parsed.value) {
        LogManager::LogWarning("[DataManager] 节点文件解析失败: " + *path + ": " + parsed.error);
        return;
    }
    for (Node& node : *parsed.value) {
        // Copied first, so the key does not depend on a node that is being moved from.
        const std::string id = node.nodeId;
        // When an id occurs twice, the later node replaces the earlier one.
        nodes.insert_or_assign(id, std::move(node));
    }
}

const VideoNode* DataManager::GetVideoNode(const std::string& nodeId) const {
    const auto found = videoNodes.find(nodeId);
    // The pointer leads into the map, whose entries stay in place when others are added; null
    // means an unknown id.
    return found == videoNodes.end() ? nullptr : &found->second;
}

const ChoiceNode* DataManager::GetChoiceNode(const std::string& nodeId) const {
    const auto found = choiceNodes.find(nodeId);
    return found == choiceNodes.end() ? nullptr : &found->second;
}

std::vector<SaveSlotInfo> DataManager::GetAllSaveSlots() const {
    std::vector<SaveSlotInfo> slots;
    const std::string folder = SavesFolder();
    if (folder.empty() || !Files::IsFolder(folder))
        return slots;
    for (const Files::FolderEntry& entry : Files::ListFolder(folder)) {
        // The comparison is case-sensitive, so a file ending in ".JSON" is not listed.
        if (entry.isFolder || !entry.name.ends_with(slotExtension))
            continue;
        const std::string path = folder + "/" + entry.name;
        // Preset for the case where reading fails and `Parse` never runs to supply its own
        // message.
        std::string error = "the file cannot be read";
        const std::optional<std::string> text = Files::ReadText(path);
        const std::optional<SaveData> data = text ? SaveData::Parse(*text, error) : std::nullopt;
        if (!data) {
            LogError("Error loading save slot {}: {}", path, error);
            continue;
        }
        // The name goes out without its extension because `LoadGame` appends it again:
        // "slot1.json" is listed as "slot1".
        slots.push_back({.slotName = entry.name.substr(0, entry.name.size() - slotExtension.size()),
                         .timestamp = data->timestamp,
                         .currentVideoNodeId = data->currentVideoNodeId.value_or(""),
                         .description = GetSaveDescription(*data)});
    }
    // Compares instants, not clock times: 10:00 at +480 minutes is older than 03:00 at offset 0.
    // Slots of the same instant keep their folder order.
    std::stable_sort(slots.begin(), slots.end(), [](const SaveSlotInfo& a, const SaveSlotInfo& b) {
        return InstantOf(a.timestamp) > InstantOf(b.timestamp);
    });
    return slots;
}

std::string DataManager::GetSaveDescription(const SaveData& saveData) const {
    // No saved node counts as a new game; a saved id missing from the node map ends in the unknown
    // position below.
    if (!saveData.currentVideoNodeId || saveData.currentVideoNodeId->empty())
        return "新游戏";
    if (const VideoNode* node = GetVideoNode(*saveData.currentVideoNodeId))
        return "当前视频: " + FileStem(node->videoClipPath);
    return "未知位置";
}

void DataManager::LoadGame(const std::string& slotName) {
    // The slot's name comes back from the menu: it must not reach a file outside the saves folder.
    const std::optional<std::string> path = Files::ResolveInside(SavesFolder(), slotName + std::string(slotExtension));
    if (!path || !Files::Exists(*path))
        return;
    std::string error = "the file cannot be read";
    const std::optional<std::string> text = Files::ReadText(*path);
    const std::optional<SaveData> data = text ? SaveData::Parse(*text, error) : std::nullopt;
    if (!data) {
        LogManager::LogWarning("[DataManager] 存档无法读取: " + *path + ": " + error);
        return;
    }
    // `LoadState` comes last, so a missing or unreadable slot leaves the running variables
    // untouched. The pointer is valid only until this function returns.
    if (VariableManager* variables = VariableManager::Instance())
        variables->LoadState(&data->variables);
}

}  // namespace Reelplot
