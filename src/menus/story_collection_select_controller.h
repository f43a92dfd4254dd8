#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/media/video_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "menus/preview_video.h"
#include "menus/story_collection_view_config.h"
#include "story/chapter_data.h"
#include "story/story_collection_data.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Reelplot {

namespace Engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class Button;
class Image;
class Mask;
class RawImage;
class RenderTexture;
class ScrollRect;
class Text;
class VideoPlayer;
}  // namespace Engine

class ChapterSelectController;
class StoryCollectionItemController;

/// The story collection screen: one cell per collection, the mean progress of the unlocked ones, the selected
/// collection's name, and a background video and music. Picking a collection with chapters plays a short animation
/// on its cell, hides this screen and opens the chapter selection with those chapters; its way back shows this
/// screen again. A collection without chapters gets the "即将上线" dialog.
class StoryCollectionSelectController : public Component {
public:
    static constexpr std::string_view NoSelectionText = "请选择故事集";
    /// The background video is given up when it has not prepared after this long.
    static constexpr float PrepareTimeoutSeconds = 3;

    // Scene settings.
    /// Hides the screen.
    Handle<Engine::Button> homeButton;
    Handle<Engine::Text> seasonText;
    Handle<GameObject> collectionContainer;
    ObjectTemplate collectionItemTemplate;
    Handle<Engine::Image> progressCircle;
    Handle<Engine::Text> progressText;
    Handle<Engine::Text> selectedCollectionText;
    Handle<GameObject> storyPlayer;
    /// Off during the select animation, so that the enlarged cell is not clipped.
    Handle<Engine::Mask> containerMask;
    /// Loaded when the screen first starts unless the scene gives one.
    std::optional<StoryCollectionViewConfig> viewConfig;
    Handle<Engine::VideoPlayer> backgroundVideoPlayer;
    Handle<Engine::RawImage> backgroundVideoDisplay;
    Handle<GameObject> backgroundVideoContainer;
    Handle<Engine::AudioSource> backgroundMusicSource;
    std::shared_ptr<Engine::AudioMixerGroup> musicMixerGroup;
    float animationDuration = 1;
    float scaleMultiplier = 1.5f;
    float fadeDelay = 0.2f;
    Ease scaleEase = Ease::OutBack;
    Ease fadeEase = Ease::InQuad;
    Handle<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> collectionSelectSound;
    Handle<Engine::ScrollRect> scrollRect;
    float scrollDuration = 0.5f;
    float scrollPadding = 50;
    Handle<GameObject> chapterSelectPanel;
    Handle<ChapterSelectController> chapterSelectController;

    StoryCollectionSelectController();
    ~StoryCollectionSelectController() override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The collection part of enabling, for a scene to call: cells rebuilt, progress, selection cleared.
    void RefreshDisplay();
    /// A cell's press. Ignored while a select animation runs.
    void OnCollectionSelected(const StoryCollectionData& collection);
    void OnHomeButtonClick();

    void InitializeBackgroundVideo();
    void InitializeBackgroundMusic();
    /// Both set-ups in a row.
    void InitializeBackgroundMedia();

    const std::vector<Handle<GameObject>>& CollectionItems() const { return collectionItems; }
    const std::optional<StoryCollectionData>& SelectedCollection() const { return selectedCollection; }
    const std::vector<ChapterData>& LastChaptersForSelect() const { return lastChaptersForSelect; }
    bool IsAnimating() const { return isAnimating; }
    Engine::RenderTexture* BackgroundVideoTexture() const { return background.Texture(); }

private:
    void LoadCollections();
    void DestroyCells();
    void CreateCollectionItem(const StoryCollectionData* collection, int index);
    void UpdateTotalProgress();
    void UpdateSelectedCollectionText();
    StoryCollectionItemController* FindCell(const std::string& collectionId) const;
    void PlaySelectAnimation(StoryCollectionItemController& cell, std::vector<ChapterData> chapters);
    void FinishSelectAnimation(Handle<StoryCollectionItemController> cell, Vector2 scale, float alpha,
                               std::vector<ChapterData> chapters, std::string collectionId);
    void ShowLastChapters();
    void SetupBackgroundDisplay(const Engine::VideoClip& clip);
    void StartBackgroundVideo();
    void StartBackgroundMusic();
    Routine PlayVideoWithDelay(Engine::VideoClip clip);
    Routine FadeInBackgroundMusic();
    Routine FadeOutBackgroundMusic(bool fadeCompletely);

    std::vector<Handle<GameObject>> collectionItems;
    std::optional<StoryCollectionData> selectedCollection;
    bool isAnimating = false;
    std::vector<ChapterData> lastChaptersForSelect;
    PreviewVideo background;
    Tween selectSequence;
    RoutineHandle musicFade;
};

}  // namespace Reelplot
