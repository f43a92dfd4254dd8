#include "engine/base/log.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "menus/simple_checkpoint_view.h"
#include "menus/temporary_object.h"
#include "player/story_player.h"
#include "progress/checkpoint_manager.h"
#include "ui/common/common_dialog.h"

// Taking a checkpoint: the start node at once, any other after the player confirms it.

namespace Reelplot {

bool SimpleCheckpointView::TakeCheckpoint(const std::string& nodeId) {
    userConfirmedCheckpoint = true;
    CheckpointManager* checkpoints = CheckpointManager::Instance();
    lastLoadFailed = !checkpoints || !checkpoints->LoadCheckpoint(nodeId);
    if (!lastLoadFailed) {
        OnCheckpointLoaded.Raise(nodeId);
        return true;
    }
    // The story stayed where it was: closing the panel must resume it.
    userConfirmedCheckpoint = false;
    return false;
}

void SimpleCheckpointView::OnCheckpointClicked(NodeRef<VideoNode> node) {
    if (!node)
        return;
    const StoryPlayer* player = FindStoryPlayer();
    const bool isStart = player && player->StoryData() && node->nodeId == player->StoryData()->startNodeId;
    const std::string nodeId = node->nodeId;
    if (isStart) {
        if (TakeCheckpoint(nodeId))
            Object().SetActive(false);
        return;
    }
    const Handle<SimpleCheckpointView> self(this);
    ShowDialog("确认使用检查点", "确定要跳转到该检查点吗？", [self, nodeId] {
        if (!self)
            return;
        if (!self->TakeCheckpoint(nodeId)) {
            Engine::LogError("【检查点选择】跳转到检查点失败: {}", nodeId);
            return;
        }
        self->Object().SetActive(false);
    });
}

void SimpleCheckpointView::ShowDialog(const std::string& title, const std::string& message,
                                      std::function<void()> onConfirm) {
    if (!dialogTemplate)
        return;
    if (CommonDialog* shown = FindObjectOfType<CommonDialog>()) {
        shown->Show(std::move(onConfirm), nullptr, message, title, false);
        return;
    }
    GameObject* canvas = GameObject::Find(DialogCanvasName);
    if (!canvas)
        return;
    GameObject& instance = Instantiate(dialogTemplate, canvas);
    CommonDialog* dialog = instance.GetComponent<CommonDialog>();
    if (!dialog) {
        Destroy(&instance);
        return;
    }
    // The instance goes when it is answered either way; a new one is made for the next question.
    const Handle<GameObject> made(instance);
    const Handle<SimpleCheckpointView> self(this);
    dialog->Show(
        [made, self, onConfirm = std::move(onConfirm)] {
            if (self)
                self->lastLoadFailed = false;
            if (onConfirm)
                onConfirm();
            // A failed load keeps the panel open, for another try or to close it.
            if (self && !self->lastLoadFailed)
                self->Object().SetActive(false);
            if (made)
                Destroy(made.Get());
        },
        [made] {
            if (made)
                Destroy(made.Get());
        },
        message, title, false);
}

void SimpleCheckpointView::OnCheckpointButtonClicked(const std::string& nodeId) {
    TakeCheckpoint(nodeId);
}

Routine SimpleCheckpointView::GetVideoFirstFrame(std::string videoPath, std::function<void(SpriteRef)> callback) {
    // Gone with the routine, however it ends: with a picture, without one, or with the panel closing first.
    const TemporaryObject temporary(GameObject::Create(std::string(TemporaryPlayerName)));
    VideoPlayer& player = temporary.object->AddComponent<VideoPlayer>();
    player.SetSource(VideoSource::Url);
    player.SetUrl(videoPath);
    player.SetLooping(false);
    player.SetRenderMode(VideoRenderMode::ApiOnly);
    const Handle<VideoPlayer> video(player);
    player.Prepare();
    while (video && !video->IsPrepared())
        co_await NextFrame();
    if (!video)
        co_return;
    video->SetTime(0.3f * video->Length());
    co_await EndOfFrame();
    if (video && video->CurrentTexture()) {
        const Texture& shown = video->CurrentTexture();
        RenderTexture& copy = RenderTexture::New(shown.Width(), shown.Height());
        copy.Create();
        copy.CopyFrom(shown);
        const PixelBuffer pixels = copy.ReadPixels();
        Destroy(&copy);
        if (callback)
            callback(std::make_shared<const Sprite>(Sprite::FromPixels(pixels)));
    }
}

}  // namespace Reelplot
