#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "story/story_data.h"

#include <functional>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class RectTransform;
class RenderTexture;
class Text;
class VideoPlayer;
}  // namespace Engine

/// One entry of the checkpoint panel: title, description, the cost tag, a picture (the node's thumbnail, else a
/// frame of its clip), the locked overlay while the checkpoint has not been reached, and a slide in from the left.
class CheckpointItem : public Component {
public:
    static constexpr int THUMBNAIL_WIDTH = 320;
    static constexpr int THUMBNAIL_HEIGHT = 180;

    // Scene settings.
    Handle<Engine::Image> thumbnailImage;
    Handle<Engine::Text> titleText;
    Handle<Engine::Text> descriptionText;
    Handle<Engine::Text> staminaCostText;
    Handle<Engine::Button> useButton;
    Handle<GameObject> lockedOverlay;
    Handle<Engine::RectTransform> animParent;
    float animationDuration = 0.5f;
    float slideDistance = 100;
    float currentCheckpointOffset = 20;
    float entryDelay = 0.1f;

    void Awake() override;
    void OnDestroy() override;

    void Setup(NodeRef<VideoNode> node, bool isUnlocked, std::function<void(NodeRef<VideoNode>)> onClick,
               bool isCurrent, int index);
    void OnUseButtonClicked();
    void ValidateComponents();

    void GenerateThumbnailFromVideo(NodeRef<VideoNode> node);
    void StartGeneratingThumbnail(VideoClipRef clip);
    Routine PlayEntryAnimation(float delay);

    Vector2 RestingPosition() const { return restingPosition; }

private:
    Routine LoadThumbnailFromPath(NodeRef<VideoNode> node);
    Routine LoadClipForThumbnail(std::string path);
    Routine WaitForVideoFrame(Handle<Engine::VideoPlayer> player, Handle<Engine::RenderTexture> target);
    void ShowThumbnail(SpriteRef sprite);
    /// Frees the temporary player and its render target, whatever became of the capture.
    void ReleaseFrameGrab();

    NodeRef<VideoNode> currentNode;
    std::function<void(NodeRef<VideoNode>)> onCheckpointClicked;
    bool isCurrentCheckpoint = false;
    Vector2 restingPosition;
    Handle<GameObject> tempPlayerObject;
    Handle<Engine::RenderTexture> tempTarget;
};

}  // namespace Reelplot
