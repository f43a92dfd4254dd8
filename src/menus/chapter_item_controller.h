#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/media/video_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "loading/asset.h"
#include "menus/preview_video.h"
#include "story/chapter_data.h"

#include <array>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class RawImage;
class RenderTexture;
class Text;
class VideoPlayer;
}  // namespace Engine

class ChapterItemController;

/// A tile waiting in the shared queue for its preview video's load to start; stale once the tile's request version
/// moved on.
struct PreviewRequest {
    Handle<ChapterItemController> Item;
    int Version = 0;
};

/// One tile of the chapter selection: the chapter's title, its place in the row ("第{0}章"), its description, its
/// lock, its rewarded-ad offer with a countdown that starts the ad by itself, and its picture: the thumbnail, or the
/// preview video looping in its place. It raises `OnChapterSelected` when tapped and runs its own chapter's ad
/// unlock; what a selection means is the screen's business.
class ChapterItemController : public Component {
public:
    static constexpr std::string_view LOG_PREFIX = "[ChapterItem] ";
    static constexpr std::string_view WEB_PREVIEW_DIAG_PREFIX = "[WP-PreviewVideo] ";
    static constexpr std::string_view PlaceholderChapterTitle = "新章节";
    static constexpr std::string_view PlaceholderChapterDescription = "章节描述";
    static constexpr std::array<std::string_view, 4> ThumbnailFileExtensionsPriority{".jpg", ".jpeg", ".png", ".webp"};
    static constexpr int MaxConcurrentPreviewLoads = 2;
    static constexpr float PreviewLoadDelaySeconds = 0.05f;
    /// Render textures are capped at this on their longer side.
    static constexpr int MaxRenderTextureSide = PreviewVideo::MaxTextureSide;
    static constexpr Color LockedTint{0.5f, 0.5f, 0.5f, 1};

    // Scene settings.
    /// The cover picture; hidden while the preview video shows.
    Handle<Engine::Image> chapterImage;
    Handle<Engine::Text> chapterTitle;
    Handle<Engine::Text> chapterNumber;
    Handle<Engine::Text> chapterDescription;
    /// Shown when the chapter can neither be entered nor unlocked by an ad.
    Handle<GameObject> lockIcon;
    Handle<Engine::Button> chapterButton;
    /// Tinted grey while locked; the tile's own image, else its first child's, when not set.
    Handle<Engine::Image> background;
    Handle<GameObject> adMask;
    Handle<Engine::Button> adButton;
    Handle<GameObject> autoUnlockContainer;
    Handle<Engine::Image> autoUnlockProgressFill;
    Handle<Engine::Text> autoUnlockCountdownText;
    Handle<Engine::VideoPlayer> videoPlayer;
    Handle<Engine::RawImage> videoDisplay;
    Handle<GameObject> videoContainer;
    float blinkDuration = 0.3f;
    int blinkTimes = 3;
    Color highlightColor{1, 0.8f, 0.2f, 1};

    /// Raised with the tile's record on a tap, and when an ad unlock has made the chapter enterable.
    Event<ChapterData> OnChapterSelected;

    ChapterItemController();
    ~ChapterItemController() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the chapter selection calls.

    /// Shows a record; `index` is its 0-based place among the tiles shown.
    void SetChapterData(const ChapterData& data, int index);
    /// Marks the tile selected or not. A locked tile keeps its grey.
    void SetSelected(bool selected);
    /// Only the selected tile may count down to its ad.
    void SetAutoUnlockCountdownEnabled(bool enabled);
    void OfferRewardAdUnlock();
    /// The record shown; none before the first `SetChapterData`.
    const ChapterData* GetChapterData() const { return _chapterData ? &*_chapterData : nullptr; }

    // The display.

    void UpdateUI();
    bool IsSelected() const { return isSelected; }
    int ChapterIndex() const { return chapterIndex; }
    /// Fades the tile down and back up; nothing starts it by itself.
    void PlayBlinkEffect();

    // The ad unlock.

    void TryStartAdUnlock();
    /// The rewarded ad's outcomes for this tile's chapter.
    void OnAdWatched();
    void OnAdError(std::string errorMessage);
    /// The reward and error handlers of an ad asked for by this tile.
    void RemoveAdHandlers();
    void StartAutoUnlockCountdownIfNeeded();
    void StopAutoUnlockCountdown();
    bool IsAutoUnlockCountdownRunning() const { return autoUnlockRoutine.IsRunning(); }

    // The picture and the preview video.

    void ResetPreviewState(bool isNewChapter);
    void SetupImageAspectRatio();
    void ShowThumbnailImage();
    void SchedulePreviewLoad();
    void CancelPreviewLoad();
    bool ShouldProcessPreview() const;
    bool ShouldProcessPreviewRequest(int requestVersion) const;
    void SetupAdaptiveDisplay(const Engine::VideoClip& clip);
    void SetupAdaptiveDisplayForUrl(int videoWidth, int videoHeight);
    void CreateRenderTextureForVideo(const Engine::VideoClip& clip);
    void CreateRenderTextureForVideoUrl(int videoWidth, int videoHeight);
    void OnPreviewVideoPlayerError(Engine::VideoPlayer& source, const std::string& message);
    void StopPreparePlayRoutine(const std::string& reason);
    Engine::RenderTexture* VideoRenderTexture() const;
    const Engine::VideoClip& CurrentVideoClip() const { return preview.FittedClip(); }
    bool IsPreviewLoaded() const { return previewLoaded; }
    bool IsInPreviewQueue() const { return inPreviewQueue; }
    bool IsProcessingPreview() const { return isProcessingPreview; }

    /// The sprite for a thumbnail path, found under its candidate forms and extensions; cached for the whole run.
    static SpriteRef LoadThumbnailSprite(const std::string& basePath);
    static std::vector<std::string> BuildThumbnailPathCandidates(const std::string& rawPath);
    static std::string BuildThumbnailDebugPaths(const std::string& rawPath);
    /// The texture size for a clip of this size: a default for a size that is not there, capped on the longer side.
    static std::pair<int, int> RenderTextureSizeFor(int videoWidth, int videoHeight);

    // The shared queue of preview loads.

    static void TryProcessPreviewQueue();
    static int ActivePreviewLoads();
    static int QueuedPreviewLoads();

private:
    /// Shared by every tile for the whole run.
    struct SharedPreviewState {
        std::deque<PreviewRequest> previewLoadQueue;
        /// By the record's thumbnail path exactly.
        std::map<std::string, SpriteRef> thumbnailCache;
        int activePreviewLoads = 0;
    };
    static SharedPreviewState& Shared();

    void OnChapterButtonClicked();
    void RaiseChapterSelected();
    bool IsEnterable() const;
    bool ShowsAdOffer() const;
    void ApplyLockTint(bool locked);
    Routine AutoUnlockCountdown(float total);
    Routine LoadPreviewRoutine(int requestVersion);
    void ReleasePreviewSlot();
    void InitializeVideoPlayerIfNeeded();
    void SetupVideoPreview();
    void OnPreviewClipLoaded(int requestVersion, std::string chapterId, VideoClipRef loaded);
    void PlayPreviewClip(const Engine::VideoClip& clip);
    void FreeVideoResources();
    /// Shows or hides the preview video: its container, or only its picture when the container is the tile.
    void SetVideoShown(bool shown);
    void ReleaseVideoRenderTexture();
    /// The preview with the parts that the settings name now.
    PreviewVideo& Preview();
    void SetupThumbnailAspectRatio(const SpriteRef& sprite);
    void SetCoverAspectRatio(float ratio);
    Routine LoadThumbnailWebPreviewRoutine(std::string basePath, int requestVersion);

    std::optional<ChapterData> _chapterData;
    int chapterIndex = 0;
    bool isSelected = false;
    Color originalBackgroundColor{1, 1, 1, 1};
    Color originalTitleColor{1, 1, 1, 1};
    Tween blinkSequence;
    /// The preview's texture and the clip it was fitted to; its parts are the settings above.
    PreviewVideo preview;
    RoutineHandle previewLoadRoutine;
    bool isProcessingPreview = false;
    bool inPreviewQueue = false;
    bool previewLoaded = false;
    bool videoPlayerInitialized = false;
    int previewRequestVersion = 0;
    /// Raised by every new record and by the tile's destruction, so that a clip that arrives late is dropped.
    int clipRequestVersion = 0;
    RoutineHandle preparePlayRoutine;
    std::string activePreparingUrl;
    RoutineHandle autoUnlockRoutine;
    bool allowAutoUnlockCountdown = false;
    RoutineHandle thumbnailLoadRoutine;
    int thumbnailLoadRequestVersion = 0;
};

}  // namespace Reelplot
