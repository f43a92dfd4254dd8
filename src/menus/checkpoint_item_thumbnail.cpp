/*
 * Finds the picture for a checkpoint entry, trying LoadManager and the built-in resources for the
 * node's thumbnail before turning to its video clip. For a clip, a temporary player draws into a
 * render target, and once it is prepared and a few frames have passed, the pixels are read back as
 * a sprite. Loading and capturing are routines that poll once per frame. The player object and the
 * target are held in two member handles, which ReleaseFrameGrab frees and clears.
 */
#include "engine/base/log.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/platform/random.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "menus/checkpoint_item.h"
#include "menus/temporary_object.h"
#include "ui/common/built_in_resources.h"

#include <memory>

// An entry's picture: the node's thumbnail, else a frame of its clip grabbed by a temporary player.

namespace Reelplot {

namespace {

constexpr std::string_view ResourcesPrefix = "Assets/Resources/";
constexpr std::string_view StoryVideosFolder = "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/";
constexpr int FramesBeforeCapture = 3;

std::string WithoutExtension(std::string path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // Only a dot after the last slash starts an extension: "a/clip.mp4" becomes "a/clip", while
    // "a.b/clip" stays whole.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path;
}

/// Waits for the asynchronous load of `path`, which may answer at once.
struct PendingLoad {
    // Kept apart from the result, because a failed load may deliver null and must still end the
    // wait.
    bool done = false;
};

}  // namespace

void CheckpointItem::ShowThumbnail(SpriteRef sprite) {
    Image* image = thumbnailImage.Get();
    // Without a sprite the entry keeps the picture it already shows.
    if (!image || !sprite)
        return;
    image->SetSprite(*sprite);
    image->Object().SetActive(true);
}

Routine CheckpointItem::LoadThumbnailFromPath(NodeRef<VideoNode> node) {
    // The node is dereferenced unchecked, so callers must pass a valid one; Setup has tested it
    // before starting this routine.
    const std::string path = node->thumbnailPath;
    const std::string name = node->nodeName.value_or("");
    if (path.empty()) {
        LogManager::LogWarning("【检查点缩略图】thumbnailPath 为空，nodeName=" + name, LogTag::CheckPoint);
        GenerateThumbnailFromVideo(node);
        co_return;
    }
    LogManager::Log("【检查点缩略图】开始加载 path=" + path + ", nodeName=" + name, LogTag::CheckPoint);
    LoadManager* loads = LoadManager::Instance();
    if (SpriteRef sprite = loads ? loads->Load<Sprite>(path) : nullptr) {
        LogManager::Log("【检查点缩略图】LoadManager 同步加载成功: " + path, LogTag::CheckPoint);
        ShowThumbnail(sprite);
        co_return;
    }
    // Shared with the callback, so a late answer still has somewhere to write if this routine has
    // already been dropped.
    auto loaded = std::make_shared<SpriteRef>();
    auto pending = std::make_shared<PendingLoad>();
    if (loads) {
        loads->LoadAsync<Sprite>(path, [loaded, pending](SpriteRef sprite) {
            *loaded = std::move(sprite);
            pending->done = true;
        });
        // If the callback ran inside LoadAsync, `done` is already set and no frame is lost.
        while (!pending->done)
            co_await NextFrame();
    }
    if (*loaded) {
        LogManager::Log("【检查点缩略图】LoadManager 异步加载成功: " + path, LogTag::CheckPoint);
        ShowThumbnail(*loaded);
        co_return;
    }
    if (SpriteRef sprite = BuiltInResources::LoadSprite(path)) {
        LogManager::Log("【检查点缩略图】内置资源加载成功: " + path, LogTag::CheckPoint);
        ShowThumbnail(sprite);
        co_return;
    }
    LogManager::LogWarning("【检查点缩略图】未找到资源，将用视频帧生成缩略图。path=" + path +
                               " 请确认 Assets/Resources/" + path + " 下存在对应图片（如 .png/.jpg）",
                           LogTag::CheckPoint);
    GenerateThumbnailFromVideo(node);
}

void CheckpointItem::GenerateThumbnailFromVideo(NodeRef<VideoNode> node) {
    if (!node || node->videoClipPath.empty())
        return;
    std::string path = node->videoClipPath;
    // The loaders are given a path relative to the resources folder and without extension:
    // "Assets/Resources/Videos/intro.mp4" becomes "Videos/intro".
    if (path.starts_with(ResourcesPrefix))
        path.erase(0, ResourcesPrefix.size());
    StartRoutine(LoadClipForThumbnail(WithoutExtension(path)));
}

Routine CheckpointItem::LoadClipForThumbnail(std::string path) {
    LoadManager* loads = LoadManager::Instance();
    // Sources are tried in turn until one yields a clip: LoadManager at once, LoadManager
    // asynchronously, the built-in resources, and finally the story videos folder.
    VideoClipRef clip = loads ? loads->Load<VideoClip>(path) : nullptr;
    if (!clip && loads) {
        auto loaded = std::make_shared<VideoClipRef>();
        auto pending = std::make_shared<PendingLoad>();
        loads->LoadAsync<VideoClip>(path, [loaded, pending](VideoClipRef found) {
            *loaded = std::move(found);
            pending->done = true;
        });
        while (!pending->done)
            co_await NextFrame();
        clip = *loaded;
    }
    if (!clip)
        clip = BuiltInResources::LoadVideoClip(path);
    // Covers nodes whose path is given relative to the story videos folder.
    if (!clip)
        clip = BuiltInResources::LoadVideoClip(std::string(StoryVideosFolder) + path);
    if (!clip) {
        Engine::LogError("[THUMBNAIL] 所有加载方式均失败，视频文件加载失败: {}", path);
        co_return;
    }
    StartGeneratingThumbnail(clip);
}

void CheckpointItem::StartGeneratingThumbnail(VideoClipRef clip) {
    if (!clip)
        return;
    // The two handles are about to be overwritten; an earlier player and target would otherwise
    // lose the references used to free them.
    ReleaseFrameGrab();
    GameObject& object = GameObject::Create(std::string(TemporaryPlayerName));
    tempPlayerObject = object;
    RenderTexture& target = RenderTexture::New(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, {.depthBits = 24});
    target.Create();
    tempTarget = target;
    VideoPlayer& player = object.AddComponent<VideoPlayer>();
    player.SetRenderMode(VideoRenderMode::RenderTexture);
    player.SetTargetTexture(&target);
    player.SetClip(*clip);
    // A clip that cannot be played frees its player at once rather than waiting for the entry to go.
    const Handle<CheckpointItem> self(this);
    // The handler holds a handle, not a raw pointer, since an error may arrive after the entry has
    // been destroyed.
    player.errorReceived.Add(this, [self](VideoPlayer&, const std::string&) {
        if (self)
            self->ReleaseFrameGrab();
    });
    // Picks a moment between 10% and 90% of the clip, away from its very start and end: for 20
    // seconds, somewhere from 2 to 18.
    player.SetTime(RandomFloat(0.1f, 0.9f) * clip->Length());
    player.Play();
    player.Pause();
    StartRoutine(WaitForVideoFrame(player, target));
}

Routine CheckpointItem::WaitForVideoFrame(Handle<VideoPlayer> player, Handle<RenderTexture> target) {
    // Frees the player and target when the routine ends, captured or not: the entry may be destroyed or its panel
    // closed while the clip still prepares.
    struct Release {
        Handle<CheckpointItem> item;
        ~Release() {
            if (item)
                item->ReleaseFrameGrab();
        }
    } release{Handle<CheckpointItem>(this)};
    // Also ends when the player disappears, for example after the error handler has released it;
    // the check below then leaves without a picture.
    while (player && !player->IsPrepared())
        co_await NextFrame();
    // Being prepared does not mean a frame has been drawn, so the player gets three more frames to
    // fill the target.
    for (int frame = 0; frame < FramesBeforeCapture && player; ++frame)
        co_await EndOfFrame();
    if (!player || !target)
        co_return;
    // The pixels must be read before this routine returns, because `release` then destroys the
    // target.
    const PixelBuffer pixels = target->ReadPixels();
    if (!pixels.IsEmpty())
        ShowThumbnail(std::make_shared<const Sprite>(Sprite::FromPixels(pixels)));
}

void CheckpointItem::ReleaseFrameGrab() {
    if (GameObject* object = tempPlayerObject.Get())
        Destroy(object);
    // Clearing the handles makes repeated calls harmless, which matters because the error handler,
    // the end of the routine and OnDestroy can each get here for the same capture.
    tempPlayerObject = nullptr;
    if (RenderTexture* target = tempTarget.Get())
        Destroy(target);
    tempTarget = nullptr;
}

}  // namespace Reelplot
