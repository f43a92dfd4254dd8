#pragma once

#include "online/ai_dialog_decide_result.h"
#include "player/handlers/base_node_handler.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

class StoryPlayer;
class AdIntegrationService;
class TipHandler;
class CommonDialog;
class SimpleTextInputDialog;

/// The choices of the running story: which appear over the clip frame by frame, what a tap on one does, and where
/// the story goes after it. It owns the set of choice ids on screen, which playback and routing read and add to.
class ChoiceHandler : public BaseNodeHandler {
public:
    static constexpr const char* LOG_PREFIX = "[ChoiceHandler] ";
    static constexpr const char* AI_TRACE_PREFIX = "【AI对话排查】";

    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<AdIntegrationService> ads, Handle<TipHandler> tips);

    // Display (called by the story player each frame, and when a choice node is played).
    void UpdateChoiceDisplay();
    void ShowChoiceNode(const NodeRef<ChoiceNode>& node);
    const std::set<std::string>& DisplayedChoiceNodes() const { return displayedChoiceNodes; }
    /// Empties the displayed set, and with it the record of lost probability draws.
    void ClearDisplayedChoiceNodes();

    // Selection.
    void OnChoiceSelected(NodeRef<ChoiceNode> node, std::string targetNodeId);
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// True when the AI dialog path took the choice.
    bool TryHandleAIDialogChoice(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId);
    static ChoiceNode::AIDialogConfig ResolveAIDialogConfig(const ChoiceNode& node);
    /// The service chose: the choice is carried out towards its node, and the reply waits for the next clip.
    void HandleAIDialogDecisionSuccess(const NodeRef<ChoiceNode>& node, const AIDialogDecideResult& result);
    static bool IsErrorLikeAiReply(const std::string& reply);
    static std::string BuildFriendlyAiToast(const std::string& errorText);
    static std::string ResolveAiSpeaker(const ChoiceNode::AIDialogConfig& config, const AIDialogDecideResult* result);
    /// The dead-point, ad-gated and normal paths.
    void HandleChoiceWithAdService(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId);
    /// Hides the dialogue box and resets the dialogue state before a choice is carried out.
    void CleanupUIForChoice();
    void ShowChoiceAdConfirmationDialog(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId,
                                        std::function<void()> onConfirm);
    /// Whether a confirmation, an ad or an AI decision of a tapped choice is still under way; further taps are
    /// ignored meanwhile.
    bool IsChoiceFlowPending() const { return choiceFlowPending; }

    // Routing after a choice.
    void HandleNormalChoice(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId);
    void TriggerLinkedEffects(const NodeRef<BaseNode>& sourceNode, const std::shared_ptr<StoryData>& currentStoryData);

    Handle<StoryPlayer> storyPlayer;
    Handle<AdIntegrationService> adService;
    Handle<TipHandler> tipHandler;
    std::set<std::string> displayedChoiceNodes;
    /// The AI reply waiting for the next video node, and its speaker.
    std::string pendingAiReplyText;
    std::string pendingAiSpeaker = "AI";

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    // Display steps.
    void ShowChoiceAlone(const NodeRef<ChoiceNode>& choice, const std::string& videoNodeId);
    void ShowTimedProbabilityChoice(const NodeRef<ChoiceNode>& choice, const std::string& videoNodeId);
    void RemoveRealtimeChoices(const std::vector<std::string>& ids);

    // Selection steps.
    /// The choice's bounds of variables take effect only once the choice is carried out: an ad that fails, a
    /// confirmation that is cancelled or an AI answer that goes nowhere leaves them as they were.
    void ApplyValueOverrides(const ChoiceNode& node);
    /// The typed line goes to the service, under the thinking notice.
    void SendAIDialogMessage(const NodeRef<ChoiceNode>& node, const std::string& typed);
    void OnAIDialogFailed(const std::string& error);
    /// A dead-point choice makes its node the current one and starts the death; true when it was one.
    bool EnterIfDeadpoint(const ChoiceNode& node);
    void SetChoicesInteractable(bool interactable);
    void EndChoiceFlow() {
        choiceFlowPending = false;
        awaitingConfirmation = false;
        awaitingAiInput = false;
        awaitingAiDecision = false;
    }
    bool AwaitedConfirmationClosed() const;
    /// The AI path's input was closed without an answer, or the service that was to answer is gone.
    bool AwaitedAiDialogAbandoned() const;
    /// The confirmed ad of an ad-gated choice: watched, the choice is carried out; failed, the node plays again.
    void PlayChoiceAdThenContinue(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId);
    void OnChoiceAdWatched(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId);
    void OnChoiceAdFailed();

    // Routing steps.
    std::shared_ptr<StoryData> ActiveStoryData() const;
    bool TryShowCardChildren(const std::vector<std::string>& children, const std::shared_ptr<StoryData>& story);
    bool TryShowSubChoices(const std::vector<std::string>& children, const std::shared_ptr<StoryData>& story);
    NodeRef<VideoNode> DrawEligibleVideoChild(const NodeRef<ChoiceNode>& node, const std::vector<std::string>& children,
                                              const std::shared_ptr<StoryData>& story, bool& anyEligible);
    void RouteChildren(const NodeRef<ChoiceNode>& node, const std::vector<std::string>& children,
                       const std::shared_ptr<StoryData>& story);
    void RouteClickedTarget(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId,
                            const std::shared_ptr<StoryData>& story);
    void EnterVideoNode(const NodeRef<VideoNode>& next, const NodeRef<ChoiceNode>& choice, const std::string& source);
    void EnterOtherNode(const std::string& nodeId, const std::shared_ptr<StoryData>& story, const std::string& source);

    /// Timed probability choices that lost their draw while the current node plays: each is drawn once.
    std::set<std::string> lostProbabilityDraws;
    /// The node whose playing the lost draws belong to.
    std::string probabilityDrawNodeId;
    bool choiceFlowPending = false;
    /// The confirmation a pending flow waits on; a flow whose dialog was closed without an answer is over.
    Handle<CommonDialog> pendingConfirmation;
    bool awaitingConfirmation = false;
    /// The text input of a pending AI choice, and whether its line is with the service.
    Handle<SimpleTextInputDialog> pendingAiInput;
    bool awaitingAiInput = false;
    bool awaitingAiDecision = false;
};

}  // namespace Reelplot
