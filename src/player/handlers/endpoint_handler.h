#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"

#include <string>

namespace Reelplot {

class StoryPlayer;
class VariableEffectHandler;
class CheckpointHandler;

/// Ends a chapter at an endpoint node: completion, achievements, the chapter-complete notice, the return to the
/// chapter selection and the shut-down of the story player.
class EndpointHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<VariableEffectHandler> variableEffect, Handle<CheckpointHandler> checkpoint);

    void HandleEndpointNode(const NodeRef<VideoNode>& node);

    Handle<StoryPlayer> storyPlayer;
    Handle<VariableEffectHandler> variableEffectHandler;
    Handle<CheckpointHandler> checkpointHandler;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    void CompleteChapter(const std::string& chapterId);
    void ShowChapterSelectWithoutView();
    /// Two frames after the return to the chapter selection, the story player stops and its object goes inactive.
    Routine ShutDownStoryPlayer();
};

}  // namespace Reelplot
