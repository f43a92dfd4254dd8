/*
 * Checks save slots written straight into the run's save folder: how DataManager lists and
 * describes them, how loading one replaces the chapter's variables, and how GameStateManager
 * offers choices from the node documents. SetUp writes the documents and each test then calls
 * Start itself, because built-in resources are listed at a run's first look-up. Slots can be
 * written after Start, since a later listing finds them.
 */
#include "engine/platform/files.h"
#include "progress/data_manager.h"
#include "progress/game_state_manager.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class SaveSlots : public ProgressRun {
protected:
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "]");
        WriteStory("c1", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json",
                      R"([{"name": "hp", "type": 1, "defaultValue": "0"}, {"name": "ok", "type": 0}])");
        folder.Write("content/streaming/GameData/VideoNodes.json", R"([
            {"nodeId": "v1", "videoClipPath": "Clips/第一幕.mp4", "nextNodeIds": ["q1", "q2", "nowhere"]}])");
        // q2 is inactive and "nowhere" in v1's list has no choice node at all, so q1 is the one
        // choice v1 can offer.
        folder.Write("content/streaming/GameData/ChoiceNodes.json", R"([
            {"nodeId": "q1", "choiceText": "去"},
            {"nodeId": "q2", "choiceText": "留", "isActive": false}])");
    }

    void WriteSlot(const std::string& name, std::string_view content) const {
        folder.Write(dataFolder + "/Saves/" + name, content);
    }

    std::vector<std::string> SlotNames() {
        std::vector<std::string> names;
        for (const SaveSlotInfo& slot : DataManager::Instance()->GetAllSaveSlots())
            names.push_back(slot.slotName + ": " + slot.description);
        return names;
    }
};

TEST_F(SaveSlots, SlotsAreListedNewestFirstWithWhereTheyStand) {
    Start();
    EXPECT_TRUE(SlotNames().empty());
    EXPECT_TRUE(Files::IsFolder(folder / (dataFolder + "/Saves")));
    WriteSlot("a.json",
              R"({"currentVideoNodeId": "", "variables": {}, "timestamp": "2026-03-01T10:00:00.0000000+08:00"})");
    WriteSlot("b.json", R"({"currentVideoNodeId": "v1", "timestamp": "2026-03-03T10:00:00.5000000+08:00"})");
    WriteSlot("c.json", R"({"currentVideoNodeId": "gone", "timestamp": "2026-03-02T10:00:00+00:00"})");
    // A slot that does not parse is logged and left out without spoiling the rest of the list; the
    // text file below is not taken for a slot.
    WriteSlot("broken.json", "{");
    WriteSlot("notes.txt", "not a slot");
    // By time b (3 March) precedes c (2 March) and a (1 March). The clip's file name, without
    // folder and extension, describes a known node; an unknown id and an empty id get texts of
    // their own.
    EXPECT_THAT(SlotNames(), ElementsAre("b: 当前视频: 第一幕", "c: 未知位置", "a: 新游戏"));
    EXPECT_TRUE(Logged("Error loading save slot"));
}

TEST_F(SaveSlots, LoadingASlotReplacesTheChapterVariablesAndStaysInTheSavesFolder) {
    Start();
    chapters->currentChapterId = "c1";
    variables->SetVariable("hp", 3);
    // Keys carry the chapter as a prefix: with c1 current, "c1_hp" is read back as hp and replaces
    // the 3 set above.
    WriteSlot("one.json", R"({"currentVideoNodeId": "v1", "variables": {"c1_hp": 9, "c1_ok": true, "bare": 1}})");
    WriteSlot("empty.json", R"({"variables": {}})");
    folder.Write(dataFolder + "/outside.json", R"({"variables": {"c1_hp": 666}})");

    DataManager& data = *DataManager::Instance();
    data.LoadGame("one");
    EXPECT_EQ(Read("hp"), "9");
    EXPECT_EQ(Read("ok"), "True");
    // This name leads to outside.json, one folder above the slots; hp staying 9 instead of 666
    // shows it was not loaded.
    data.LoadGame("../outside");
    data.LoadGame("missing");
    EXPECT_EQ(Read("hp"), "9");
    // An empty set of variables clears the chapter's values, so loading replaces and does not
    // merge.
    data.LoadGame("empty");
    EXPECT_TRUE(variables->GetChapterVariables("c1").Empty());
}

TEST_F(SaveSlots, TheOldPlayStateOffersTheChoicesWhoseConditionsHold) {
    Start();
    GameStateManager& state = *GameStateManager::Instance();
    state.SetCurrentVideoNode(std::make_shared<VideoNode>(*DataManager::Instance()->GetVideoNode("v1")));
    std::vector<std::string> offered;
    for (const ChoiceNode& choice : state.GetAvailableChoices())
        offered.push_back(choice.nodeId);
    EXPECT_THAT(offered, ElementsAre("q1"));
    state.SetGameState(GameStateManager::GameState::ShowingChoices);
    state.MakeChoice(DataManager::Instance()->GetChoiceNode("q1"));
    EXPECT_EQ(state.GetCurrentState(), GameStateManager::GameState::Playing);
    EXPECT_TRUE(state.GetAvailableChoices().empty());
}

}  // namespace
}  // namespace Reelplot::Testing
