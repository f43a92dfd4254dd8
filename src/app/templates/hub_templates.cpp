/*
 * Assembles the story player on the play screen's object, with its subtitle controller beside it,
 * and connects it as the running story once its references are set.
 */
#include "app/templates/hub_templates.h"

#include "foundation/port.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "progress/memory_manager.h"
#include "progress/running_story.h"

namespace Reelplot {

StoryPlayer& PlaceStoryPlayer(GameObject& playScreen, MemoryManager& memoryManager, StoryPlayerView* view) {
    StoryPlayer& player = playScreen.AddComponent<StoryPlayer>();
    player.memoryManager = &memoryManager;
    player.subtitleController = &playScreen.AddComponent<SubtitleController>();
    // Without a view, the player's view, videoPlayer and checkpointView are left as they were
    // constructed.
    if (view) {
        player.view = view;
        player.videoPlayer = view->videoPlayer;
        player.checkpointView = view->checkpointView;
    }
    Port<RunningStory>::Connect(player);
    return player;
}

}  // namespace Reelplot
