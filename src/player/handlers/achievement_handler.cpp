/*
 * Finds the achievement name carried by a story node and passes it to the achievement manager,
 * doing nothing when node, name or manager is absent.
 */
#include "player/handlers/achievement_handler.h"

#include "progress/achievement_manager.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/video_node.h"

namespace Reelplot {

namespace {

/// The achievement a node names, when it names one; only video, choice and card nodes can.
const std::string* NamedAchievement(const BaseNode& node) {
    auto named = [](const auto& kind) -> const std::string* {
        // The pointer refers to the string inside the node, so it is valid only while the node
        // lives; TryUnlockAchievement uses it while the caller's shared pointer still holds the
        // node.
        return kind.unlockAchievement && !kind.unlockAchievementName.empty() ? &kind.unlockAchievementName : nullptr;
    };
    if (const auto* video = dynamic_cast<const VideoNode*>(&node))
        return named(*video);
    if (const auto* choice = dynamic_cast<const ChoiceNode*>(&node))
        return named(*choice);
    if (const auto* card = dynamic_cast<const CardNode*>(&node))
        return named(*card);
    return nullptr;
}

}  // namespace

void AchievementHandler::TryUnlockAchievement(const std::shared_ptr<const BaseNode>& node) {
    if (!node)
        return;
    const std::string* name = NamedAchievement(*node);
    if (!name)
        return;
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->UnlockAchievementByName(*name);
}

}  // namespace Reelplot
