// Server answers: the bullet-comment, AI dialogue and analytics services ask a loopback server, which answers every
// request with the input, and read the answer through the game's own requests, waits and decoders. (Ads have no
// server answers: their outcomes come from the ad network's SDK.)

#include "engine/scene/game_object.h"
#include "engine/scene/lifecycle.h"
#include "foundation/config_manager.h"
#include "foundation/data_analytics_manager.h"
#include "fuzz_run.h"
#include "online/ai_dialog_service.h"
#include "online/danmaku_network_manager.h"
#include "support/loopback_server.h"

#include <memory>
#include <mutex>
#include <string>

namespace Reelplot::Fuzzing {
namespace {

const char* const characterDocument = R"({"llmConfig": {"provider": "ZhiPu", "model": "glm"},
    "runtime": {"game_id": "g-7"}, "items": [{"character_id": "ayao", "name": "阿遥"}]})";

/// The answer every route gives, set by the fuzzing thread and read by the server's.
struct Answer {
    std::mutex lock;
    Testing::LoopbackReply reply;
};

struct Services {
    SteppedRun run;
    Answer answer;
    std::unique_ptr<Testing::LoopbackServer> server;
    int requestsOnServer = 0;
    DanmakuNetworkManager* danmaku = nullptr;
    AIDialogService* dialog = nullptr;
    DataAnalyticsManager* analytics = nullptr;

    Services() {
        WriteContent("Config/AICharacterConfig.json", characterDocument);
        {
            ConstructionScope scope;
            ConfigManager& config = GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            config.useServerConfigIfAvailable = false;
        }
        danmaku = &GameObject::Create("DanmakuNetworkManager").AddComponent<DanmakuNetworkManager>();
        dialog = &GameObject::Create("AIDialogService").AddComponent<AIDialogService>();
        analytics = &GameObject::Create("DataAnalyticsManager").AddComponent<DataAnalyticsManager>();
        dialog->timeoutSeconds = 2;
        NewServer();
        run.Frames(2);
        danmaku->StopPolling();
    }

    /// The server keeps every request it was sent: a fresh one now and then keeps memory flat.
    void NewServer() {
        server = std::make_unique<Testing::LoopbackServer>();
        for (const char* method : {"GET", "POST"})
            for (const char* path :
                 {"/api/danmaku/get", "/api/danmaku/send", "/api/ai/dialog/decide", "/api/ai/characters",
                  "/api/ai/llm-config", "/user_events", "/keypoint_stats", "/stats", "/projects"})
                server->Route(method, path, [this](const Testing::LoopbackRequest&) {
                    std::lock_guard hold(answer.lock);
                    return answer.reply;
                });
        danmaku->serverUrl = server->Url("");
        dialog->apiBaseUrl = server->Url("");
        analytics->serverUrl = server->Url("");
        requestsOnServer = 0;
    }

    void Answer(int status, std::string_view body) {
        if (++requestsOnServer > 2000)
            NewServer();
        std::lock_guard hold(answer.lock);
        answer.reply = {.status = status, .body = std::string(body), .contentType = "application/json"};
    }

    /// Steps frames until the answer is read, or for at most the services' longest wait.
    void Until(const std::shared_ptr<bool>& done) {
        for (int frame = 0; frame < 60 * 15 && !*done; ++frame)
            run.Frames(1);
    }
};

Services& Running() {
    static Services services;
    return services;
}

NodeRef<ChoiceNode> AiChoice() {
    auto node = std::make_shared<ChoiceNode>();
    node->nodeId = "c_talk";
    node->aiDialogConfig.enabled = true;
    node->aiDialogConfig.characterId = "ayao";
    node->aiDialogConfig.candidateNodeIds = {"n_who", "n_believe"};
    node->aiDialogConfig.intentToNodeMap = {{"外婆", "n_who"}};
    node->aiDialogConfig.fallbackNodeId = "n_skip";
    return node;
}

void Ask(Services& services, std::size_t kind) {
    auto done = std::make_shared<bool>(false);
    const auto finish = [done](auto&&...) { *done = true; };
    switch (kind) {
    case 0: services.danmaku->GetDanmakus("n_meet", finish); break;
    case 1: {
        const DanmakuSendTask task = services.danmaku->SendDanmaku("好看", "n_meet");
        for (int frame = 0; frame < 60 * 15 && !task.IsDone(); ++frame)
            services.run.Frames(1);
        return;
    }
    case 2: services.dialog->Decide(AiChoice(), "n_meet:c_talk", "你是谁", finish, finish); break;
    case 3: services.analytics->GetUserEvents(finish); break;
    case 4: services.analytics->GetKeyPointStats("雨夜", finish); break;
    case 5: services.analytics->GetProjectStats(finish); break;
    default: services.analytics->GetProjectsList(finish); break;
    }
    services.Until(done);
}

}  // namespace
}  // namespace Reelplot::Fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Reelplot::Fuzzing::Running();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot::Fuzzing;
    const auto [choice, body] = Choose(data, size, 7 * 2);
    Services& services = Running();
    services.Answer(choice % 2 ? 500 : 200, body);
    Ask(services, choice / 2);
    return 0;
}
