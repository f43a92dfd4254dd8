#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "online/ai_dialog_service.h"
#include "support/engine_run.h"
#include "support/stand_in_ai_service.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Reelplot::Testing {

/// The character document of the sample's kind: a model setting, identity values and one character.
inline constexpr std::string_view aiCharacterDocument = R"({
    "llmConfig": {"provider": " ZhiPu ", "model": ""},
    "gameId": "", "runtime": {"game_id": "g-7"}, "platform": {"packageName": "com.reelplot.sample"},
    "items": [{"character_id": "ayao", "name": "阿遥"}]
})";

/// One stepped run with a configuration manager of project "雨夜 来信" over a content folder holding
/// "AICharacterConfig", and the AI dialog client talking to a stand-in service. Every log line is kept.
class AIDialogRun : public ::testing::Test {
protected:
    struct Outcome {
        std::optional<AIDialogDecideResult> result;
        std::vector<std::string> failures;
        int calls = 0;
    };

    ~AIDialogRun() override { run.reset(); }

    /// Written before the run starts: built-in resources are listed at its first look-up.
    void Start(std::string_view characterDocument = aiCharacterDocument) {
        if (!characterDocument.empty())
            folder.Write("content/resources/Config/AICharacterConfig.json", characterDocument);
        run = std::make_unique<EngineRun>(
            Engine::LaunchOptions{.contentFolder = folder / "content", .dataFolder = folder / "data"});
        Engine::StartEngineServices();
        SetEngineLogOutput([this](Engine::LogKind, std::string_view line) { lines.emplace_back(line); });
        {
            ConstructionScope scope;
            config = &GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            config->projectName = " 雨夜 来信 ";
            config->useServerConfigIfAvailable = false;
        }
        service = &GameObject::Create("AIDialogService").AddComponent<AIDialogService>();
        service->apiBaseUrl = standIn.BaseUrl() + "//";
        run->Frames(2);
    }

    /// A choice of the sample's kind: character "ayao", two candidates and two intents.
    static NodeRef<ChoiceNode> AiChoice(std::string_view fallback = "") {
        auto node = std::make_shared<ChoiceNode>();
        node->nodeId = "c_talk";
        node->choiceText = "对她说点什么";
        node->aiDialogConfig.enabled = true;
        node->aiDialogConfig.characterId = "ayao";
        node->aiDialogConfig.sceneState = "雨夜的桥上";
        node->aiDialogConfig.candidateNodeIds = {"n_who", "", "n_who", "n_believe"};
        node->aiDialogConfig.intentToNodeMap = {{"外婆", "n_who"}, {"", "n_skip"}, {"信", "n_letter"}};
        node->aiDialogConfig.fallbackNodeId = std::string(fallback);
        return node;
    }

    /// Starts a decision and steps frames until it has answered, or for at most `maxFrames`.
    Outcome Decide(std::string message, NodeRef<ChoiceNode> node = AiChoice(), int maxFrames = 1200) {
        auto outcome = std::make_shared<Outcome>();
        service->Decide(
            std::move(node), "n_meet:c_talk", std::move(message),
            [outcome](const AIDialogDecideResult& result) {
                outcome->result = result;
                ++outcome->calls;
            },
            [outcome](const std::string& error) {
                outcome->failures.push_back(error);
                ++outcome->calls;
            });
        for (int frame = 0; frame < maxFrames && outcome->calls == 0; ++frame) {
            run->Frames(1);
            // A frame waits only for requests sent since the last one: one that the server holds back ends by the
            // client's time-out, in real seconds.
            if (frame > 60)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        run->Frames(3);  // Nothing more comes.
        return *outcome;
    }

    bool Logged(std::string_view part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const LoopbackRequest& request : standIn.Requests())
            paths.push_back(request.method + " " + request.path);
        return paths;
    }

    TempFolder folder;
    StandInAiService standIn;
    std::unique_ptr<EngineRun> run;
    ConfigManager* config = nullptr;
    AIDialogService* service = nullptr;
    std::vector<std::string> lines;
};

}  // namespace Reelplot::Testing
