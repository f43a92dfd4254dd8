#pragma once

#include "engine/media/media_services.h"
#include "engine/media/video_clip.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "online/danmaku_filter_manager.h"
#include "online/danmaku_manager.h"
#include "online/danmaku_network_manager.h"
#include "online_run.h"
#include "support/engine_run.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// A stepped run with the comment display over a whole 1920 x 1080 canvas on a smaller screen (1280 x 720 pixels),
/// a ten-second clip for it to follow, and, when asked, the comment client pointing at a service. Every log line is
/// kept.
class DanmakuDisplayRun : public ::testing::Test {
protected:
    ~DanmakuDisplayRun() override { run.reset(); }

    /// `serverUrl` empty: no client in the scene. With one, the client polls once as it starts and then no more, so
    /// that what reaches the display comes from the fetches under test.
    void Start(const std::string& serverUrl = {}) {
        run = StartOnlineRun(folder, "{}", lines);
        StartMediaServices();

        ConstructionScope scope;
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(0.5f);
        GameObject& playerObject = GameObject::Create("Player");
        player = &playerObject.AddComponent<VideoPlayer>();
        if (!serverUrl.empty()) {
            client = &GameObject::Create("DanmakuNetworkManager").AddComponent<DanmakuNetworkManager>();
            client->serverUrl = serverUrl;
            client->pollInterval = 1e6f;
        }
        GameObject& area = GameObject::Create("DanmakuDisplay", &canvasObject);
        area.Transform().Stretch();
        GameObject& holder = GameObject::Create("DanmakuContainer", &area);
        holder.Transform().Stretch();
        container = &holder.Transform();
        display = &area.AddComponent<DanmakuManager>();
        display->danmakuTemplate = CommentTemplate();
        display->danmakuContainer = container;
        display->videoPlayer = player;
        display->defaultSpeed = 240;
    }

    static ObjectTemplate CommentTemplate() {
        return {"Danmaku", [](GameObject& root) {
                    GameObject& line = GameObject::Create("Text", &root);
                    line.Transform().Stretch();
                    line.AddComponent<Text>().SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
                }};
    }

    /// Plays the clip from its start, returning once the display has heard that it started.
    void Play(float seconds = 10) {
        player->SetClip(
            VideoClip::FromFile(MakeClip(folder, {.name = "clip.mp4", .seconds = seconds, .audioCodec = ""})));
        bool started = false;
        player->started.Add(nullptr, [&started](VideoPlayer&) { started = true; });
        player->Play();
        FramesUntil([&started] { return started; });
        player->started.RemoveAll();
    }

    void FramesUntil(const std::function<bool()>& done, int limit = 900) {
        for (int frame = 0; frame < limit && !done(); ++frame)
            run->Frames(1);
    }

    /// Steps until the clip has reached `seconds`.
    void PlayUntil(float seconds) {
        FramesUntil([this, seconds] { return player->Time() >= seconds; });
    }

    /// A comment of someone else, as the service sends it.
    static DanmakuData Comment(std::string content, std::string node = "n1", float timestamp = 0,
                               std::string type = "Scroll") {
        DanmakuData danmaku;
        danmaku.content = std::move(content);
        danmaku.videoNodeId = std::move(node);
        danmaku.timestamp = timestamp;
        danmaku.type = std::move(type);
        danmaku.userId = "u1";
        danmaku.userName = "观众";
        return danmaku;
    }

    /// The texts on screen, oldest first.
    std::vector<std::string> OnScreen() const {
        std::vector<std::string> texts;
        for (int index = 0; index < display->ActiveDanmakuCount(); ++index)
            texts.push_back(display->ActiveDanmakuAt(index).content);
        return texts;
    }

    Text& TextOf(int index) const { return *display->ActiveDanmakuObjectAt(index)->GetComponentInChildren<Text>(); }
    /// The comment's centre from the container's bottom-left corner.
    Vector2 PlaceOf(int index) const {
        const RectTransform& rect = display->ActiveDanmakuObjectAt(index)->Transform();
        const RectTransform::Area area = container->Rect();
        return rect.AnchoredPosition() + Vector2{area.width / 2, area.height / 2};
    }

    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::vector<std::string> lines;
    VideoPlayer* player = nullptr;
    RectTransform* container = nullptr;
    DanmakuManager* display = nullptr;
    DanmakuNetworkManager* client = nullptr;
};

}  // namespace Reelplot::Testing
