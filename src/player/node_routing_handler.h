#pragma once

#include "engine/base/handle.h"
#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/chapter_data.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class StoryPlayer;
class ChoiceHandler;
class CardHandler;
class HackHandler;
class BGMHandler;
class JumpHandler;
class JumpManager;
class VariableManager;
class ChapterManager;
struct RoutingOptions;
struct FoundChapterDocument;
struct VariableCondition;

/// Decides what follows a video node that has ended and is neither a dead point nor an endpoint: it triggers the
/// linked effect nodes, starts a successor music node, then plays a successor video whose conditions hold (one of
/// several drawn by weight), a task, jump or hack successor or a default video; failing those it puts the due
/// choices, the cards or single buttons on screen. It also carries jumps into another chapter's jump point.
class NodeRoutingHandler : public BaseNodeHandler {
public:
    static constexpr std::string_view CrossChapterLogTag = "[CrossChapter]";

    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef, Handle<StoryPlayer> playerRef,
                    Handle<ChoiceHandler> choiceHdlr, Handle<CardHandler> cardHdlr, Handle<HackHandler> hackHdlr,
                    Handle<BGMHandler> bgmHdlr, Handle<JumpHandler> jumpHdlr, Handle<JumpManager> jumpMgr);

    /// Routes on from an ended video node. Exceptions pass to the caller.
    void HandleNonEndpointNode(NodeRef<VideoNode> node);
    /// Applies and plays the effect nodes among the source's successors, once per visit of the source.
    void TriggerLinkedEffects(const BaseNode* sourceNode, const std::shared_ptr<StoryData>& currentStoryData);
    void ShowTaskNode(NodeRef<TaskNode> node);
    /// The ids reachable from a video node in one to `maxDepth - currentDepth` steps along video successors.
    std::set<std::string> GetNextNodesRecursively(const std::string& nodeId, int maxDepth, int currentDepth,
                                                  std::set<std::string>* visitedNodes);

    static std::string BuildVideoNodeConditionTrace(const VideoNode* node, VariableManager* vm);
    static std::string FormatConditionWithCurrentValueForLog(const VariableCondition* c, VariableManager* vm);

    // Jumps into another chapter.

    /// True when a jump, or a wait for the target chapter, was started.
    bool TryJumpToJumpPointCrossChapter(const std::string& jumpPointId, bool applyEffects,
                                        const std::string& targetChapterId);
    bool TryJumpToJumpPointWithTargetChapter(const std::string& jumpPointId, const std::string& targetChapterId,
                                             bool applyEffects);
    /// Looks for the jump point in the document at the conventional path of the chapter.
    bool TryCrossChapterByConventionPath(const std::string& targetChapterId, const std::string& jumpPointId,
                                         bool applyEffects);
    void TriggerConfigLoadForTargetChapter(const std::string& targetChapterId);
    /// Waits up to 2.5 s for the target chapter's jump point to become known.
    Routine DelayedCrossChapterRetry(std::string targetChapterId, std::string jumpPointId, bool applyEffects);
    /// Makes the chapter current, installs its document and processes the node.
    Routine JumpToJumpPointCrossChapterRoutine(ChapterData targetChapter, std::string nodeId, bool applyEffects);
    static std::optional<std::string> ExtractConfigFileNameFromPath(const std::string& path);
    /// Preloads the clip of the node and of its first playable successor in another chapter's document.
    static void PreloadCrossChapterTargetAndFirstVideoSuccessor(const std::shared_ptr<StoryData>& data,
                                                                const std::string& nodeId);

    bool IsCrossChapterJumpInProgress() const { return _isCrossChapterJumpInProgress; }

    Handle<StoryPlayer> storyPlayer;
    Handle<ChoiceHandler> choiceHandler;
    /// Held only.
    Handle<CardHandler> cardHandler;
    Handle<HackHandler> hackHandler;
    Handle<BGMHandler> bgmHandler;
    Handle<JumpHandler> jumpHandler;
    Handle<JumpManager> jumpManager;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    using Successors = std::vector<std::string>;

    /// Reads the chapter's document through the configuration's own load, for a few frames at most.
    Routine LoadJumpDocumentInBackground(std::string name, std::string fallbackPath, std::string nodeId,
                                         std::shared_ptr<FoundChapterDocument> found);
    /// Has the player load the chapter's document itself, and waits until it holds the node or the time is up.
    Routine WaitForPlayerToLoad(std::string jsonFilePath, std::string nodeId);
    /// The story routing reads: the player's document when it holds one, else the handler's own.
    std::shared_ptr<StoryData> CurrentStory() const;
    /// Plays a chosen video, through the checkpoint request when it is a checkpoint.
    void PlayChosenVideo(const NodeRef<VideoNode>& chosen, const NodeRef<VideoNode>& source);
    void ProcessThroughPlayer(const std::string& nodeId);
    NodeRef<VideoNode> DrawSuccessorVideo(const std::vector<NodeRef<VideoNode>>& eligible, const VideoNode& source,
                                          bool withLog);

    Successors FilterSuccessors(const VideoNode& node, const StoryData& story) const;
    void PlaySuccessorMusic(const Successors& successors, const std::shared_ptr<StoryData>& story);
    bool HasInteractiveSuccessor(const Successors& successors, const std::shared_ptr<StoryData>& story) const;
    /// Steps of the main road; each returns true when it handed the story on.
    bool RouteToSuccessorVideo(const NodeRef<VideoNode>& node, const Successors& successors,
                               const std::shared_ptr<StoryData>& story, Successors& nonVideo);
    bool RouteToNonVideoSuccessor(const Successors& nonVideo, const std::shared_ptr<StoryData>& story);
    bool RouteToSameChapterJump(const std::string& nextId, const JumpNode& jump,
                                const std::shared_ptr<StoryData>& story);
    bool RouteToDefaultFallback(const NodeRef<VideoNode>& node, const Successors& successors,
                                const std::shared_ptr<StoryData>& story);

    /// The options stage: successor videos again, hacks, due choices, cards, then single buttons.
    void RunOptionsStage(const NodeRef<VideoNode>& node, const Successors& successors,
                         const std::shared_ptr<StoryData>& story);
    RoutingOptions GatherOptions(const Successors& successors, const std::shared_ptr<StoryData>& story,
                                 VariableManager* vm);
    bool PlayEligibleSuccessorVideo(const NodeRef<VideoNode>& node, const std::vector<NodeRef<VideoNode>>& videos,
                                    VariableManager* vm);
    void ShowDueChoices(const std::string& currentNodeId, const std::vector<NodeRef<ChoiceNode>>& choicesToShow);
    void RunButtonWalk(const NodeRef<VideoNode>& node, const Successors& successors,
                       const std::shared_ptr<StoryData>& story);
    bool FollowLegacyJumpButton(const std::string& id, const std::shared_ptr<StoryData>& story);
    bool FollowJumpNodeButton(const std::string& id, const JumpNode& jump, const std::shared_ptr<StoryData>& story);

    // Cross-chapter steps.
    bool JumpToKnownJumpPoint(ChapterManager& chapters, const std::string& jumpPointId,
                              const std::string& targetChapterId, bool applyEffects);
    bool StartJumpRoutine(ChapterData chapter, std::string nodeId, bool applyEffects);

    /// Any video node that plays starts a new visit, after which an ended node's linked effects apply again.
    void EndLinkedEffectsVisit(NodeRef<VideoNode> played);

    bool _isCrossChapterJumpInProgress = false;
    /// The node whose linked effects were applied in its current visit; a visit ends when any video node plays.
    std::optional<std::string> linkedEffectsVisitNodeId;
};

}  // namespace Reelplot
