#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

#include <memory>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace Engine

struct ShopItem;

/// Shows a video-reward item: while it is locked, a lock and how many more ads it needs; once unlocked, its content
/// video. It fades in and out.
class ItemDisplayView : public Component {
public:
    Handle<CanvasGroup> canvasGroup;
    Handle<Image> coverImage;
    Handle<VideoPlayer> videoPlayer;
    Handle<RawImage> videoRawImage;
    Handle<Button> closeButton;
    Handle<GameObject> lockedOverlay;
    Handle<Text> remainingAdsText;
    Handle<GameObject> loadingIndicator;
    float showDuration = 0.3f;
    float hideDuration = 0.2f;

    void Show(const ShopItem& item);
    void Hide();
    bool IsShowing() const { return isShowing; }

    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateUnlockStatus();
    void LoadContent();
    void LoadVideo(std::string videoPath);
    Routine LoadCover(std::string coverPath);
    Routine LoadImage(std::string imagePath);
    void OnVideoPrepared(VideoPlayer& player);
    void OnVideoError(VideoPlayer& player, const std::string& message);

    std::shared_ptr<const ShopItem> currentItem;
    bool isShowing = false;
};

}  // namespace Reelplot
