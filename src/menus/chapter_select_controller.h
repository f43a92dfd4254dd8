#pragma once

#include "engine/base/handle.h"
#include "engine/media/video_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "loading/asset.h"
#include "menus/chapter_select_view_config.h"
#include "menus/preview_video.h"
#include "player/view/chapter_select_screen.h"
#include "story/chapter_data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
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
class RectTransform;
class RenderTexture;
class ScrollRect;
class Text;
class VideoPlayer;
}  // namespace Engine

class ChapterItemController;

/// The chapter selection screen: one tile per visible chapter in a horizontal row, one chapter selected, the total
/// progress, and a looping video with music behind it. A tap on a tile runs the chapter's gates: an enterable
/// chapter is entered after the select animation, one that waits only for an advertisement gets its tile's ad offer,
/// a locked one whose conditions hold is unlocked and entered, any other is only selected. The story player's view
/// hands the player back here through `ReturnToChapterSelect`, which selects the chapter after the one that ended.
///
/// It shows either the whole chapter list or, in collection mode, the chapters of one story collection.
class ChapterSelectController : public Component, public ChapterSelectScreen {
public:
    static constexpr int ChapterItemsPerFrame = 10;
    static constexpr int TestLimitChaptersCount = 0;
    static constexpr std::string_view LOG_PREFIX = "[ChapterSelect] ";
    static constexpr std::string_view WEB_PREVIEW_DIAG_PREFIX = "[WP-PreviewVideo] ";
    /// Waiting for a chapter list or a tile gives up after this many frames.
    static constexpr int MaxWaitFrames = 60;

    // Scene settings.
    /// Shown in collection mode only.
    Handle<Engine::Button> homeButton;
    /// Shown outside collection mode only; its click does nothing.
    Handle<Engine::Button> settingsButton;
    Handle<Engine::Text> seasonText;
    /// The tile row inside the scroll view.
    Handle<Engine::RectTransform> chapterContainer;
    ObjectTemplate chapterItemTemplate;
    Handle<Engine::Image> progressCircle;
    Handle<Engine::Text> progressText;
    Handle<Engine::Text> selectedChapterText;
    /// The story player's object, activated just before a chapter is entered.
    Handle<GameObject> storyPlayer;
    /// Off while the select animation runs.
    Handle<Engine::Mask> containerMask;
    /// Loaded when the screen first runs unless the scene gives one.
    std::optional<ChapterSelectViewConfig> viewConfig;
    Handle<Engine::VideoPlayer> backgroundVideoPlayer;
    Handle<Engine::RawImage> backgroundVideoDisplay;
    Handle<GameObject> backgroundVideoContainer;
    Handle<Engine::AudioSource> backgroundMusicSource;
    std::shared_ptr<Engine::AudioMixerGroup> musicMixerGroup;
    /// The select animation lasts half of this.
    float animationDuration = 1;
    float scaleMultiplier = 1.5f;
    float fadeDelay = 0.2f;
    Ease scaleEase = Ease::OutBack;
    Ease fadeEase = Ease::InQuad;
    float selectedFadeAlpha = 0.3f;
    Handle<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> chapterSelectSound;
    Handle<Engine::ScrollRect> scrollRect;
    float scrollDuration = 0.5f;
    float scrollPadding = 50;

    /// Raised three frames after a tile build ends (or after a refresh that found no chapters).
    Event<> ChapterLoadOver;

    ChapterSelectController();
    ~ChapterSelectController() override;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Opening the screen.

    /// Shows these chapters; the story-collection screen passes its collection's chapters and its own re-show.
    void Show(std::vector<ChapterData> chapters, std::function<void()> onReturnCallback, bool fromCollection,
              std::string collectionId);
    /// Back from a story: rebuilds from a freshly read list and selects the chapter after the one that ended.
    void ReturnToChapterSelect(const std::string& completedChapterId) override;
    GameObject& ScreenObject() override { return Object(); }
    bool IsSelectionActive() override { return Object().ActiveInHierarchy(); }
    void ShowAllChapters() override { Show({}, nullptr, false, ""); }
    /// Collection mode with this collection's chapters, built at once.
    void LoadChaptersForCollection(const std::string& collectionId);
    void SetUIMode(bool fromCollection);
    void SelectNextChapter(const std::string& currentChapterId);
    std::optional<std::string> GetCurrentSelectedChapterId() const;

    // Handlers.

    /// A tile's tap, or its ad unlock having made the chapter enterable.
    void OnChapterSelected(ChapterData chapter);
    void HandleChapterListUpdated();
    void OnHomeButtonClick();
    void OnSettingsButtonClick();

    /// Moves a rectangle's pivot without moving it on screen.
    static void SetPivotKeepingPosition(Engine::RectTransform* rect, Vector2 target);

    // The backdrop.

    void InitializeBackgroundVideo();
    void InitializeBackgroundMusic();
    /// Both set-ups in a row.
    void InitializeBackgroundMedia();
    /// Fits the display to the clip and gives the player a texture of the clip's size.
    void SetupVideoDisplay(const Engine::VideoClip& clip);
    Routine PlayVideoWithDelay(Engine::VideoClip clip);
    Routine FadeInBackgroundMusic();
    Routine FadeOutBackgroundMusic(bool fadeCompletely);
    Routine RestoreBackgroundMusic();
    void OnBackgroundVideoPlayerError(Engine::VideoPlayer& source, const std::string& message);

    // What the screen shows.

    const std::vector<Handle<GameObject>>& ChapterItems() const { return chapterItems; }
    const std::vector<Handle<ChapterItemController>>& ChapterItemControllers() const { return chapterItemControllers; }
    const std::vector<ChapterData>& CurrentChapters() const { return currentChapters; }
    const std::optional<ChapterData>& SelectedChapter() const { return selectedChapter; }
    bool IsAnimating() const { return isAnimating; }
    bool IsFromCollection() const { return isFromCollection; }
    const std::string& CurrentCollectionId() const { return currentCollectionId; }
    Engine::RenderTexture* BackgroundVideoTexture() const;

private:
    // Tiles.
    void InitializeUI();
    void RefreshUI();
    void DestroyAllTiles();
    Routine RefreshUICreateItems(std::vector<ChapterData> chapters);
    void CreateChapterItem(const ChapterData& chapter, int index);
    Routine DelayedChapterLoadOver();
    void UpdateTotalProgress();
    void UpdateChapterItemsSelection();
    void UpdateSelectedChapterText(const ChapterData* chapter);
    void Select(const ChapterData& chapter);
    void ClearSelection();
    ChapterItemController* FindChapterItem(const std::string& chapterId) const;
    std::vector<ChapterData> CollectionChapters(const std::string& collectionId) const;
    /// In collection mode: shows the unlocked collection that holds this chapter, when the one shown does not.
    bool ShowCollectionHolding(const std::string& chapterId);
    void UpdateButtonVisibility();

    // Selection and scrolling.
    void SelectDefaultChapter();
    void SelectLastUnlockedChapter();
    void TryApplyForcedSelectionOnce();
    void ScrollToChapter(const ChapterData* chapter);
    void ScrollToChapterItem(ChapterItemController* item);
    float ComputeHorizontalNormalizedScrollToItem(Engine::RectTransform& content, Engine::RectTransform& viewport,
                                                  Engine::RectTransform& target);
    Routine CoScrollToChapterItemLayoutFollowup(Handle<ChapterItemController> item);
    Routine DelayedHighlight(Handle<ChapterItemController> item);
    Routine DelayedSelectDefaultChapter();

    // Entering a chapter.
    void PlayChapterSelectAnimation(const ChapterData& chapter);
    void FinishChapterSelectAnimation(std::string chapterId, Handle<ChapterItemController> item, Vector2 scale,
                                      float alpha, Vector2 pivot);

    // Showing and returning.
    Routine WaitForChapterManagerAndRefresh();
    Routine WaitForChapterManagerAndReturnToSelect(std::string completedChapterId);
    Routine DelayedScroll(std::string completedChapterId);
    void RestartBackdropAfterReturn();
    void RestartBackgroundVideo();
    void StartBackgroundMusic();
    void ResumeBackgroundMusic();
    /// The player's own listener volume, or full volume when nothing is stored.
    static void RestoreListenerVolume();

    // The backdrop's pieces.
    void OnBackgroundVideoLoaded(const std::string& path, VideoClipRef loaded);
    void OnBackgroundMusicLoaded(const std::string& path, AudioClipRef loaded);
    void ReplaceBackgroundVideoTexture(int width, int height);
    void ReleaseBackgroundVideoTexture();
    bool HasBackgroundMusic() const;
    void KillMusicFade();
    /// Shows or hides the backdrop video: its container, or only its picture when the container is the screen.
    void SetBackdropVideoShown(bool shown);
    /// The backdrop with the parts that the settings name now.
    PreviewVideo& Backdrop();

    std::vector<Handle<GameObject>> chapterItems;
    std::vector<Handle<ChapterItemController>> chapterItemControllers;
    std::vector<ChapterData> currentChapters;
    std::optional<ChapterData> selectedChapter;
    bool isAnimating = false;
    bool suppressEnableDefaultRefreshOnce = false;
    std::optional<std::string> forcedSelectChapterIdOnce;
    /// The backdrop video's texture and the clip it was fitted to; its parts are the settings above.
    PreviewVideo backdrop;
    std::function<void()> onReturn;
    std::string currentCollectionId;
    bool isFromCollection = false;
    RoutineHandle scrollLayoutFollowupRoutine;
    RoutineHandle createItemsRoutine;
    /// The music fade-out, a tween on the music source so that it outlives the screen.
    Tween musicFadeTween;
};

}  // namespace Reelplot
