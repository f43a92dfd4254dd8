#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"

#include <string>

namespace Reelplot {

class StoryPlayer;
class JumpManager;
class VariableEffectHandler;

/// Resolves jump node ids to the video node of their jump point, and jumps straight to a node, optionally as a
/// reset that clears the running playback first.
class JumpHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<JumpManager> manager, Handle<VariableEffectHandler> variableEffect);

    /// The id to play instead of `nodeId`: a jump node's target, else the id itself.
    std::string ProcessJumpLogic(const std::string& nodeId);
    /// Leaves the running node for `nodeId`; a reset clears the playback and starts the node a frame and 0.2 s
    /// later.
    void JumpToNode(const std::string& nodeId, bool applyEffects, bool isReset);
    bool IsJumpedToNode(const std::string& nodeId) const;
    void ClearJumpedToNode(const std::string& nodeId);

    Handle<StoryPlayer> storyPlayer;
    Handle<JumpManager> jumpManager;
    Handle<VariableEffectHandler> variableEffectHandler;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    Routine DelayedJumpToNode(std::string nodeId, bool applyEffects);
};

}  // namespace Reelplot
