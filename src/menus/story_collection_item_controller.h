#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/media/video_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/tween.h"
#include "menus/preview_video.h"
#include "story/story_collection_data.h"

#include <optional>
#include <string_view>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class RawImage;
class Text;
class VideoPlayer;
}  // namespace Engine

/// One cell of the story collection screen: the collection's name, its place ("第{0}集"), its description, a lock,
/// and its cover, or its built-in preview clip looping without sound in the cover's place. It can be pressed only
/// while its collection is unlocked and has a chapter; a press raises `OnCollectionSelected`.
class StoryCollectionItemController : public Component {
public:
    static constexpr std::string_view PreviewVideoFolder =
        "GameResources/GameResources/Stories/StoryCollections/CollectionPreviewVideos/";

    // Scene settings.
    /// Hidden while the preview clip shows.
    Handle<Engine::Image> collectionImage;
    Handle<Engine::Text> collectionTitle;
    Handle<Engine::Text> collectionNumber;
    Handle<Engine::Text> collectionDescription;
    Handle<GameObject> lockIcon;
    Handle<Engine::Button> collectionButton;
    /// Tinted grey while the cell cannot be pressed; by default the cell's own image, else its first child's.
    Handle<Engine::Image> background;
    Handle<Engine::VideoPlayer> videoPlayer;
    Handle<Engine::RawImage> videoDisplay;
    Handle<GameObject> videoContainer;
    float blinkDuration = 0.3f;
    int blinkTimes = 3;
    Color highlightColor{1, 0.8f, 0.2f, 1};

    Event<const StoryCollectionData&> OnCollectionSelected;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// `index` is the cell's 0-based place in the screen's list.
    void SetCollectionData(const StoryCollectionData& data, int index);
    const std::optional<StoryCollectionData>& CollectionData() const { return _collectionData; }
    void SetSelected(bool selected);

    int CollectionIndex() const { return collectionIndex; }
    bool IsSelected() const { return isSelected; }
    Engine::RenderTexture* VideoRenderTexture() const { return preview.Texture(); }
    const Engine::VideoClip& CurrentVideoClip() const { return preview.FittedClip(); }
    Engine::VideoPlayer* VideoPlayer() const { return preview.player.Get(); }

private:
    void UpdateUI();
    void InitializeVideoPlayer();
    void SetupVideoPreview();
    void ShowCover();
    void SetupImageAspectRatio();
    void OnClick();
    void RestoreColors();
    void Blink();

    std::optional<StoryCollectionData> _collectionData;
    int collectionIndex = 0;
    bool isSelected = false;
    Color originalBackgroundColor{1, 1, 1, 1};
    Color originalTitleColor{1, 1, 1, 1};
    Tween blinkSequence;
    PreviewVideo preview;
};

}  // namespace Reelplot
