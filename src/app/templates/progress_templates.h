#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

class AchievementView;
class MemoryUIController;
class SimpleCheckpointView;

// The screens of the player's progress: achievements, checkpoints and memories. Sizes are units of the 1920 x 1080
// reference canvas.

/// The achievement panel over the whole screen: 返回 at the top left, the title, the chapter filter and the completion
/// rate, and a scrolling list of rows. Built on `parent`, hidden.
AchievementView& BuildAchievementPanel(GameObject& parent);
/// One achievement: icon, title, chapter and description, the lock while locked, and the coin button.
ObjectTemplate AchievementRowTemplate();
/// The unlock popup: a translucent pill, anchored at the top centre, with the icon and "解锁成就：…".
ObjectTemplate AchievementUnlockPopupTemplate();
inline constexpr Engine::Vector2 AchievementUnlockPopupSize{640, 120};

/// The checkpoint panel over the whole in-play screen: 返回, the title, a grid of entries; inactive.
SimpleCheckpointView& BuildCheckpointPanel(GameObject& parent);
/// One checkpoint: its picture (dimmed under a lock while not reached), title, description, cost and 使用.
ObjectTemplate CheckpointEntryTemplate();

/// The memory screen over the whole screen: 返回, "回忆收藏集", a grid of memories, the empty and loading notes, and
/// the unlock notices at the top centre. Built on `parent`, its panel hidden.
MemoryUIController& BuildMemoryScreen(GameObject& parent);
/// One memory: the cover with its lock mask and lock, the chapter line, the name and the description.
ObjectTemplate MemoryEntryTemplate();

}  // namespace Reelplot
