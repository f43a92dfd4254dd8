/*
 * Tears down the running story at three depths: ClearCurrentStory makes room for another story,
 * ForceCleanupAllResources also drops render textures and document references, and
 * CleanupOnDisable silences and hides things while leaving the player's node and document in
 * place. All of them work on the view, the player and its sibling handlers through handles given
 * to Initialize, and on shared managers looked up at the time of the call. Each handle and manager
 * is tested before use, so a partly wired player can still be cleaned up.
 */
#include "player/resource_cleanup_handler.h"

#include "engine/base/stack_trace.h"
#include "engine/media/audio_listener.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "online/danmaku_manager.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/currency_view_visibility_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/input_handler.h"
#include "player/handlers/product_showcase_handler.h"
#include "player/handlers/tip_handler.h"
#include "player/random_node_manager.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "progress/bgm_manager.h"
#include "story/resident_variable_manager.h"
#include "story/variable_bar_manager.h"

#include <exception>

namespace Reelplot {

namespace {

// Given to StopBGM by StopMusic, and so used both when a story is cleared and when the object is
// switched off.
constexpr float MusicFadeSeconds = 0.5f;

// Both kinds of display go together when a story is cleared. CleanupOnDisable empties the variable
// bars itself and does not touch the resident display.
void ClearVariableDisplays() {
    if (VariableBarManager* bars = SingleInstance<VariableBarManager>::Find())
        bars->ClearAll();
    if (ResidentVariableManager* resident = SingleInstance<ResidentVariableManager>::Find())
        resident->ClearAll();
}

}  // namespace

// The steps on the variable bar of the screen and the bullet comments belong to components that this build's story
// player does not carry yet;
// loaded assets are shared and go with their last holder, so nothing is left to release by hand.

void ResourceCleanupHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                        Handle<StoryPlayer> player, Handle<SubtitleController> subtitles,
                                        Handle<DialogHandler> dialog, Handle<BGMHandler> bgm,
                                        Handle<CheckpointHandler> checkpoint,
                                        Handle<ProductShowcaseHandler> productShowcase, Handle<InputHandler> input) {
    // The base keeps the document and the view; the handles below are moved in, and any of them
    // may be empty.
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    subtitleController = std::move(subtitles);
    dialogHandler = std::move(dialog);
    bgmHandler = std::move(bgm);
    checkpointHandler = std::move(checkpoint);
    productShowcaseHandler = std::move(productShowcase);
    inputHandler = std::move(input);
}

// The node id is forgotten only when there is a music manager to stop. ForceCleanupAllResources
// clears the id itself and does not come through here.
void ResourceCleanupHandler::StopMusic() {
    if (BGMManager* music = SingleInstance<BGMManager>::Find()) {
        music->StopBGM(MusicFadeSeconds);
        if (bgmHandler)
            bgmHandler->ClearCurrentBGMNodeId();
    }
}

CurrencyViewVisibilityHandler* ResourceCleanupHandler::CurrencyHandler() {
    // The result is null when the holder has no such component, so the caller has to test it.
    GameObject& holder = storyPlayer ? storyPlayer->Object() : Object();
    return holder.GetComponent<CurrencyViewVisibilityHandler>();
}

// Goes from what is on screen to the player's state: picture, displays and music first, then the
// node id and document, then the routines and flags. It does not assign the player's
// currentChapterId itself. Unlike the two methods below it catches nothing, so an exception
// reaches the caller and the remaining steps are not run.
void ResourceCleanupHandler::ClearCurrentStory() {
    if (view) {
        view->StopVideo();
        view->ClearVideoPlayerState();
        view->ClearAllUIState();
        view->ForceCleanupAllDialogs();
    }
    ClearVariableDisplays();
    if (CurrencyViewVisibilityHandler* currency = CurrencyHandler())
        currency->ResetForStoryClear();
    // The tip of the story left behind must not stay on offer.
    if (TipHandler* tips = storyPlayer ? storyPlayer->tipHandler.Get() : Object().GetComponent<TipHandler>())
        tips->HideTipButton();
    if (subtitleController)
        subtitleController->Clear();
    StopMusic();
    if (productShowcaseHandler)
        productShowcaseHandler->StopProductShowcase();
    if (storyPlayer) {
        // The player only lets go of its share of the document; whoever else holds it keeps it
        // alive.
        storyPlayer->currentNodeId.clear();
        storyPlayer->storyData = nullptr;
    }
    if (view) {
        view->ResetChoicesContainerState();
        view->ClearCardOptions();
    }
    if (storyPlayer) {
        // The flags are reset after the routines are stopped, so that none of those routines can
        // set them again. A pause left on would carry over into the next story.
        storyPlayer->StopAllRoutines();
        storyPlayer->isPaused = false;
        storyPlayer->ResetProcessingNodeState();
    }
    if (dialogHandler)
        dialogHandler->ResetDialogState();
    // Pools are found by source node id alone. One left behind would answer for a node with the
    // same id in the next story.
    if (RandomNodeManager* random = SingleInstance<RandomNodeManager>::Find())
        random->ClearRandomNodeGroups();
    if (inputHandler)
        inputHandler->ResetDoubleClickState();
    if (storyPlayer)
        storyPlayer->ClearMarkedNodesInSession();
}

// The player's routines are stopped first, so that none of them works on the view or the textures
// while these are taken apart. An exception ends the sequence at the step that threw; it is logged
// and not passed on.
void ResourceCleanupHandler::ForceCleanupAllResources() {
    try {
        if (storyPlayer)
            storyPlayer->StopAllRoutines();
        if (view) {
            view->ForceCleanupAllDialogs();
            view->ClearVideoPlayerState();
            view->ClearAllUIState();
            view->StopSubtitles();
        }
        if (storyPlayer) {
            storyPlayer->ClearRenderTextures();
            storyPlayer->isPaused = false;
            storyPlayer->ResetProcessingNodeState();
        }
        if (dialogHandler)
            dialogHandler->ResetDialogState();
        if (storyPlayer) {
            storyPlayer->ClearStoryDataReferences();
            // Copied after ClearStoryDataReferences, so the checkpoint handler ends up with
            // whatever chapter id that call left on the player.
            if (checkpointHandler)
                checkpointHandler->currentChapterId = storyPlayer->currentChapterId;
            if (bgmHandler)
                bgmHandler->ClearCurrentBGMNodeId();
            storyPlayer->ClearChapterCompleteEvent();
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("强制清理资源时发生错误: ") + failure.what() + "\n" +
                                 Engine::CurrentStackTrace(),
                             LogTag::General);
    }
}

// The player's node id, document and pause flag are not assigned here, which lets the story go on
// when the object is switched on again. As above, an exception is logged and skips the remaining
// steps.
void ResourceCleanupHandler::CleanupOnDisable() {
    try {
        // The listener's volume applies to the whole application, not just to this object. Turned
        // down and left so, it would keep everything else nearly silent; 0.1 and above is kept as
        // set.
        if (Engine::AudioListener::Volume() < 0.1f)
            Engine::AudioListener::SetVolume(1);
        if (dialogHandler)
            dialogHandler->ResetDialogState();
        if (view) {
            view->ResetVideoPlayerState();
            view->ClearVariableBar();
        }
        if (VariableBarManager* bars = SingleInstance<VariableBarManager>::Find())
            bars->ClearAll();
        StopMusic();
        if (subtitleController)
            subtitleController->StopSubtitles();
        if (view) {
            view->HideVideoContainer();
            view->StopSubtitles();
        }
        // Only a manager that is already registered is asked to clear its comments.
        if (DanmakuManager* comments = SingleInstance<DanmakuManager>::Registered())
            comments->ClearAllDanmakus();
        if (storyPlayer)
            storyPlayer->StopAllRoutines();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("清理资源时发生错误: ") + failure.what() + "\n" + Engine::CurrentStackTrace(),
                             LogTag::General);
    }
}

}  // namespace Reelplot
