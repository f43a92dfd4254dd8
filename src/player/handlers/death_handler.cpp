/*
 * Takes a death from the player's current node to the point where the story resumes.
 * HandleDeadpoint checks the node, records the death and then runs ProcessDeathJumpLogic, directly
 * or as the callback of an ad. That picks a target by the death page setting, and a successful
 * jump ends in ShowDeathPageUIAfterNextNode. isHandlingDeadpoint spans the whole path, the ad
 * included, so a second trigger is refused until the jump logic has returned. Story and node are
 * read from the player again at each stage instead of being carried across the ad.
 */
#include "player/handlers/death_handler.h"

#include "ads/ad_integration_service.h"
#include "engine/json/json_record.h"
#include "engine/platform/random.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/analytics_timestamp.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/node_processing_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"

#include <exception>
#include <utility>
#include <vector>

namespace Reelplot {

namespace {

constexpr const char* JumpSource = "ProcessDeathJumpLogic";
/// Game seconds between showing the chapter selection and switching the story player off.
constexpr float HomeDeactivateDelaySeconds = 0.1f;

std::string CurrentChapterIdOrEmpty() {
    ChapterManager* chapters = ChapterManager::Instance();
    return chapters ? chapters->CurrentChapterId().value_or("") : "";
}

// Both parameters are taken by value because the coroutine outlives the call. The player is looked
// up again after the wait, since it may be gone by then.
Routine DeactivateAfter(Handle<StoryPlayer> player, float seconds) {
    co_await WaitSeconds(seconds);
    if (StoryPlayer* target = player.Get())
        target->Object().SetActive(false);
}

}  // namespace

void DeathHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                              Handle<StoryPlayer> player, Handle<AdIntegrationService> ads, bool enableDeathAd,
                              DeathAdType adType) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    adService = std::move(ads);
    enableDeathForcedAd = enableDeathAd;
    deathAdType = adType;
}

void DeathHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnDeadpointTriggered().Add(this, &DeathHandler::OnDeadpointTriggered);
}

void DeathHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnDeadpointTriggered().Remove(this, &DeathHandler::OnDeadpointTriggered);
}

// The event's id is ignored: the dead node is whatever the player currently stands on, so a
// trigger for another node has an effect only if the current one is itself a dead point.
void DeathHandler::OnDeadpointTriggered(std::string /*nodeId*/) {
    HandleDeadpoint();
}

std::shared_ptr<StoryData> DeathHandler::CurrentStory() const {
    // After a jump into another chapter the player holds that chapter's document; the one given at wiring is the
    // chapter the story started in.
    const StoryPlayer* player = storyPlayer.Get();
    return player && player->storyData ? player->storyData : storyData;
}

std::string DeathHandler::DeadNodeId() const {
    const StoryPlayer* player = storyPlayer.Get();
    return player ? player->currentNodeId : currentNodeId;
}

// The id is looked up kind by kind and the first hit is returned as its base. The pointer does not
// own the node; it is good only while the story document lives, so it must not be kept past a
// change of chapter.
BaseNode* DeathHandler::FindDeadNode(const std::string& nodeId) const {
    const std::shared_ptr<StoryData> story = CurrentStory();
    if (!story)
        return nullptr;
    if (BaseNode* node = story->FindNode<VideoNode>(nodeId))
        return node;
    if (BaseNode* node = story->FindNode<ChoiceNode>(nodeId))
        return node;
    if (BaseNode* node = story->FindNode<CardNode>(nodeId))
        return node;
    return story->FindNode<BGMNode>(nodeId);
}

// Only video nodes of the current story count, so an id saved in another chapter gives false
// unless this document has a video node under the same id.
bool DeathHandler::IsCheckpointNode(const std::string& nodeId) const {
    const std::shared_ptr<StoryData> story = CurrentStory();
    const VideoNode* node = story ? story->FindNode<VideoNode>(nodeId) : nullptr;
    return node && node->IsCheckpoint();
}

// Fills a gap only: an id already set stays, and with no chapter manager the field remains empty,
// which later steps have to accept.
void DeathHandler::EnsureChapterId() {
    if (currentChapterId.empty())
        currentChapterId = CurrentChapterIdOrEmpty();
}

void DeathHandler::HandleDeadpoint() {
    if (isHandlingDeadpoint) {
        LogManager::LogWarning("【死亡节点】正在处理死亡节点，忽略重复触发", LogTag::StoryPlayer);
        return;
    }
    const std::string nodeId = DeadNodeId();
    BaseNode* node = FindDeadNode(nodeId);
    if (!node) {
        LogManager::LogError("【死亡节点】未找到当前节点: " + nodeId, LogTag::StoryPlayer);
        return;
    }
    if (!node->isDeadpoint)
        return;
    // Raised only after the checks, so that an early return cannot leave the handler blocked. With
    // an ad it stays up until the callback has run the jump logic.
    isHandlingDeadpoint = true;
    // A checkpoint request coming from this node from now on restores the checkpoint instead of saving it.
    node->isResetToCP = true;
    EnsureChapterId();
    RecordDeath(nodeId);
    if (enableDeathForcedAd) {
        if (AdIntegrationService* ads = adService.Get()) {
            // The service calls back once whatever the ad's outcome, so the death always goes on.
            ads->PlayDeathAd(deathAdType, WhileAlive(this, [this] { ProcessDeathJumpLogic(); }));
            return;
        }
        LogManager::LogError("【死亡节点】广告服务未初始化，直接处理跳转", LogTag::StoryPlayer);
    }
    ProcessDeathJumpLogic();
}

void DeathHandler::RecordDeath(const std::string& nodeId) {
    const NodeProcessingHandler::SerializableEventData payload{
        .node_id = nodeId, .chapter_id = currentChapterId, .timestamp = AnalyticsTimestamp()};
    DataAnalyticsManager::RecordEvent("deadpoint_reached", ToJson(payload).dump());
}

void DeathHandler::StopRateEffects() {
    const StoryPlayer* player = storyPlayer.Get();
    if (!player)
        return;
    // The player's own handle comes first; the component lookup serves a player whose handle is
    // empty, and its result is not stored.
    VariableEffectHandler* effects = player->variableEffectHandler.Get();
    if (!effects)
        effects = player->Object().GetComponent<VariableEffectHandler>();
    if (effects)
        effects->StopVariableRateEffects(JumpSource);
}

// Without a story, a start node or a player nothing happens, and the death page is not shown
// either. The checkpoint manager learns the new position before the node is processed.
void DeathHandler::RestartAtStartNode(const std::string& chapterId) {
    const std::shared_ptr<StoryData> story = CurrentStory();
    StoryPlayer* player = storyPlayer.Get();
    if (!story || story->startNodeId.empty() || !player)
        return;
    const std::string startNodeId = story->startNodeId;
    if (CheckpointManager* checkpoints = CheckpointManager::Instance())
        checkpoints->SetCurrentNodeId(chapterId, startNodeId);
    StopRateEffects();
    player->ProcessNode(startNodeId, true, JumpSource);
    ShowDeathPageUIAfterNextNode();
}

// Reports whether the story was moved. False means nothing was touched, so the caller can still
// fall back to the start node.
bool DeathHandler::LoadRecentCheckpoint() {
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    const std::string saved = checkpoints ? checkpoints->GetLastSavedCheckpointId().value_or("") : "";
    if (saved.empty() || !IsCheckpointNode(saved))
        return false;
    StopRateEffects();
    // A missing manager cannot get this far, because it leaves the saved id empty and the method
    // has already returned.
    checkpoints->LoadCheckpoint(saved);
    ShowDeathPageUIAfterNextNode();
    return true;
}

void DeathHandler::ProcessDeathJumpLogic() {
    // Every way out, the error exits included, ends the handling.
    struct ClearOnExit {
        // Holds the member by reference, so the flag drops only after the jump and the page
        // display have finished, also when an exception passes through. A dead point triggered
        // from within the jump is therefore ignored.
        bool& flag;
        ~ClearOnExit() { flag = false; }
    } clear{isHandlingDeadpoint};

    if (!storyPlayer) {
        LogManager::LogError("【死亡节点跳转】StoryPlayer为空，无法处理", LogTag::StoryPlayer);
        return;
    }
    const std::shared_ptr<StoryData> story = CurrentStory();
    const bool hasStart = story && !story->startNodeId.empty();
    switch (GameGlobalConfig::DeathPage()) {
    case DeathPage::RECENT_CHECKPOINT:
        if (LoadRecentCheckpoint())
            return;
        if (!hasStart) {
            LogManager::LogError("【死亡配置】没有可用的最近存档点，且起点节点ID为空，无法处理", LogTag::StoryPlayer);
            return;
        }
        LogManager::LogWarning("【死亡配置】没有可用的最近存档点（或不是存档点节点），回到起点", LogTag::StoryPlayer);
        EnsureChapterId();
        RestartAtStartNode(currentChapterId);
        return;
    case DeathPage::START_POINT:
        if (!hasStart) {
            LogManager::LogWarning("【死亡配置】起点节点ID为空，无法回到起点", LogTag::StoryPlayer);
            return;
        }
        EnsureChapterId();
        RestartAtStartNode(currentChapterId);
        return;
    // HOME and CHECKPOINT come this way: the story is first put back to a resume point, and their
    // page is shown afterwards.
    default: JumpToCheckpointSuccessor(); return;
    }
}

// Tries in order a visited checkpoint among the dead node's successors, the last saved checkpoint,
// the player's last checkpoint before the current node, and the start node. Relies on
// ProcessDeathJumpLogic having found a player, which the third step uses without asking again.
void DeathHandler::JumpToCheckpointSuccessor() {
    const std::string deadId = DeadNodeId();
    BaseNode* dead = FindDeadNode(deadId);
    if (!dead) {
        LogManager::LogError("【死亡节点跳转】当前节点不存在，无法处理", LogTag::StoryPlayer);
        return;
    }
    const std::shared_ptr<StoryData> story = CurrentStory();
    std::vector<NodeRef<VideoNode>> candidates;
    for (const std::string& nextId : dead->nextNodeIds) {
        NodeRef<VideoNode> next = FindNodeRef<VideoNode>(story, nextId);
        if (next && next->IsCheckpoint())
            candidates.push_back(std::move(next));
    }
    // Without a checkpoint successor the saved checkpoints are not consulted and the chapter
    // starts over.
    if (candidates.empty()) {
        EnsureChapterId();
        RestartAtStartNode(CurrentChapterIdOrEmpty());
        return;
    }
    // One of several candidates is drawn at random. With successors A (plain), B and C (both
    // checkpoints) the list is B, C and the call is RandomInt(0, 2). Only the drawn one is then
    // tested for a visit; if it was not visited, the search goes on with the saved checkpoint.
    const NodeRef<VideoNode> picked =
        candidates.size() == 1
            ? candidates.front()
            : candidates[static_cast<std::size_t>(Engine::RandomInt(0, static_cast<int>(candidates.size())))];
    EnsureChapterId();

    CheckpointManager* checkpoints = CheckpointManager::Instance();
    StoryPlayer* player = storyPlayer.Get();
    if (!currentChapterId.empty() && checkpoints && checkpoints->IsNodeVisited(currentChapterId, picked->nodeId)) {
        StopRateEffects();
        // The dead node goes along as the one the request comes from; its isResetToCP, set by
        // HandleDeadpoint, makes this a restore.
        StoryPlayerEventBus::PublishCheckpointNodeRequested(picked, NodeRef<BaseNode>(story, dead));
        ShowDeathPageUIAfterNextNode();
        return;
    }
    const std::string saved = checkpoints ? checkpoints->GetLastSavedCheckpointId().value_or("") : "";
    if (!saved.empty() && checkpoints->IsNodeVisited(currentChapterId, saved) && IsCheckpointNode(saved)) {
        StopRateEffects();
        checkpoints->LoadCheckpoint(saved);
        ShowDeathPageUIAfterNextNode();
        return;
    }
    if (const std::string fallback = player->GetLastCheckpointBeforeCurrent(); !fallback.empty()) {
        StopRateEffects();
        player->ProcessNode(fallback, true, JumpSource);
        ShowDeathPageUIAfterNextNode();
        return;
    }
    RestartAtStartNode(currentChapterId);
}

// Runs right after the call that moved the story, and only HOME and CHECKPOINT show anything.
// Standard exceptions are logged here so that a failing screen does not disturb the jump code that
// called it.
void DeathHandler::ShowDeathPageUIAfterNextNode() {
    try {
        StoryPlayer* player = storyPlayer.Get();
        StoryPlayerView* screen = view.Get();
        switch (GameGlobalConfig::DeathPage()) {
        case DeathPage::HOME:
            EnsureChapterId();
            // The player is switched off only when there is a screen to show the selection;
            // otherwise it stays active.
            if (screen) {
                screen->ShowChapterSelect(currentChapterId);
                if (player)
                    player->StartRoutine(DeactivateAfter(storyPlayer, HomeDeactivateDelaySeconds));
            }
            break;
        case DeathPage::CHECKPOINT:
            if (player)
                player->PauseStory();
            if (screen)
                screen->ShowCheckpointView();
            break;
        default: break;
        }
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("ShowDeathPageUIAfterNextNode 发生错误: ") + error.what(), LogTag::General);
    }
}

}  // namespace Reelplot
