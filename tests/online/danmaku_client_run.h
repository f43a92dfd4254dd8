#pragma once

#include "engine/json/json.h"
#include "engine/scene/game_object.h"
#include "online/danmaku_network_manager.h"
#include "online_run.h"
#include "support/stand_in_danmaku_service.h"

#include <functional>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// A run with the bullet-comment client placed as the scene places it, talking to the stand-in service, and what
/// its events told.
class DanmakuClientRun : public OnlineRun {
protected:
    /// Places the client before the first frame, so that it starts (and polls) in it.
    DanmakuNetworkManager& PlaceClient(std::string_view localConfig = "{}") {
        Start(localConfig);
        GameObject& object = GameObject::Create("DanmakuNetworkManager");
        client = &object.AddComponent<DanmakuNetworkManager>();
        client->serverUrl = service.BaseUrl();
        client->OnDanmakuReceived.Add(nullptr, [this](const DanmakuData& danmaku) { received.push_back(danmaku); });
        client->OnDanmakuFiltered.Add(nullptr, [this](const std::string& reason) { filtered.push_back(reason); });
        client->OnError.Add(nullptr, [this](const std::string& message) { errors.push_back(message); });
        return *client;
    }

    /// Steps frames until `done` holds; false when it did not within `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done())
                return true;
            run->Frames(1);
        }
        return done();
    }

    int Fetches() const { return static_cast<int>(service.Requests("GET", StandInDanmakuService::GetPath).size()); }
    int Sends() const { return static_cast<int>(service.Requests("POST", StandInDanmakuService::SendPath).size()); }

    static Engine::Json Stored(std::string id, std::string content, std::string userName = "观众") {
        return {{"id", std::move(id)}, {"content", std::move(content)}, {"user_name", std::move(userName)}};
    }

    StandInDanmakuService service;
    DanmakuNetworkManager* client = nullptr;
    std::vector<DanmakuData> received;
    std::vector<std::string> filtered;
    std::vector<std::string> errors;
};

}  // namespace Reelplot::Testing
