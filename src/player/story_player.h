#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "foundation/death_ad_type.h"
#include "player/product_showcase.h"
#include "progress/running_story.h"
#include "story/chapter_data.h"
#include "story/story_data.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class VideoPlayer;
class RenderTexture;
class Button;
}  // namespace Engine

class StoryPlayerView;
class SubtitleController;
class CheckpointPanel;
class ChapterSelectController;
class MemoryManager;
class ShopController;
class HackUIManager;
class VideoSpeedController;
class JumpManager;
class AdIntegrationService;
class TaskListView;
class IVideoRenderStrategy;

class DialogHandler;
class ChoiceHandler;
class CardHandler;
class HackHandler;
class BGMHandler;
class AdHandler;
class VariableEffectHandler;
class CurrencyViewVisibilityHandler;
class DeathHandler;
class CheckpointHandler;
class ImageNodeHandler;
class RandomTimeHandler;
class ProductShowcaseHandler;
class PreloadHandler;
class MemoryHandler;
class InputHandler;
class JumpHandler;
class NodeProcessingHandler;
class VideoPlaybackHandler;
class NodeRoutingHandler;
class NodePlaybackHandler;
class TipHandler;
class EndpointHandler;
class PauseHandler;
class TaskHandler;
class AchievementHandler;
class SystemActivationHandler;
class UIPanelOpenHandler;
class ResourceCleanupHandler;
class ShopHandler;
class StoryDataHandler;
class UIInitializationHandler;
class BaseNodeHandler;

/// Runs an entered chapter. It holds no story logic of its own: each time its object is enabled it finds or adds
/// its node handlers on that object and wires them to the story, the in-play screen and each other; it drives three
/// of them each frame, pauses the story when the application goes to the background, and offers the operations
/// through which the rest of the game reaches the running story. Operations that forward to a handler log and
/// return their default when that handler is missing.
///
/// It is the running story of the lower layers once the app connects it as `Port<RunningStory>`; the connection
/// stands while its object is inactive.
class StoryPlayer : public Component, public RunningStory {
public:
    // Scene settings and references.

    Handle<Engine::VideoPlayer> videoPlayer;
    Handle<SubtitleController> subtitleController;

    // Run-time state.

    std::shared_ptr<::Reelplot::StoryData> storyData;
    std::string currentNodeId;
    Handle<Engine::RenderTexture> currentVideoTexture;
    Handle<Engine::RenderTexture> nextVideoTexture;
    bool isInitialized = false;
    bool isProcessingNode = false;
    std::string currentChapterId;

    // Scene references.

    Handle<GameObject> checkpointView;
    /// The checkpoint panel on `checkpointView`; taken from it at start when not set.
    Handle<CheckpointPanel> simpleCheckpointView;
    Handle<ChapterSelectController> chapterSelectController;
    Handle<MemoryManager> memoryManager;
    Handle<ShopController> shopController;
    bool enableDeathForcedAd = true;
    DeathAdType deathAdType = DeathAdType::Rewarded;
    Handle<HackUIManager> hackUIManagerInScene;
    bool isPaused = false;
    /// Chapter id + "_" + node id of every node whose clip started since the set was last cleared; never stored.
    std::set<std::string> markedNodesInSession;
    Handle<StoryPlayerView> view;

    // The handlers on the player's own object, filled while enabling.

    Handle<::Reelplot::DialogHandler> dialogHandler;
    Handle<::Reelplot::ChoiceHandler> choiceHandler;
    Handle<::Reelplot::CardHandler> cardHandler;
    Handle<HackHandler> hackHandler;
    Handle<::Reelplot::BGMHandler> bgmHandler;
    Handle<AdHandler> adHandler;
    Handle<::Reelplot::VariableEffectHandler> variableEffectHandler;
    Handle<CurrencyViewVisibilityHandler> currencyViewVisibilityHandler;
    Handle<DeathHandler> deathHandler;
    Handle<CheckpointHandler> checkpointHandler;
    Handle<ImageNodeHandler> imageNodeHandler;
    Handle<RandomTimeHandler> randomTimeHandler;
    Handle<ProductShowcaseHandler> productShowcaseHandler;
    Handle<PreloadHandler> preloadHandler;
    Handle<MemoryHandler> memoryHandler;
    Handle<InputHandler> inputHandler;
    Handle<JumpHandler> jumpHandler;
    Handle<NodeProcessingHandler> nodeProcessingHandler;
    Handle<::Reelplot::VideoPlaybackHandler> videoPlaybackHandler;
    Handle<NodeRoutingHandler> nodeRoutingHandler;
    Handle<NodePlaybackHandler> nodePlaybackHandler;
    Handle<TipHandler> tipHandler;
    Handle<EndpointHandler> endpointHandler;
    Handle<PauseHandler> pauseHandler;
    Handle<TaskHandler> taskHandler;
    Handle<::Reelplot::AchievementHandler> achievementHandler;
    Handle<::Reelplot::SystemActivationHandler> systemActivationHandler;
    Handle<::Reelplot::UIPanelOpenHandler> uiPanelOpenHandler;
    Handle<::Reelplot::ResourceCleanupHandler> resourceCleanupHandler;
    Handle<ShopHandler> shopHandler;
    Handle<StoryDataHandler> storyDataHandler;
    Handle<UIInitializationHandler> uiInitializationHandler;

    std::shared_ptr<IVideoRenderStrategy> renderStrategy;
    Handle<::Reelplot::VideoSpeedController> videoSpeedController;
    Handle<JumpManager> jumpManager;
    Handle<AdIntegrationService> adService;
    /// The product showcase that the showcase handler starts and stops; set by the scene.
    Handle<ProductShowcase> productShowcaseController;
    Handle<TaskListView> taskListView;

    /// Raised whenever a node starts to play, to its listeners of that moment; the sign-in panel listens.
    Event<> isPalyingNode;
    /// Raised whenever a node starts to play, to its listeners of that moment; the rewarded-ad button listens.
    Event<> AdButtonEvent;
    Event<ChapterData> OnChapterComplete;

    /// Compared with the time since start-up by the health check's processing time-out.
    float lastStateCheckTime = 0;

    // Lifetime.

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDisable() override;
    void OnDestroy() override;

    // Accessors.

    bool IsProcessingNode() const { return isProcessingNode; }
    void SetProcessingNodeState(bool processing) { isProcessingNode = processing; }
    void ResetProcessingNodeState() { isProcessingNode = false; }
    const std::shared_ptr<::Reelplot::StoryData>& StoryData() const { return storyData; }
    void SetStoryData(std::shared_ptr<::Reelplot::StoryData> data) { storyData = std::move(data); }
    std::string CurrentNodeId() override { return currentNodeId; }
    const std::string& GetCurrentNodeId() const { return currentNodeId; }
    void SetCurrentNodeIdForHandler(const std::string& nodeId) { currentNodeId = nodeId; }
    bool IsPaused() const { return isPaused; }
    void SetPaused(bool paused) { isPaused = paused; }
    const std::string& GetCurrentChapterId() const { return currentChapterId; }
    void SetCurrentChapterId(const std::string& chapterId) { currentChapterId = chapterId; }
    bool IsInitialized() const { return isInitialized; }
    Handle<::Reelplot::VideoSpeedController> VideoSpeedController() const { return videoSpeedController; }
    Handle<::Reelplot::DialogHandler> DialogHandler() const { return dialogHandler; }
    Handle<::Reelplot::VideoPlaybackHandler> VideoPlaybackHandler() const { return videoPlaybackHandler; }
    Handle<::Reelplot::AchievementHandler> AchievementHandler() const { return achievementHandler; }
    Handle<::Reelplot::SystemActivationHandler> SystemActivationHandler() const { return systemActivationHandler; }
    Handle<::Reelplot::UIPanelOpenHandler> UIPanelOpenHandler() const { return uiPanelOpenHandler; }
    Handle<::Reelplot::ResourceCleanupHandler> ResourceCleanupHandler() const { return resourceCleanupHandler; }
    Handle<::Reelplot::VariableEffectHandler> VariableEffectHandler() const { return variableEffectHandler; }
    Handle<::Reelplot::BGMHandler> BGMHandler() const { return bgmHandler; }
    Handle<::Reelplot::ChoiceHandler> ChoiceHandler() const { return choiceHandler; }
    Handle<::Reelplot::CardHandler> CardHandler() const { return cardHandler; }

    // Wiring.

    void EnsureNodePlaybackHandlerInitialized();
    /// Only the re-wiring for a document that arrived after enabling uses it.
    void EnsureNodeProcessingHandlerInitialized();
    /// Re-wires the handlers with a document that arrived after the component was enabled.
    void ReinitializeAllHandlersForWebGL(std::shared_ptr<::Reelplot::StoryData> loadedStoryData);

    /// The handlers the player holds, wherever they sit; absent ones are left out.
    std::vector<BaseNodeHandler*> WiredHandlers() const;

    // Operations that forward to a handler.

    void PlayNode(const std::string& nodeId, bool applyEffects) override;
    void ProcessNode(const std::string& nodeId, bool applyEffects, const std::string& source);
    void ProcessNextNode(NodeRef<VideoNode> currentNode, bool forceAdvance, const std::string& source);
    void JumpToNode(const std::string& nodeId, bool applyEffects, bool isReset) override;
    void PauseStory() override;
    void ResumeStory() override;
    void TriggerVideoFinished();
    void HandleDeadpoint();
    void PlayNextNode(const std::string& nextNodeId, const std::string& lastCardNode);
    /// Without an endpoint handler the chapter selection is shown directly.
    void HandleEndpointNode(NodeRef<VideoNode> node);
    void ShowTaskNode(NodeRef<TaskNode> node);
    void ClearTaskUI();
    void HandleTipButtonClicked(NodeRef<TipNode> tipNode);
    bool PlayMemory(const std::string& memoryId);
    void StopMemory() override;
    void ClearCurrentStory();
    void ForceCleanupAllResources();
    void HandleNonEndpointNode(NodeRef<VideoNode> node);
    std::set<std::string> GetNextNodesRecursively(const std::string& nodeId, int maxDepth, int currentDepth,
                                                  std::set<std::string> visitedNodes);
    void HandleAdCard(NodeRef<CardNode> cardNode, const std::string& targetNodeId);
    void OpenShop();
    void CloseAllDialogs();

    // Operations with logic of their own.

    /// Clears the running story and installs the document at `storyPath` (or given inline); the document is in
    /// `storyData` when this returns.
    void LoadStoryData(const std::string& storyPath, bool dontAutoPlay) override;
    /// True the first time a chapter's node is marked.
    bool MarkNodeAsVisitedInSession(const std::string& chapterId, const std::string& nodeId);
    bool IsNodeMarkedInSession(const std::string& chapterId, const std::string& nodeId) override;
    void ClearMarkedNodesInSession();
    /// The node to fall back to: the start node when the current node is a checkpoint, else the last saved
    /// checkpoint of this document, else its first checkpoint; empty when the document has none.
    std::string GetLastCheckpointBeforeCurrent();
    bool ValidateNodeExists(const std::string& nodeId);
    /// Processes the fallback of `GetLastCheckpointBeforeCurrent`, else the start node; false when there is neither.
    bool HandleNodeNotFound(const std::string& nodeId, bool applyEffects, const std::string& context);
    std::string GetNextNodeId(const std::string& nodeId);
    void PlayVideoNode(NodeRef<VideoNode> node);
    void ForceStopCurrentVideoPlayer(const std::string& reason, bool forceStop);
    /// Stops the clip and clears playback, screen and dialogue state, the player's routines and its textures.
    void ClearVideoState();
    void ClearRenderTextures();
    void ClearStoryDataReferences();
    void ClearChapterCompleteEvent();
    void TriggerChapterComplete(const ChapterData& chapterData);
    void ContinueVideoWithoutReplay();
    void CleanupUIForNewNode(bool preserveDisplay);
    bool IsPointerOverUIButton();
    static std::string TruncateForLog(const std::string& value, int maxLength);
    Routine DelayedTextureRelease(Handle<Engine::RenderTexture> texture);
    Routine DelayedPlayMemory(std::string memoryId);
    Routine DelayedShowMemoryUI();

    // Test operations, for buttons of a test scene.

    void TestAdIntegration();
    void TestAdServiceAPI();
    Routine SimulateAdDelay(std::function<void()> onComplete);
    Routine FlashButtonRed(Handle<Engine::Button> button);

    // The running story as the lower layers see it.

    std::shared_ptr<::Reelplot::StoryData> StoryDocument() override { return storyData; }
    std::string ChapterId() override { return currentChapterId; }
    void SetChapterId(const std::string& chapterId) override { currentChapterId = chapterId; }
    void ClearSkipVisitedNodes() override;
    bool IsShown() override;
    void Show() override;
    void ShowVideoSurface() override;
    void HideVideoSurface() override;
    bool IsStoryPaused() override { return isPaused; }
    Event<>& NodeStartedPlaying() override { return isPalyingNode; }
    /// Raised by node processing when a node has ended, before it routes on.
    Event<std::string>& NodeEnded() override { return nodeEnded; }

private:
    /// Get-or-add: the field when set, else the component on the own object, else a new one.
    template <class Handler>
    Handle<Handler> Ensure(Handle<Handler>& field);
    /// Whether the add had to create it.
    template <class Handler>
    bool EnsureAdded(Handle<Handler>& field);
    /// Get-or-add, and once the story and the view are there, `initialize` and the node the player holds; whether
    /// the handler was initialised.
    template <class Handler, class Initialize>
    bool Wire(Handle<Handler>& field, Initialize initialize);

    // Enabling, in its steps.
    void LoadInitialStory();
    void WireHandlers();
    void WireNodeSideHandlers();
    void WireControlHandlers();
    void WireFlowHandlers();
    void WireAfterHandlers();
    void StartSavedNode();
    Handle<HackUIManager> ResolveHackUIManager();
    void InitializeVideoPlaybackHandler();
    void WireTipHandler();
    void LogProductShowcaseNotInitialized() const;
    void InitializeResourceCleanupHandler();
    void EnsureJumpManager();
    // ---- Story ads ----
    /// Finds the ad service on this object or adds it, before the handlers that play ads are wired.
    void EnsureAdService();
    void InitializeUI();
    void ResetVideoPlayerState();

    // The running story's delayed work.
    Routine DelayedPlayNode(std::string nodeId, int entryCount);
    Routine DelayedAudioCheck();
    Routine DelayedResumeAfterFocus();
    Routine DelayedResumeAfterPause();
    void ResumeAfterApplicationReturn(const char* warning, const char* context);
    void CheckGameStateHealth();
    void PauseForApplication();

    void ClearVideoStateInternal();
    void ApplySpeedForNode(const std::string& nodeId);
    void ShowChapterSelectWithoutEndpointHandler();
    void PlayVideoNodeWithoutPlaybackHandler(const NodeRef<VideoNode>& node);

    Event<std::string> nodeEnded;
    /// Counts chapter entries and story loads, so that a delayed start of a saved node knows it was overtaken.
    int chapterEntryCount = 0;
    /// Whether the story is paused because the application lost focus or went to the background, and which pause
    /// that was: a story paused by a panel before stays paused when the application returns.
    bool pausedByApplication = false;
};

template <class Handler>
Handle<Handler> StoryPlayer::Ensure(Handle<Handler>& field) {
    EnsureAdded(field);
    return field;
}

template <class Handler>
bool StoryPlayer::EnsureAdded(Handle<Handler>& field) {
    if (field)
        return false;
    if (Handler* found = Object().GetComponent<Handler>()) {
        field = found;
        return false;
    }
    field = &Object().AddComponent<Handler>();
    return true;
}

template <class Handler, class Initialize>
bool StoryPlayer::Wire(Handle<Handler>& field, Initialize initialize) {
    Ensure(field);
    if (!field || !storyData || !view)
        return false;
    initialize(*field);
    field->SetCurrentNodeId(currentNodeId);
    return true;
}

}  // namespace Reelplot
