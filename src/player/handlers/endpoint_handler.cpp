/*
 * Carries the story from its last node to the chapter selection. HandleEndpointNode settles which
 * chapter is ending, lets CompleteChapter record it and send the notice, then clears the view and
 * opens the selection. The player is shut down by a routine that waits two frames, so it is still
 * active while the selection opens. Without a view, the selection is reached through its port and
 * no shut-down is started.
 */
#include "player/handlers/endpoint_handler.h"

#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/story_player.h"
#include "player/view/chapter_select_screen.h"
#include "player/view/story_player_view.h"
#include "progress/achievement_manager.h"
#include "progress/chapter_manager.h"

namespace Reelplot {

// The event hooks of this class are empty, so its handles can be set after the base call.
void EndpointHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                 Handle<StoryPlayer> player, Handle<VariableEffectHandler> variableEffect,
                                 Handle<CheckpointHandler> checkpoint) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    variableEffectHandler = std::move(variableEffect);
    checkpointHandler = std::move(checkpoint);
}

// The node serves the log alone; a null node ends the chapter just the same.
void EndpointHandler::HandleEndpointNode(const NodeRef<VideoNode>& node) {
    LogManager::Info(LogTag::StoryPlayer, "【EndpointHandler】到达终点节点: {}", node ? node->nodeId : "");
    if (VariableEffectHandler* variableEffects = variableEffectHandler.Get())
        variableEffects->StopVariableRateEffects("EndpointHandler-HandleEndpointNode");
    // The player's chapter id has precedence. Only when it is empty is the chapter manager asked,
    // and then the checkpoint handler is told the result as well.
    std::string chapterId = storyPlayer ? storyPlayer->currentChapterId : "";
    ChapterManager* chapters = ChapterManager::Instance();
    if (chapterId.empty() && chapters) {
        if (const ChapterData* current = chapters->GetCurrentChapter())
            chapterId = current->chapterId;
        if (checkpointHandler)
            checkpointHandler->SetCurrentChapterId(chapterId);
    }
    // Completion is recorded before the selection opens, so that the screen can already show it.
    if (!chapterId.empty())
        CompleteChapter(chapterId);

    // The handler's own view comes first, the player's is the substitute.
    StoryPlayerView* screen = view ? view.Get() : (storyPlayer ? storyPlayer->view.Get() : nullptr);
    if (screen) {
        screen->ClearVideoPlayerState();
        screen->ClearAllUIState();
        screen->HideVideoDisplay();
        screen->HideSubtitleContainer();
        screen->ShowChapterSelect(chapterId);
        StartRoutine(ShutDownStoryPlayer());
        return;
    }
    LogManager::LogError("【EndpointHandler】view为空，无法显示章节选择界面", LogTag::StoryPlayer);
    ShowChapterSelectWithoutView();
}

// Marking comes before the achievement check, so conditions that look at completed chapters can
// count this one. The notice needs both a player and the chapter's data; without them the marking
// still stands.
void EndpointHandler::CompleteChapter(const std::string& chapterId) {
    ChapterManager* chapters = ChapterManager::Instance();
    if (chapters)
        chapters->MarkChapterAsCompleted(chapterId);
    if (AchievementManager* achievements = AchievementManager::Instance())
        achievements->CheckAchievementConditions();
    if (!storyPlayer)
        return;
    const ChapterData* chapter = chapters ? chapters->GetChapter(chapterId) : nullptr;
    if (!chapter) {
        LogManager::Warning(LogTag::StoryPlayer, "【EndpointHandler】未找到章节数据: {}", chapterId);
        return;
    }
    storyPlayer->TriggerChapterComplete(*chapter);
}

void EndpointHandler::ShowChapterSelectWithoutView() {
    if (!ChapterManager::Instance())
        return;
    // The selection is used only if it is already active; otherwise the failure is logged and the
    // screen stays as it is.
    ChapterSelectScreen* selection = Port<ChapterSelectScreen>::Get();
    if (!selection || !selection->IsSelectionActive()) {
        LogManager::LogError("【EndpointHandler】无法获取ChapterSelectController，无法显示章节选择界面",
                             LogTag::StoryPlayer);
        return;
    }
    selection->ShowAllChapters();
}

Routine EndpointHandler::ShutDownStoryPlayer() {
    co_await NextFrame();
    co_await NextFrame();
    // The player may have been destroyed during the two frames, so its handle is tested again, and
    // the view is looked up anew below.
    if (!storyPlayer)
        co_return;
    storyPlayer->ResetProcessingNodeState();
    storyPlayer->StopAllRoutines();
    if (StoryPlayerView* screen = view ? view.Get() : storyPlayer->view.Get()) {
        screen->ClearChoices();
        if (screen->IsPlaying())
            screen->StopVideo();
    }
    // Comes last because the steps above still work on the player. Nothing waits after the two
    // frames, so they all run in one go.
    storyPlayer->Object().SetActive(false);
}

}  // namespace Reelplot
