/*
 * Carries a memory replay from the memory manager's two events to the story player. Each node
 * change makes the player play that node; completion stops the clip and opens a dialog whose
 * answer leads back to the memory list. The listeners are attached through the manager handle, so
 * that handle must be set before subscribing and must still point to the old manager when
 * unsubscribing. Starting a replay pauses the story first, and stopping a running one resumes it.
 */
#include "player/handlers/memory_handler.h"

#include "foundation/log_manager.h"
#include "player/handlers/dialog_handler.h"
#include "player/pause_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "progress/memory_manager.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"

#include <utility>

namespace Reelplot {

void MemoryHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                               Handle<StoryPlayer> player, Handle<MemoryManager> memories,
                               Handle<DialogHandler> dialogs, Handle<Engine::VideoPlayer> clipPlayer,
                               Handle<PauseHandler> pause) {
    // The base subscribes as it initialises: the memory manager must be known by then, or a handler initialised
    // for the first time would never hear that a replay ended.
    UnsubscribeEvents();
    storyPlayer = std::move(player);
    // Replaced only after UnsubscribeEvents has run, because that call detaches from whichever
    // manager this handle still names.
    memoryManager = std::move(memories);
    dialogHandler = std::move(dialogs);
    videoPlayer = std::move(clipPlayer);
    pauseHandler = std::move(pause);
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    // Without a clip player from the caller, the view's own one serves. The base call above
    // receives the view, so this fallback has to follow it.
    if (!videoPlayer && view)
        videoPlayer = view->GetVideoPlayer();
}

void MemoryHandler::SubscribeEvents() {
    MemoryManager* memories = memoryManager.Get();
    if (!memories) {
        LogManager::LogError("【MemoryHandler】无法获取记忆管理器实例，无法订阅事件", LogTag::StoryPlayer);
        return;
    }
    memories->OnMemoryNodeChanged.Add(this, &MemoryHandler::HandleMemoryNodeChanged);
    memories->OnMemoryComplete.Add(this, &MemoryHandler::HandleMemoryComplete);
}

void MemoryHandler::UnsubscribeEvents() {
    if (MemoryManager* memories = memoryManager.Get()) {
        memories->OnMemoryNodeChanged.Remove(this, &MemoryHandler::HandleMemoryNodeChanged);
        memories->OnMemoryComplete.Remove(this, &MemoryHandler::HandleMemoryComplete);
    }
}

void MemoryHandler::EnsureEventSubscription() {
    MemoryManager* memories = memoryManager.Get();
    if (!memories)
        return;
    // PlayMemory comes through here for each replay. Detaching first keeps one registration per
    // listener; a second one could play each node twice.
    UnsubscribeEvents();
    memories->OnMemoryNodeChanged.Add(this, &MemoryHandler::HandleMemoryNodeChanged);
    memories->OnMemoryComplete.Add(this, &MemoryHandler::HandleMemoryComplete);
}

bool MemoryHandler::PlayMemory(const std::string& memoryId) {
    MemoryManager* memories = memoryManager.Get();
    if (!memories || memoryId.empty())
        return false;
    if (pauseHandler)
        pauseHandler->PauseStory();
    // The listeners go on before the manager starts, so a node change raised inside its PlayMemory
    // already reaches this handler.
    EnsureEventSubscription();
    return memories->PlayMemory(memoryId);
}

void MemoryHandler::StopMemory() {
    MemoryManager* memories = memoryManager.Get();
    // Without a running replay the story is not resumed either, so a stray call cannot undo a
    // pause made for another reason.
    if (!memories || !memories->IsPlayingMemory())
        return;
    memories->StopCurrentMemory();
    if (pauseHandler)
        pauseHandler->ResumeStory();
}

void MemoryHandler::HandleMemoryNodeChanged(std::string nodeId) {
    if (nodeId.empty() || !storyPlayer)
        return;
    // While the replay runs, playing the node leaves the chapter's saved progress alone (node playback checks it).
    storyPlayer->ResetProcessingNodeState();
    // The second argument is `applyEffects`: a node's variable effects are applied in a replay
    // too.
    storyPlayer->PlayNode(nodeId, true);
}

void MemoryHandler::HandleMemoryComplete(std::string /*memoryId*/) {
    if (dialogHandler && dialogHandler->isShowingDialog)
        return;
    if (storyPlayer && !storyPlayer->Object().ActiveSelf())
        storyPlayer->Object().SetActive(true);
    if (videoPlayer && videoPlayer->IsPlaying())
        videoPlayer->Stop();
    if (view)
        view->EnsureVideoContainerVisible();
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        LogManager::LogError("UIManager未初始化，无法显示对话框", LogTag::StoryPlayer);
        return;
    }
    CommonDialog* dialog = ui->ShowDialog();
    if (!dialog) {
        LogManager::LogError("无法创建对话框", LogTag::StoryPlayer);
        return;
    }
    // Both answers get the same callback and so lead to the list alike. WhileAlive ties it to this
    // handler, since the dialog may be answered after the handler is gone.
    const auto answered = WhileAlive(this, [this] { ReturnToMemoryList(); });
    dialog->ShowOnce(answered, answered, "已完成记忆回放，是否返回记忆列表？", "记忆回放完成", false);
}

void MemoryHandler::ReturnToMemoryList() {
    // Checked again although completion has stopped the clip, as playback may have begun while the
    // dialog was open.
    if (videoPlayer && videoPlayer->IsPlaying())
        videoPlayer->Stop();
    if (view)
        view->HideVideoContainer();
    if (MemoryManager* memories = memoryManager.Get()) {
        memories->ShowMemoryUI();
        memories->StopCurrentMemory();
    } else {
        LogManager::LogError("memoryManager为空，无法显示记忆UI", LogTag::StoryPlayer);
    }
    // Also reached when the manager is missing: that case is logged, and the player object is
    // still switched off.
    if (storyPlayer)
        storyPlayer->Object().SetActive(false);
}

}  // namespace Reelplot
