#pragma once

#include "engine/scene/event.h"
#include "player/handlers/base_node_handler.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/hack_node.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <set>
#include <string>
#include <vector>

namespace Reelplot {

class HackUIManager;
class StoryPlayer;

/// Gives hack nodes their course: the lock-cracking game opens with the node's settings, a win applies the node's
/// effects and plays its first successor, a loss plays its second. An early game, opened while the clip before it
/// plays, closes without a result once the story leaves that clip's node.
class HackHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef, Handle<StoryPlayer> playerRef,
                    Handle<HackUIManager> hackUIManagerRef);

    /// Ids of the early hack nodes whose game was opened; it only grows.
    const std::set<std::string>& DisplayedHackNodes() const { return displayedHackNodes; }

    void RunHackNode(NodeRef<HackNode> node);
    /// Only the first node of the list is considered.
    void RunEarlyHackNodes(const std::vector<NodeRef<HackNode>>& nodes);
    /// The clip of `videoNode` has ended: an early game still open for one of its hack successors closes silently.
    void TryCloseHackIfOpenForVideoNode(NodeRef<VideoNode> videoNode);

    Handle<StoryPlayer> storyPlayer;
    Handle<HackUIManager> hackUIManager;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    // The story leaving the node of an early game closes the game without a result: another node starting, the
    // node ending (an end point or a dead point among them), a choice or card taken, a death.
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    void OnStoryNodeEnded(std::string nodeId);
    void OnStoryLeftNode(std::string nodeId);
    void OnChoiceSelected(NodeRef<ChoiceNode> choice, std::string targetNodeId);
    void OnCardSelected(NodeRef<CardNode> card, std::string nextNodeId);
    void CloseEarlyGameSilently(const std::string& reason);

    void AttachResultListeners(const NodeRef<HackNode>& node, const std::string& successNodeId,
                               const std::string& failNodeId);
    void DetachResultListeners();
    void OnHackWon(const NodeRef<HackNode>& node, const std::string& successNodeId);
    void OnHackLost(const std::string& failNodeId);
    /// The story player's document, which follows chapter changes; the wired one without a player.
    std::shared_ptr<StoryData> CurrentStory() const;

    std::set<std::string> displayedHackNodes;
    /// The run whose result listeners are attached, and the video node an early game belongs to.
    ListenerId successListener = 0;
    ListenerId failListener = 0;
    std::string earlyHackNodeId;
    std::string earlyHackVideoNodeId;
    /// The early node whose game is being started.
    std::string pendingEarlyHackNodeId;
};

}  // namespace Reelplot
