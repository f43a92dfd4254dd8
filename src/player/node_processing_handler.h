#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/chapter_data.h"
#include "story/story_data.h"
#include "story/variable_condition.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Reelplot {

class StoryPlayer;
class VariableEffectHandler;
class DialogHandler;
class ChoiceHandler;
class CardHandler;
class BGMHandler;
class DeathHandler;
class CheckpointHandler;
class JumpHandler;
class RandomTimeHandler;
class ImageNodeHandler;
class ProductShowcaseHandler;
class NodeRoutingHandler;
class VideoPlaybackHandler;
struct FoundChapterDocument;

/// Decides what happens when a node has ended, and is the one door through which a chosen node id is entered.
/// A finished node passes four guards (its clip still playing, a stale or overlapping request, story variables not
/// ready, a dialogue still typing), then dead points, checkpoints and endpoints are handled here and everything
/// else goes to routing. Entering a node dispatches by its kind and tests a video node's conditions a last time.
/// When a node is missing it falls back to the last checkpoint or the start node, or looks for it in another
/// chapter and moves the running story there.
class NodeProcessingHandler : public BaseNodeHandler {
public:
    static constexpr std::string_view ProcessNextPlayingGuardLogPrefix = "【ProcessNext-PlayingGuard】";
    /// Frames that the variables-ready gate waits before it lets a request through once.
    static constexpr int MaxVariableReadyWaitFrames = 240;
    static constexpr int CrossChapterConfigWaitFrames = 36;
    static constexpr int CrossChapterLoadWaitFrames = 90;

    /// The body of the "checkpoint_reached" analytics event.
    struct SerializableEventData {
        std::string node_id;
        std::string chapter_id;
        std::string timestamp;

        template <class Fields>
        void Describe(Fields& f) {
            f("node_id", node_id);
            f("chapter_id", chapter_id);
            f("timestamp", timestamp);
        }
    };

    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<VariableEffectHandler> variableEffect, Handle<DialogHandler> dialog,
                    Handle<ChoiceHandler> choice, Handle<CardHandler> card, Handle<BGMHandler> bgm,
                    Handle<DeathHandler> death, Handle<CheckpointHandler> checkpoint, Handle<JumpHandler> jump,
                    Handle<RandomTimeHandler> randomTime, Handle<ImageNodeHandler> imageNode,
                    Handle<ProductShowcaseHandler> productShowcase, Handle<NodeRoutingHandler> nodeRouting);

    /// A request from the event bus to process a node's end, without forcing.
    void OnProcessNextNodeRequested(NodeRef<VideoNode> node);
    /// `currentNode` has ended (may be null); `forceAdvance` lets the request past a clip that still plays; `source`
    /// labels the caller in the logs.
    void ProcessNextNode(NodeRef<VideoNode> currentNode, bool forceAdvance, const std::string& source);
    /// Enters a node by id; `applyEffects` goes on to the node's playback and to the fallbacks.
    void ProcessNode(const std::string& nodeId, bool applyEffects, const std::string& source);
    void HandleDeadpoint();
    void HandleEndpointNode(NodeRef<VideoNode> node);
    /// Installs the current document's variable definitions when the variable manager holds none.
    void EnsureVariableListInitialized();
    bool IsProcessingNode() const { return isProcessingNode; }
    void SetProcessingNodeState(bool processing) { isProcessingNode = processing; }
    /// The caller's label when it gave none.
    static std::string BuildProcessNodeCallerTrace();
    Routine WaitVariableReadyThenRetry(NodeRef<VideoNode> currentNode, bool forceAdvance, std::string source);

    // Lookup, fallbacks and cross-chapter jumps.

    /// Whether the id names a node of the current document that `ProcessNode` can enter.
    bool ValidateNodeExists(const std::string& nodeId);
    /// Falls back to a checkpoint or the start node; true when a fallback was entered. `context` names the caller.
    bool HandleNodeNotFound(const std::string& nodeId, bool applyEffects, const std::string& context);
    std::string GetLastCheckpointBeforeCurrent();
    /// True when the search for the node's chapter was started and found it, or the id names a node of another
    /// kind of this chapter; false when no search could start or nothing names the node.
    bool TryJumpToNodeCrossChapter(const std::string& nodeId, bool applyEffects);
    Routine JumpToNodeCrossChapterRoutine(ChapterData targetChapter, std::string nodeId, bool applyEffects);
    static std::string ExtractConfigFileNameFromPath(const std::string& path);
    static void PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                const std::string& nodeId);
    static std::string FormatConditionForLog(const VariableCondition* condition);
    static std::string FormatConditionWithCurrentValueForLog(const VariableCondition* condition);

    Handle<StoryPlayer> storyPlayer;
    bool isProcessingNode = false;
    RoutineHandle waitVariableReadyRoutine;
    bool bypassVariableReadyGateOnce = false;
    Handle<VariableEffectHandler> variableEffectHandler;
    Handle<DialogHandler> dialogHandler;
    Handle<ChoiceHandler> choiceHandler;
    Handle<CardHandler> cardHandler;
    Handle<BGMHandler> bgmHandler;
    Handle<DeathHandler> deathHandler;
    Handle<CheckpointHandler> checkpointHandler;
    Handle<JumpHandler> jumpHandler;
    Handle<RandomTimeHandler> randomTimeHandler;
    Handle<ImageNodeHandler> imageNodeHandler;
    Handle<ProductShowcaseHandler> productShowcaseHandler;
    Handle<NodeRoutingHandler> nodeRoutingHandler;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    /// Reads the chapter's document through the configuration's own load, for a few frames at most, and makes it
    /// the running story when it holds the node.
    Routine InstallDocumentLoadedInBackground(ChapterData targetChapter, std::string configFileName,
                                              std::string fallbackPath, std::string nodeId,
                                              std::shared_ptr<FoundChapterDocument> found);
    /// Has the player load the chapter's document itself, and waits until it holds the node or the time is up.
    Routine WaitForPlayerToLoad(std::string path, std::string nodeId);
    /// The player's document when it holds one, else the handler's own.
    std::shared_ptr<StoryData> CurrentDocument() const;

    // The end of a node, in its steps.
    bool PlayingGuardHolds(const NodeRef<VideoNode>& currentNode, bool forceAdvance, const std::string& source);
    bool IsStaleRequest(const NodeRef<VideoNode>& currentNode) const;
    bool VariableGateHolds(const NodeRef<VideoNode>& currentNode, bool forceAdvance, const std::string& source);
    /// Leaves the node pending in the dialog handler while its dialogue box has segments to show.
    bool HoldForDialogue(const NodeRef<VideoNode>& currentNode);
    void ProcessEndedNode(const std::string& nodeId);
    void RecordCheckpointReached(const std::string& nodeId);

    // Entering a node, in its steps.
    void LogProcessNodeStart(const std::string& nodeId, bool applyEffects, const std::string& source);
    void TraceFlow(const std::string& nodeId);
    void DispatchNode(const std::string& nodeId, bool applyEffects, const std::string& source);
    void EnterCardNode(const NodeRef<CardNode>& card);
    void EnterEffectNode(const NodeRef<EffectNode>& effectNode, bool applyEffects);
    void EnterLegacyJump(const std::string& nodeId, bool applyEffects);
    void EnterJumpNode(const NodeRef<JumpNode>& jumpNode, bool applyEffects);
    void EnterOtherNode(const std::string& nodeId, bool applyEffects, const std::string& source);
    bool NamesNodeOfAnyKind(const std::string& nodeId) const;
    void LogMissingNode(const std::string& nodeId) const;

    /// The effect nodes entered in the current chain of effect routes, to cut a cycle.
    std::set<std::string> effectRouteChain;
    /// Set while a fallback is being entered, so that a fallback does not fall back again.
    bool enteringFallback = false;
};

}  // namespace Reelplot
