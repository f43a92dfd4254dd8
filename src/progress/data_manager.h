#pragma once

#include "engine/scene/component.h"
#include "progress/save_data.h"
#include "story/choice_node.h"
#include "story/save_slot_info.h"
#include "story/video_node.h"

#include <map>
#include <string>
#include <vector>

namespace Reelplot {

/// The older store of story data and saves, beside the chapter and checkpoint system: flat lists of video and
/// choice nodes from two files of the streaming assets, and save slots, one JSON file per slot under "Saves" in the
/// persistent data folder, which the main menu lists and loads. Slot files are read, never written.
///
/// One persistent instance, found in the scene or made by `Instance`.
class DataManager : public Component {
public:
    /// Folder of the node files under the streaming assets.
    std::string dataFolderPath = "GameData";
    /// Folder of the slot files under the persistent data folder.
    std::string savesFolderPath = "Saves";

    static DataManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    const VideoNode* GetVideoNode(const std::string& nodeId) const;
    const ChoiceNode* GetChoiceNode(const std::string& nodeId) const;
    /// Every readable slot, newest first.
    std::vector<SaveSlotInfo> GetAllSaveSlots() const;
    /// Restores the slot's chapter variables; the saved node is not restored.
    void LoadGame(const std::string& slotName);
    std::string GetSaveDescription(const SaveData& saveData) const;

private:
    std::string SavesFolder() const;
    void LoadGameData();
    template <class Node>
    void LoadNodeFile(const std::string& fileName, std::map<std::string, Node>& nodes);

    std::map<std::string, VideoNode> videoNodes;
    std::map<std::string, ChoiceNode> choiceNodes;
    bool duplicate = false;
};

}  // namespace Reelplot
