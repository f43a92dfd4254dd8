#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/choice_node.h"
#include "story/story_data.h"
#include "story/tip_node.h"
#include "story/video_node.h"

#include <functional>
#include <string>
#include <vector>

namespace Reelplot {

class StoryPlayer;
class AdIntegrationService;

/// Decides whether the in-play screen offers a tip for the node that starts, wires the tip button to that tip and
/// runs a tap on it: the tip's text, after a rewarded ad when the tip asks for one.
class TipHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<AdIntegrationService> ads);

    /// The tap goes through the story player, and does nothing without one.
    void UpdateTipButtonForChoiceNode(NodeRef<ChoiceNode> node, Handle<StoryPlayer> storyPlayer);
    void UpdateTipButtonForNode(NodeRef<VideoNode> node, Handle<StoryPlayer> storyPlayer);
    /// Every video node that starts offers its own tip, or none: a tip wired for an earlier node must not stay on
    /// offer through later nodes and chapters.
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// Takes the button and its badge away: a node without a tip started, or the story was cleared.
    void HideTipButton();
    void HandleTipButtonClicked(NodeRef<TipNode> tipNode);
    void ShowTipDialog(const std::string& text);

    /// The first tip among the successors, in their order.
    static NodeRef<TipNode> FindTip(const std::shared_ptr<StoryData>& story, const std::vector<std::string>& nextIds);

    Handle<AdIntegrationService> adService;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void WireTipButton(const std::vector<std::string>* nextIds, std::function<void(NodeRef<TipNode>)> onTap);
    void SetButtonInteractable(bool interactable);
    /// The story player's document when it holds one, else the handler's own.
    std::shared_ptr<StoryData> Document() const;
};

}  // namespace Reelplot
