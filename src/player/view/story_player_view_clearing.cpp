#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "foundation/log_manager.h"
#include "player/view/chapter_select_screen.h"
#include "player/view/story_player_view.h"
#include "ui/common/common_dialog.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"

#include <exception>

// Emptying the screen when a story ends, tidying up when the view goes away, and handing the player over to the
// checkpoint and chapter selection screens.

namespace Reelplot {

void StoryPlayerView::ClearAllUIState() {
    ClearChoices("ClearAllUIState");
    ClearCardOptions();
    ClearVideoTexture();
    ClearImage();
    // Stopped, not only emptied: a group left running would go on showing its lines and voices over what follows.
    StopSubtitles();
    HideDialogPopup();
    HideAIThinkingPopup();
    ClearResidentVariables();
    ClearVariableBar();
    HideLastFrameOverlay(true, "清理全部界面状态");
}

void StoryPlayerView::ResetAllUIState() {
    EnsureVideoContainerVisible();
    EnsureVideoDisplayVisible();
    ResetChoicesContainerState();
    ShowSubtitleContainer();
    if (imageDisplay)
        imageDisplay->Object().SetActive(false);
}

void StoryPlayerView::HideAllUI() {
    HideVideoContainer();
    HideVideoDisplay();
    HideChoicesContainer();
    HideImage();
    HideSubtitleContainer();
    HideDialogPopup();
    HideAIThinkingPopup();
    HideLastFrameOverlay(true, "隐藏全部界面");
}

void StoryPlayerView::OnDisable() {
    ForceCleanupAllDialogs();
    ClearVideoPlayerState();
    ClearOverlayImageChoices("OnDisable");
    ClearResidentVariables();
    HideResidentVariables();
    HideLastFrameOverlay(true, "界面禁用");
}

void StoryPlayerView::OnDestroy() {
    try {
        ForceCleanupAllDialogs();
        ClearVideoPlayerState();
        ClearOverlayImageChoices("OnDestroy");
        ClearResidentVariables();
        OnChoiceSelected.RemoveAll();
        OnCardSelected.RemoveAll();
        OnDialogTypingComplete.RemoveAll();
        OnDialogComplete.RemoveAll();
        OnDialogClick.RemoveAll();
        OnVideoStarted.RemoveAll();
        OnVideoFinished.RemoveAll();
        OnVideoPrepared.RemoveAll();
        OnVideoError.RemoveAll();
        StopAllRoutines();
        HideLastFrameOverlay(true, "界面销毁");
    } catch (const std::exception& exception) {
        LogManager::LogError(std::string("StoryPlayerView销毁时发生错误: ") + exception.what());
    }
}

// ---- Checkpoint view ----

void StoryPlayerView::ShowCheckpointView() {
    // Enabling the checkpoint screen is what pauses the story and refreshes its list.
    if (checkpointView)
        checkpointView->SetActive(true);
}

void StoryPlayerView::HideCheckpointView() {
    if (checkpointView)
        checkpointView->SetActive(false);
}

bool StoryPlayerView::IsCheckpointViewActive() const {
    return checkpointView && checkpointView->ActiveSelf();
}

// ---- Chapter selection ----

void StoryPlayerView::ShowChapterSelect(const std::string& chapterId) {
    if (!chapterSelectController)
        return;
    GameObject& screen = chapterSelectController->ScreenObject();
    // A direct entry into the story hid the whole surface that the selection lies on, not only the selection.
    for (GameObject* shown = &screen; shown; shown = shown->Parent())
        shown->SetActive(true);
    if (auto* canvas = screen.GetComponent<Canvas>())
        canvas->SetEnabled(true);
    chapterSelectController->ReturnToChapterSelect(chapterId);
}

void StoryPlayerView::HideChapterSelect() {
    if (chapterSelectController)
        chapterSelectController->ScreenObject().SetActive(false);
}

bool StoryPlayerView::IsChapterSelectActive() const {
    return chapterSelectController && chapterSelectController->ScreenObject().ActiveSelf();
}

// ---- Passthroughs ----

void StoryPlayerView::ShowToast(const std::string& message) {
    ToastManager::Show(message);
}

void StoryPlayerView::ShowDialog(const std::string& title, const std::string& message, std::function<void()> onConfirm,
                                 std::function<void()> onCancel) {
    UIManager* manager = UIManager::Instance();
    if (!manager) {
        LogManager::LogError("UIManager未初始化，无法显示对话框");
        return;
    }
    CommonDialog* dialog = manager->ShowDialog();
    if (!dialog) {
        LogManager::LogError("无法创建对话框");
        return;
    }
    dialog->ShowOnce(std::move(onConfirm), std::move(onCancel), message, title, false);
}

}  // namespace Reelplot
