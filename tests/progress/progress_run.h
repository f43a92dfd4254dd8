#pragma once

#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/open_log_and_local_config.h"
#include "foundation/port.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/game_managers.h"
#include "progress/running_story.h"
#include "story/variable_manager.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The story player as far as progress sees it. Playing a node does what the node playback does for progress:
/// moves the chapter's cursor, saves a checkpoint (before the effects) at a checkpoint node, applies the effects.
class FakeStoryPlayer : public Component, public RunningStory {
public:
    std::shared_ptr<StoryData> StoryDocument() override { return document; }
    std::string ChapterId() override { return chapterId; }
    void SetChapterId(const std::string& id) override { chapterId = id; }
    std::string CurrentNodeId() override { return currentNodeId; }

    void LoadStoryData(const std::string& storyPath, bool dontAutoPlay) override {
        loads.push_back(storyPath);
        autoPlayAsked = !dontAutoPlay;
        if (ChapterManager* chapters = ChapterManager::Instance())
            document = chapters->LoadStoryData(storyPath);
    }

    void PlayNode(const std::string& nodeId, bool applyEffects) override {
        played.push_back({nodeId, applyEffects, false});
        Enter(nodeId, applyEffects);
    }

    void JumpToNode(const std::string& nodeId, bool applyEffects, bool isReset) override {
        played.push_back({nodeId, applyEffects, true, isReset});
        Enter(nodeId, applyEffects);
    }

    bool IsNodeMarkedInSession(const std::string& chapter, const std::string& nodeId) override {
        return chapter == chapterId && session.contains(nodeId);
    }
    void ClearSkipVisitedNodes() override { ++skipResets; }
    bool IsShown() override { return Object().ActiveSelf(); }
    void Show() override { Object().SetActive(true); }
    void ShowVideoSurface() override { videoSurfaceShown = true; }
    void HideVideoSurface() override { videoSurfaceShown = false; }
    void StopMemory() override { ++memoryStops; }
    Event<std::string>& NodeEnded() override { return nodeEnded; }
    void PauseStory() override { paused = true; }
    void ResumeStory() override { paused = false; }
    bool IsStoryPaused() override { return paused; }
    Event<>& NodeStartedPlaying() override { return nodeStarted; }

    /// The current node's clip ends.
    void EndCurrentNode() { nodeEnded.Raise(currentNodeId); }

    struct Play {
        std::string nodeId;
        bool applyEffects = false;
        bool jumped = false;
        bool isReset = false;
    };

    std::shared_ptr<StoryData> document;
    std::string chapterId;
    std::string currentNodeId;
    std::vector<std::string> loads;
    bool autoPlayAsked = false;
    std::vector<Play> played;
    std::set<std::string> session;
    int skipResets = 0;
    int memoryStops = 0;
    bool videoSurfaceShown = false;
    Event<std::string> nodeEnded;
    bool paused = false;
    Event<> nodeStarted;

private:
    void Enter(const std::string& nodeId, bool applyEffects) {
        currentNodeId = nodeId;
        session.insert(nodeId);
        const VideoNode* node = document ? document->FindNode<VideoNode>(nodeId) : nullptr;
        CheckpointManager* checkpoints = CheckpointManager::Instance();
        if (!chapterId.empty() && checkpoints)
            checkpoints->SetCurrentNodeId(chapterId, nodeId);
        VariableManager* variables = VariableManager::Instance();
        if (node && node->IsCheckpoint() && checkpoints && variables) {
            const VariableManager::Values state = variables->GetAllVariables();
            checkpoints->SaveCheckpoint(nodeId, &state);
        }
        if (node && applyEffects && variables)
            variables->ApplyEffectsBatch(node->effects);
    }
};

/// One stepped run of the game's managers as the scene brings them up, over documents written as built-in resources
/// and a store in a fresh data folder. `Restart` ends the run and starts another on the same folders, as a player
/// reopening the game; `KillAndRestart` starts the next run on the store as it stood, as after the process was
/// killed, without what quitting would have written.
class ProgressRun : public ::testing::Test {
protected:
    ~ProgressRun() override { run.reset(); }

    /// Brings the scene up: the log, the configuration, the story player, then the managers.
    void Start(bool goStraightToGame = false) {
        run.reset();
        // Built-in resources are listed at a run's first look-up: written before it starts.
        WriteFuncConfig(goStraightToGame);
        run = std::make_unique<EngineRun>(LaunchOptions{.contentFolder = folder / "content",
                                                        .dataFolder = folder / dataFolder,
                                                        .startTime = "2026-03-05T10:00:00"});
        StartEngineServices();
        logged.clear();
        lines.clear();
        SetEngineLogOutput([this](LogKind kind, std::string_view line) {
            if (std::getenv("PROGRESS_TEST_LOG"))
                fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            lines.emplace_back(line);
            if (kind != LogKind::Info)
                logged.emplace_back(line);
        });
        GameObject& scene = GameObject::Create("Scene");
        Testing::PlaceOpenLogAndLocalConfig(scene);
        scene.AddComponent<DataAnalyticsManager>();
        GameObject& playerObject = GameObject::Create("StoryPlayer");
        player = &playerObject.AddComponent<FakeStoryPlayer>();
        Port<RunningStory>::Connect(*player);
        selector = &GameObject::Create("ChapterSelector");
        storyPanel = &GameObject::Create("StoryPanel");
        storyPanel->SetActive(false);
        GameObject& managersObject = GameObject::Create("GameManagers");
        {
            ConstructionScope scope;
            managers = &managersObject.AddComponent<GameManagers>();
            managers->chapterSelectorPanel = selector;
            managers->storyPlayerPanel = storyPanel;
        }
        chapters = ChapterManager::Instance();
        checkpoints = CheckpointManager::Instance();
        variables = VariableManager::Instance();
        // The first frame: start hooks run, the saved game state is read, the direct entry (when on) begins.
        if (runFirstFrame)
            run->Frames(1);
    }

    void Restart(bool goStraightToGame = false) { Start(goStraightToGame); }

    void KillAndRestart(bool goStraightToGame = false) {
        const std::string next = dataFolder + "-after-kill";
        std::filesystem::create_directories(folder / next);
        for (const auto& file : std::filesystem::directory_iterator(folder / dataFolder))
            std::filesystem::copy(file.path(), folder / next / file.path().filename(),
                                  std::filesystem::copy_options::recursive);
        dataFolder = next;
        Start(goStraightToGame);
    }

    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }

    /// A chapter list; each chapter's story is "GameProduceFiles/Stories/<id>.json".
    void WriteChapterList(std::string_view chaptersJson, std::string_view defaultChapterId = "") const {
        WriteResource("GameProduceFiles/Configs/ChapterList.json",
                      std::string(R"({"defaultChapterId": ")") + std::string(defaultChapterId) + R"(", "chapters": )" +
                          std::string(chaptersJson) + "}");
    }

    void WriteStory(std::string_view chapterId, std::string_view storyJson) const {
        WriteResource("GameProduceFiles/Stories/" + std::string(chapterId) + ".json", storyJson);
    }

    static std::string Chapter(std::string_view id, bool locked = true, std::string_view extra = "") {
        return std::string(R"({"chapterId": ")") + std::string(id) + R"(", "chapterName": "第)" + std::string(id) +
               R"(章", "jsonFilePath": "GameProduceFiles/Stories/)" + std::string(id) + R"(.json", "isLocked": )" +
               (locked ? "true" : "false") + std::string(extra) + "}";
    }

    /// Any line of the log, information included.
    bool Wrote(std::string_view part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    bool Logged(std::string_view part) const {
        for (const std::string& line : logged)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    ChapterData& ChapterRecord(const std::string& id) {
        ChapterData* chapter = chapters->GetChapter(id);
        if (!chapter)
            throw std::runtime_error("no chapter " + id);
        return *chapter;
    }

    std::string Read(const std::string& name) { return variables->GetVariable(name).TextOrNull(); }

    TempFolder folder;
    std::string dataFolder = "data";
    /// Warnings and errors.
    std::vector<std::string> logged;
    std::vector<std::string> lines;
    bool runFirstFrame = true;
    /// Written after the positional entries of "GameFuncConfig", each starting with a comma.
    std::string extraFuncEntries;
    FakeStoryPlayer* player = nullptr;
    GameObject* selector = nullptr;
    GameObject* storyPanel = nullptr;
    GameManagers* managers = nullptr;
    ChapterManager* chapters = nullptr;
    CheckpointManager* checkpoints = nullptr;
    VariableManager* variables = nullptr;
    std::unique_ptr<EngineRun> run;

private:
    /// The authors' function document with its positional entries, going straight to the game or not.
    void WriteFuncConfig(bool goStraightToGame) const {
        WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", std::string(R"({"funcConfigs": [
            {"name": "视频加速", "config": ["是", "否", "2", "4"]},
            {"name": "死亡广告", "config": ["是", "Splash"]},
            {"name": "常驻变量", "config": ["否", "竖列", "是", "#00ff00", "12.5"]},
            {"name": "对话", "config": ["是", "0.08", "0.04", "1", "是"]},
            {"name": "死亡页面", "config": ["检查点界面"]},
            {"name": "双击跳过", "config": ["否"]},
            {"name": "激励广告按钮", "config": ["否", "", "", "3"]},
            {"name": "跳过按钮", "config": ["否", "否", "否", "否"]},
            {"name": "直接进入游戏", "config": [")") + (goStraightToGame ? "是" : "否") +
                                                                          R"("]})" + extraFuncEntries + "]}");
    }
};

}  // namespace Reelplot::Testing
