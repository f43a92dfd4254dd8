#pragma once

#include "engine/media/video_player.h"
#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/video_node.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Reelplot {

class StoryPlayer;

/// Turns taps on the in-play screen into story actions: a tap while the dialogue box is up goes to the box (faster
/// typing, the next segment, or on from the finished dialogue), and a double tap on a playing clip skips to its end.
/// Taps on buttons, toggles and sliders belong to those controls.
class InputHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<Engine::VideoPlayer> clipPlayer);

    /// Called by the story player each frame.
    void CheckInput();
    void HandleScreenTap();
    bool IsPointerOverUIButton() const;
    void ResetDoubleClickState();

    Handle<StoryPlayer> storyPlayer;
    Handle<Engine::VideoPlayer> videoPlayer;
    std::int32_t doubleClickCount = 0;
    float lastDoubleClickTime = 0;
    float lastDoubleClickSuccessTime = 0;

    static constexpr float DOUBLE_CLICK_RESET_TIME = 0.5f;
    static constexpr float DOUBLE_CLICK_COOLDOWN = 0.3f;
    static constexpr const char* AI_TRACE_PREFIX = "【AI对话排查】";

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    void HandleDoubleTap(float tapTime);
    void HandleDialogueTap();
    void AdvanceFromFinishedDialogue();
    Routine DelayedAdvanceAfterFinalComplete(NodeRef<VideoNode> node);
    NodeRef<VideoNode> CurrentVideoNode() const;
};

}  // namespace Reelplot
