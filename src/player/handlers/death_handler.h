#pragma once

#include "foundation/death_ad_type.h"
#include "player/handlers/base_node_handler.h"
#include "story/base_node.h"

#include <string>

namespace Reelplot {

class StoryPlayer;
class AdIntegrationService;

/// Handles reaching a dead point: records it, sends the story back to a checkpoint or to the chapter's start as the
/// death page setting asks, then shows that page (chapter selection, checkpoint view, or nothing).
class DeathHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<AdIntegrationService> adService, bool enableDeathAd, DeathAdType adType);

    void SetCurrentChapterId(const std::string& chapterId) { currentChapterId = chapterId; }
    /// Handles the story player's current node when it is a dead point.
    void HandleDeadpoint();
    /// Moves the story on after a death.
    void ProcessDeathJumpLogic();
    /// Shows what the death page asks for.
    void ShowDeathPageUIAfterNextNode();
    bool IsHandlingDeadpoint() const { return isHandlingDeadpoint; }

    Handle<StoryPlayer> storyPlayer;
    Handle<AdIntegrationService> adService;
    bool enableDeathForcedAd = true;
    DeathAdType deathAdType = DeathAdType::Rewarded;
    std::string currentChapterId;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void OnDeadpointTriggered(std::string nodeId);
    std::shared_ptr<StoryData> CurrentStory() const;
    std::string DeadNodeId() const;
    BaseNode* FindDeadNode(const std::string& nodeId) const;
    void EnsureChapterId();
    void RecordDeath(const std::string& nodeId);
    void StopRateEffects();
    void RestartAtStartNode(const std::string& chapterId);
    bool LoadRecentCheckpoint();
    void JumpToCheckpointSuccessor();
    bool IsCheckpointNode(const std::string& nodeId) const;

    bool isHandlingDeadpoint = false;
};

}  // namespace Reelplot
