#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/bgm_node.h"
#include "story/story_data.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

class StoryPlayer;

/// Runs background-music nodes (play, pause, resume, stop) on the music manager and remembers which music node
/// started the music that plays. The music outlives chapter changes: only a music node, a clean-up or a stop
/// decides otherwise.
class BGMHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef, Handle<StoryPlayer> playerRef);

    void PlayBGMNode(NodeRef<BGMNode> node);

    const std::optional<std::string>& CurrentBGMNodeId() const { return currentBGMNodeId; }
    void SetCurrentBGMNodeId(std::optional<std::string> id) { currentBGMNodeId = std::move(id); }
    void ClearCurrentBGMNodeId() { currentBGMNodeId.reset(); }
    /// The story's first music node with the current id; null without an id, a document or such a node.
    NodeRef<BGMNode> GetCurrentBGMNode() const;
    static bool IsStopAudioClipPath(std::string_view path);

    Handle<StoryPlayer> storyPlayer;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    void ApplyMaxOverrides(const BGMNode& node);

    /// The music node whose music was started last; none once the music was stopped.
    std::optional<std::string> currentBGMNodeId;
};

}  // namespace Reelplot
