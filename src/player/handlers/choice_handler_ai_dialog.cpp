// An AI choice: the player types a line to the story's character, the AI dialog service chooses where the story
// goes, and the character's reply shows over the next clip.

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "online/ai_dialog_service.h"
#include "player/handlers/choice_handler.h"
#include "player/story_player.h"
#include "player/view/simple_text_input_dialog.h"
#include "player/view/story_player_view.h"

#include <utility>

namespace Reelplot {

namespace {

constexpr const char* thinkingNotice = "NPC思考中...";
// Shared by an error-like reply and a rejected request, so both look the same to the player.
constexpr const char* notUnderstoodToast = "NPC无法理解，请换个方式表达吧~";

}  // namespace

ChoiceNode::AIDialogConfig ChoiceHandler::ResolveAIDialogConfig(const ChoiceNode& node) {
    return AIDialogService::ResolveConfig(node);
}

// Every false return leaves the choices tappable and no flow pending, so the caller can carry on
// with the ordinary path.
bool ChoiceHandler::TryHandleAIDialogChoice(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId) {
    static_cast<void>(targetNodeId);  // The service chooses the target.
    if (!node)
        return false;
    const ChoiceNode::AIDialogConfig config = ResolveAIDialogConfig(*node);
    // Both are needed: an enabled config without a character id is treated as an ordinary choice.
    if (!config.enabled || config.characterId.empty())
        return false;
    if (!AIDialogService::Instance()) {
        LogManager::LogWarning("[ChoiceHandler] AIDialogService 未找到，回退普通逻辑", LogTag::StoryPlayer);
        return false;
    }
    // Disabled before the input is created, so the failure branch below has to enable them again.
    SetChoicesInteractable(false);
    auto onConfirm = WhileAlive(this, [this, node](std::string typed) { SendAIDialogMessage(node, typed); });
    auto onCancel = WhileAlive(this, [this] {
        if (StoryPlayerView* screen = view.Get())
            screen->HideAIThinkingPopup();
        EndChoiceFlow();
        SetChoicesInteractable(true);
    });
    // Without a view the dialog is opened directly, with the same callbacks. Only one branch of
    // the conditional runs, so each callback is moved once.
    const Handle<SimpleTextInputDialog> input =
        view ? view->ShowAIInputDialog("", "", "", std::move(onConfirm), std::move(onCancel), config.characterId)
             : Handle<SimpleTextInputDialog>(SimpleTextInputDialog::Show(
                   "", "", "", std::move(onConfirm), std::move(onCancel), {}, nullptr, config.characterId));
    if (!input) {
        LogManager::LogWarning("[ChoiceHandler] 无法创建输入弹窗，回退普通逻辑", LogTag::StoryPlayer);
        SetChoicesInteractable(true);
        return false;
    }
    // Ad-marked buttons stay tappable while the player types and the service thinks: a second flow would route
    // twice.
    choiceFlowPending = true;
    // The handle lets AwaitedAiDialogAbandoned notice an input that went away without calling
    // either callback.
    pendingAiInput = input;
    awaitingAiInput = true;
    return true;
}

bool ChoiceHandler::AwaitedAiDialogAbandoned() const {
    if (awaitingAiInput) {
        const SimpleTextInputDialog* input = pendingAiInput.Get();
        // A destroyed input, a closed one and one hidden with its parent all count as abandoned.
        return !input || input->closed || !input->Object().ActiveInHierarchy();
    }
    return awaitingAiDecision && !AIDialogService::Instance();
}

void ChoiceHandler::SendAIDialogMessage(const NodeRef<ChoiceNode>& node, const std::string& typed) {
    std::string message = Trim(typed);
    // A blank line falls back to the choice's text, then to a fixed word: typing two spaces on the
    // choice "Open the door" sends "Open the door".
    if (message.empty())
        message = node->choiceText.empty() ? std::string("继续") : node->choiceText;
    const std::string currentNodeId = storyPlayer ? storyPlayer->currentNodeId : std::string();
    // Joins the current node and the choice: node n5 with choice c2 gives "n5:c2", and with no
    // current node "unknown:c2".
    const std::string sessionId = (currentNodeId.empty() ? std::string("unknown") : currentNodeId) + ":" + node->nodeId;
    // The wait moves from the input to the service. If awaitingAiInput stayed set, the input
    // closing after its answer would read as an abandoned flow.
    awaitingAiInput = false;
    awaitingAiDecision = true;
    if (StoryPlayerView* screen = view.Get())
        screen->ShowAIThinkingPopup(thinkingNotice);
    AIDialogService* service = AIDialogService::Instance();
    if (!service) {
        // The empty error text yields the general "try later" toast.
        OnAIDialogFailed({});  // Gone while the player typed.
        return;
    }
    service->Decide(node, sessionId, message,
                    WhileAlive(this,
                               [this, node](const AIDialogDecideResult& result) {
                                   if (StoryPlayerView* screen = view.Get())
                                       screen->HideAIThinkingPopup();
                                   HandleAIDialogDecisionSuccess(node, result);
                               }),
                    WhileAlive(this, [this](const std::string& error) { OnAIDialogFailed(error); }));
}

// Common exit for a failed request and a missing service. It ends the flow and enables the
// choices, so the player can try again.
void ChoiceHandler::OnAIDialogFailed(const std::string& error) {
    StoryPlayerView* screen = view.Get();
    if (screen)
        screen->HideAIThinkingPopup();
    LogManager::Warning(LogTag::StoryPlayer, "{}AI对话失败: {}", LOG_PREFIX, error);
    if (screen)
        screen->ShowToast(BuildFriendlyAiToast(error));
    EndChoiceFlow();
    SetChoicesInteractable(true);
}

void ChoiceHandler::HandleAIDialogDecisionSuccess(const NodeRef<ChoiceNode>& node, const AIDialogDecideResult& result) {
    // Ended before any early return, so no exit below can leave the flow pending and taps ignored.
    EndChoiceFlow();
    if (!storyPlayer)
        return;
    CleanupUIForChoice();
    const std::string& reply = result.replyText;
    // A successful call can still carry an error as its text. This is tested before the target is
    // read, so such a reply never moves the story, even if it names a node.
    if (IsErrorLikeAiReply(reply)) {
        LogManager::Warning(LogTag::StoryPlayer, "{}AI回复疑似错误信息，不跳转: {}", LOG_PREFIX, reply);
        if (StoryPlayerView* screen = view.Get())
            screen->ShowToast(notUnderstoodToast);
        SetChoicesInteractable(true);
        return;
    }
    const ChoiceNode::AIDialogConfig config = ResolveAIDialogConfig(*node);
    pendingAiSpeaker = ResolveAiSpeaker(config, &result);
    // The service's node wins, and the configured fallback is used only when the service names
    // none.
    const std::string target = !result.decision.nextNodeId.empty() ? result.decision.nextNodeId : config.fallbackNodeId;
    if (target.empty()) {
        LogManager::LogWarning("[ChoiceHandler] AI未返回可用 next_node_id，且配置中无 fallbackNodeId，取消跳转",
                               LogTag::StoryPlayer);
        if (StoryPlayerView* screen = view.Get())
            screen->ShowToast("AI未返回可跳转节点，请检查意图映射或 fallbackNodeId 配置");
        SetChoicesInteractable(true);
        return;
    }
    // Stored before HandleNormalChoice, because the next clip may start inside that call and
    // OnVideoNodePlayed picks the reply up there.
    if (!reply.empty())
        pendingAiReplyText = reply;
    // Only now is the choice carried out: an answer that goes nowhere leaves the player on it, its bounds unset.
    ApplyValueOverrides(*node);
    HandleNormalChoice(node, target);
}

// A blank reply is not an error: the story may still move on, just without a line to show. The two
// prefixes count only at the start, the other phrases anywhere: "Error: timeout" matches, "No
// error: go on" does not.
bool ChoiceHandler::IsErrorLikeAiReply(const std::string& reply) {
    if (IsEmptyOrWhiteSpace(reply))
        return false;
    const std::string lowered = ToLower(Trim(reply));
    return lowered.starts_with("错误：") || lowered.starts_with("error:") ||
           ContainsAny(lowered, {"glm http 400", "ai请求失败", "输入不合理", "输入可能不合理"});
}

std::string ChoiceHandler::BuildFriendlyAiToast(const std::string& errorText) {
    // Lowercased so that the phrases match in any case: "HTTP 400" asks the player to rephrase,
    // while "Timeout" or an empty text gets the general toast.
    const std::string lowered = IsEmptyOrWhiteSpace(errorText) ? std::string() : ToLower(errorText);
    if (ContainsAny(lowered, {"glm http 400", "http 400", "输入不合理", "输入可能不合理", "safety", "policy",
                              "content_filter", "sensitive", "违规", "敏感"}))
        return notUnderstoodToast;
    return "AI暂时开小差了，请稍后再试~";
}

// Keeps a name only if it says more than the generic ones. With the character id npc_01, the name
// " NPC_01 " is just the id and becomes "AI", while " Lin " is shown as "Lin".
std::string ChoiceHandler::ResolveAiSpeaker(const ChoiceNode::AIDialogConfig& config,
                                            const AIDialogDecideResult* result) {
    if (!result || IsEmptyOrWhiteSpace(result->characterName))
        return "AI";
    const std::string name = Trim(result->characterName);
    if (EqualsIgnoreCase(name, "AI角色") || EqualsIgnoreCase(name, "AI"))
        return "AI";
    if (!IsEmptyOrWhiteSpace(config.characterId) && EqualsIgnoreCase(name, Trim(config.characterId)))
        return "AI";
    return name;
}

void ChoiceHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    static_cast<void>(node);
    // Each playing of a video node gives its timed probability choices a fresh draw.
    lostProbabilityDraws.clear();
    if (pendingAiReplyText.empty())
        return;
    StoryPlayerView* screen = view.Get();
    // Without a view the reply stays pending for a later clip.
    if (!screen)
        return;
    // Emptied before it is shown, so one reply appears over one clip only.
    const std::string reply = std::exchange(pendingAiReplyText, {});
    screen->ShowDialogPopup(reply, "", {}, {}, {}, pendingAiSpeaker);
}

}  // namespace Reelplot
