#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "player/view/newbie_guide.h"
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/story_data.h"
#include "story/subtitle_group.h"
#include "story/video_node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class AspectRatioFitter;
class CanvasGroup;
class RawImage;
class Image;
class ScrollRect;
class Text;
}  // namespace Engine

class IVideoPlayer;
class IVideoRenderStrategy;
class WeChatNativeVideoPlayer;
class SubtitleController;
class DialogPopup;
class TipView;
class NotificationPopup;
class SimpleTextInputDialog;
class ChapterSelectScreen;
struct VariableData;
class CardOption;

/// The in-play screen: the video picture, the choices over it, and the hand-over to the screens around a chapter.
/// It is passive: the handlers and the video playback call it, and it reports taps and video notices through its
/// events. It does no work of its own each frame.
class StoryPlayerView : public Component {
public:
    StoryPlayerView();
    ~StoryPlayerView() override;

    using ChoiceCallback = std::function<void(NodeRef<ChoiceNode>, std::string)>;
    using TargetCallback = std::function<void(std::string)>;

    // ---- Scene settings and state ----

    /// The picture of the video; shows the current render texture.
    Handle<RawImage> videoDisplay;
    /// Its alpha and raycast blocking show or hide the whole video layer.
    Handle<CanvasGroup> videoContainer;
    /// The still image of image nodes.
    Handle<Image> imageDisplay;
    /// The dialogue box's container; it takes the layout of whichever picture is on screen.
    Handle<RectTransform> dialogPopupParent;
    Handle<RawImage> lastFrameOverlayDisplay;
    Handle<CanvasGroup> lastFrameOverlayGroup;
    Handle<VideoPlayer> videoPlayer;
    /// The host's own video layer, only where the platform needs one.
    Handle<WeChatNativeVideoPlayer> weChatVideoPlayer;
    /// Every playback call goes through it; made once by `InitializeVideoPlayer`.
    Handle<IVideoPlayer> currentVideoPlayer;
    std::shared_ptr<IVideoRenderStrategy> renderStrategy;

    /// The area whose text shows the subtitles; shown and hidden whole.
    Handle<RectTransform> subtitleContainer;
    /// Shared with the handlers; the story player sets it each time its object is enabled.
    Handle<SubtitleController> subtitleController;

    /// The parent of the choice buttons and plain buttons.
    Handle<RectTransform> choicesContainer;
    ObjectTemplate choiceButtonPrefab;
    /// Put on a pressed choice button's image during its press animation; may be unset.
    Sprite choiceButtonHighLightSprite;

    /// The dialogue box on screen, or null.
    Handle<DialogPopup> currentDialogPopup;

    /// The checkpoint screen's object.
    Handle<GameObject> checkpointView;
    Handle<ChapterSelectScreen> chapterSelectController;

    /// The parent of image-overlay choices; deactivated when the component is created.
    Handle<RectTransform> overlayImageContainer;

    Handle<RenderTexture> currentVideoTexture;
    Handle<RenderTexture> nextVideoTexture;
    Handle<RenderTexture> lastFrameTexture;

    bool isPaused = false;
    bool isLastFrameOverlayVisible = false;
    static constexpr const char* LastFrameLogPrefix = "StoryPlayerView.LastFrame";
    RoutineHandle delayedHideLastFrameCoroutine;
    /// The URL last loaded through `LoadVideoURL`; started notices of other URLs are dropped.
    std::string expectedVideoUrl;
    /// The URL that a host video layer is to play.
    std::string currentWeChatVideoUrl;
    bool currentWeChatVideoLoop = false;
    float currentWeChatVideoVolume = 1;

    /// What the screen last showed: video or still image.
    VideoNodeDisplayType currentDisplayType = VideoNodeDisplayType::Video;
    /// The sprite last set on the still image; empty after `ClearImage`.
    Sprite currentImage;
    /// Counts image requests; a sprite loaded for an older count is dropped.
    int mainImageLoadGeneration = 0;

    /// The two strips of variable bars, which hold nothing but bars, and the bar template.
    Handle<RectTransform> variableBarTopContainer;
    Handle<RectTransform> variableBarBottomContainer;
    ObjectTemplate variableBarPrefab;

    /// The horizontal and the vertical row of resident variables; the game settings pick one.
    Handle<RectTransform> HorReVariableContainer;
    Handle<RectTransform> VerReVariableContainer;
    ObjectTemplate residentVariablePrefab;
    /// Placed after the entries; its own component does what it does.
    Handle<RectTransform> residentVariableAddButton;
    std::vector<Handle<GameObject>> residentVariableInstances;
    /// The row in use, or null while resident variables are off.
    Handle<RectTransform> residentVariableContainer;
    Handle<RectTransform> lastResidentContainer;
    bool residentUIBuilt = false;
    RoutineHandle deferredShowResidentVariablesCoroutine;
    bool residentContainerOriginalPosCached = false;
    Vector2 horResidentContainerOriginalAnchoredPos;
    Vector2 verResidentContainerOriginalAnchoredPos;
    std::string lastResidentFilterKey;

    // ---- Newbie guide ----

    /// The guide's settings; without them no choice gets a guide.
    std::optional<NewbieGuideConfig> newbieGuideConfig;
    /// Made with the video player when the settings are there (through `Port<NewbieGuideFactory>`), else null.
    std::unique_ptr<NewbieGuide> newbieGuideManager;

    // ---- Tips ----

    /// The tip button and its dialog; the tip handler drives it.
    Handle<TipView> tipView;

    std::vector<Handle<GameObject>> overlayImageChoices;
    /// For each choice id on screen, the video node it belongs to.
    std::map<std::string, std::string> choiceToVideoNodeMap;

    // ---- Cards ----

    /// Its content is the parent of the cards; its active state opens and closes the card area.
    Handle<ScrollRect> cardScrollView;
    /// Must carry a `CardOption`.
    ObjectTemplate cardOptionPrefab;
    /// A new card starts at this multiple of its template scale, and at this opacity.
    float targetScale = 3;
    float targetAlpha = 0.3f;
    /// Seconds of the appear tween, and of the wait after it.
    float aniDuration = 0.13f;

    // ---- Events ----

    /// A choice was tapped: the node and its target node id.
    Event<NodeRef<ChoiceNode>, std::string> OnChoiceSelected;
    Event<NodeRef<CardNode>, std::string> OnCardSelected;
    Event<> OnDialogTypingComplete;
    Event<> OnDialogComplete;
    Event<> OnDialogClick;
    Event<> OnDialogAllSegmentsCompletePublic;
    /// Only for a prepared player of the expected source.
    Event<VideoPlayer*> OnVideoStarted;
    /// At every loop point of a looping clip too; the player may be null.
    Event<VideoPlayer*> OnVideoFinished;
    /// After the picture got its render texture.
    Event<VideoPlayer*> OnVideoPrepared;
    Event<VideoPlayer*, std::string> OnVideoError;

    /// The skip button adds its show and hide operations here.
    Event<> ShowVideoSkipButton;
    Event<> HideVideoSkipButton;

    // ---- Queries ----

    Handle<DialogPopup> CurrentDialogPopup() const { return currentDialogPopup; }
    RawImage* VideoDisplay() const { return videoDisplay.Get(); }
    CanvasGroup* VideoContainer() const { return videoContainer.Get(); }
    bool IsPaused() const { return isPaused; }
    VideoNodeDisplayType CurrentDisplayType() const { return currentDisplayType; }

    // Through the adapter: false or 0 without one.
    bool IsPlaying() const;
    bool IsPrepared() const;
    double CurrentTime() const;
    double Duration() const;
    std::int64_t CurrentFrame() const;
    std::int64_t FrameCount() const;

    // Straight from the engine player: false or 0 without one.
    bool IsVideoPlaying() const;
    bool IsVideoPrepared() const;
    std::int64_t GetCurrentFrame() const;
    std::int64_t GetFrameCount() const;
    double GetCurrentTime() const;
    /// The adapter's engine player, or null without an adapter.
    VideoPlayer* GetVideoPlayer() const;

    /// The video no longer plays and no dialogue box is waiting for its segments.
    bool AreDialogAndVideoBothComplete() const;

    // ---- Video surface ----

    /// Makes the adapter and the render strategy, once.
    void InitializeVideoPlayer();
    void PrepareVideo();
    void PlayVideo();
    void PauseVideo();
    void StopVideo();
    void SetVideoFrame(std::int64_t frame);
    void SetVideoTime(double seconds);
    void SetVideoLooping(bool loop);
    void SetVideoVolume(float volume);
    void LoadVideoClip(VideoClipRef clip, bool loop, float volume);
    void LoadVideoURL(const std::string& url, bool loop, float volume);
    void LoadLocalVideo(const std::string& videoPath, bool loop, float volume);
    void LoadOnlineVideo(const std::string& url, bool loop, float volume);

    void ShowVideo();
    void HideVideo();
    void EnsureVideoContainerVisible();
    void EnsureVideoDisplayVisible();
    void HideVideoContainer();
    void HideVideoDisplay();

    /// Stops the engine player; one frame later detaches its texture and sets an empty URL source.
    void ResetVideoPlayerState();
    /// Unbinds and stops the engine player, clears its sources and releases the view's textures.
    void ClearVideoPlayerState();
    void ResetVideoPlayerForReplay();

    // ---- Still images ----

    void SetImage(const Sprite& sprite);
    void ShowImage();
    void HideImage();
    void ClearImage();
    /// Shows the sprite at the path, loaded at once or else asynchronously; only the newest request is shown.
    void LoadAndShowImage(const std::string& imagePath);
    void SetDisplayType(VideoNodeDisplayType type) { currentDisplayType = type; }
    void ShowContentByType(VideoNodeDisplayType type);
    /// Gives the dialogue container the layout of the picture on screen, the still image or the video.
    void AlignDialogContainerToActiveDisplay();

    // ---- Render textures and the last-frame overlay ----

    void SetVideoDisplayToBlack();
    void SetVideoDisplayToWhite();
    /// A new render texture of the prepared video's size, given to the player and the picture.
    void CreateRenderTextureForPreparedVideo();
    void SetVideoTexture(RenderTexture* texture);
    void SetVideoTextureSmooth(RenderTexture* texture);
    void ClearVideoTexture();
    void SetVideoPlayerTargetTexture(RenderTexture* texture);
    RenderTexture* GetCurrentVideoTexture() const { return currentVideoTexture.Get(); }
    void SetCurrentVideoTexture(RenderTexture* texture) { currentVideoTexture = texture; }
    RenderTexture* GetNextVideoTexture() const { return nextVideoTexture.Get(); }
    void SetNextVideoTexture(RenderTexture* texture) { nextVideoTexture = texture; }
    /// Releases and destroys the texture two frames later.
    void StartDelayedTextureRelease(RenderTexture* texture);
    RenderTexture* CreateAndSetRenderTexture(int width, int height);

    // ---- Subtitles ----

    void SetSubtitleController(Handle<SubtitleController> controller);
    /// Sets the controller up in the container, once; nothing without a controller or a container.
    void InitializeSubtitle(Handle<RectTransform> container, Handle<VideoPlayer> player);
    /// Shows the container and starts the group.
    void PlaySubtitles(const SubtitleGroup& group);
    void StopSubtitles();
    void ClearSubtitles();
    bool IsSubtitleComplete() const;
    bool IsSubtitleInitialized() const;
    void ShowSubtitleContainer();
    void HideSubtitleContainer();

    // ---- Choices ----

    /// Buttons for the choices not shown yet, owned by the video node (the story player's current node when empty).
    void ShowChoices(const std::vector<NodeRef<ChoiceNode>>& nodes, const std::string& videoNodeId = "",
                     const std::string& caller = "");
    void ShowChoiceNode(NodeRef<ChoiceNode> node, ChoiceCallback onClick);
    void ShowSimpleButton(const std::string& targetNodeId, TargetCallback onClick,
                          const std::string& buttonText = "继续", bool conditionsMet = true, bool useAnimation = false);
    void ShowVideoButton(const VideoNode& node, const std::string& targetNodeId, bool conditionsMet,
                         TargetCallback onClick);
    void ShowContinueButton(const std::string& nextNodeId, TargetCallback onClick);
    void ClearChoices(const std::string& caller = "");
    void ClearChoiceRecordsAndOverlayImages();
    /// Removes the choices that the video node does not own, re-homing the kept ones; true when anything went.
    bool ClearChoicesNotBelongingToVideoNode(const std::string& videoNodeId,
                                             const std::vector<std::string>& choiceIdsBelongingToNewNode = {});
    void RemoveChoiceNodesByIds(const std::vector<std::string>& choiceNodeIds);
    void SetChoiceInteractable(bool interactable, bool excludeAdButtons = true);
    void EnsureChoicesContainerVisible();
    void HideChoicesContainer();
    void ResetChoicesContainerState();

    // ---- Cards ----

    /// Replaces every card with this node's card.
    void ShowCardNode(NodeRef<CardNode> node);
    /// Adds the cards after those shown, one after another; a node already shown or waiting to appear is passed over.
    void ShowMultipleCardNodes(const std::vector<NodeRef<CardNode>>& nodes);
    /// Destroys the cards, stops those still to appear and closes the card area.
    void ClearCardOptions();
    /// Every card's button; a locked card stays disabled whatever is asked.
    void SetCardInteractable(bool interactable);
    /// Whether a card of this node is on screen marked as locked.
    bool IsCardShownUnavailable(const std::string& nodeId) const;

    // ---- Variable bars ----

    /// Makes the bars on screen match the bar registry's active bars. A bar already in its strip is left as it is.
    void CreateAndShowVariableBarFromGlobalState();
    /// The node's bars, without the registry and without looking for bars already shown.
    void CreateAndShowVariableBar(const VideoNode* node);
    /// The last bar of the variable in each strip, at the end of the frame.
    void ClearVariableBarByVariableName(const std::string& variableName);
    /// Every bar of both strips, at the end of the frame.
    void ClearVariableBar();

    // ---- Resident variables ----

    /// One build on the next frame, however many requests come in this one.
    void RequestShowResidentVariablesNextFrame();
    void ShowResidentVariables() { ShowResidentVariables(nullptr, nullptr); }
    /// `showFilter` is not used; the names of `hideFilter` are never shown.
    void ShowResidentVariables(const std::vector<std::string>* showFilter, const std::vector<std::string>* hideFilter);
    /// The row the settings choose, switched on with the other off; null, with both off, while resident variables
    /// are off.
    RectTransform* GetResidentVariablesContainer();
    void ClearResidentVariables();
    /// Both rows off, the entries kept.
    void HideResidentVariables();

    // ---- Clearing and hand-over ----

    void ClearAllUIState();
    void ResetAllUIState();
    void HideAllUI();
    void ShowCheckpointView();
    void HideCheckpointView();
    bool IsCheckpointViewActive() const;
    void ShowChapterSelect(const std::string& chapterId);
    void HideChapterSelect();
    bool IsChapterSelectActive() const;
    void ShowToast(const std::string& message);
    void ShowDialog(const std::string& title, const std::string& message, std::function<void()> onConfirm,
                    std::function<void()> onCancel);

    // ---- Dialogue and AI popups ----

    /// The dialogue box's template; its root carries a `DialogPopup`.
    ObjectTemplate dialogPopupPrefab;
    /// A thinking notice living in the scene; set there, or found once under its parent.
    Handle<NotificationPopup> aiThinkingPopupInScene;
    /// Made when the scene has no thinking notice; its root carries a `NotificationPopup`.
    ObjectTemplate aiThinkingPopupPrefab;
    /// Where the thinking notice is looked for or made; `dialogPopupParent` when unset.
    Handle<RectTransform> aiThinkingPopupParent;
    Handle<NotificationPopup> currentAiThinkingPopup;
    /// The current notice was made from the template, and goes once hidden.
    bool isRuntimeCreatedAiThinkingPopup = false;
    /// A template of the AI text input; may be unset.
    ObjectTemplate aiInputDialogPrefab;
    /// Where the AI text input opens; `dialogPopupParent` when unset.
    Handle<RectTransform> aiInputDialogParent;

    /// Replaces the current dialogue box with a new one typing `text`; the callbacks go on the new box.
    void ShowDialogPopup(const std::string& text, const std::string& audioPath, std::function<void()> onDialogClick,
                         std::function<void()> onDialogComplete, std::function<void()> onDialogTypingComplete,
                         const std::string& speaker);
    /// Fades the current box out, destroys it 0.3 s later and forgets it.
    void HideDialogPopup();
    /// Removes every dialogue box and the thinking notice, and stops the screen's animations.
    void ForceCleanupAllDialogs();
    void ShowAIThinkingPopup(const std::string& message);
    void HideAIThinkingPopup();
    /// The opened text input, or null when it does not open.
    Handle<SimpleTextInputDialog> ShowAIInputDialog(const std::string& title, const std::string& placeholder,
                                                    const std::string& defaultValue,
                                                    std::function<void(std::string)> onConfirm,
                                                    std::function<void()> onCancel, const std::string& characterId);
    // ---- Image-overlay choices ----

    /// The simulated mask behind the overlays, sized to the screen's width when the view is enabled; found by its
    /// name when the scene leaves it unset.
    Handle<GameObject> OverlayImageSimulatedMask;

    // ---- Hooks ----

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Video surface.
    void BindAdapterRelays();
    void OnVideoStartedInternal(VideoPlayer* player);
    void OnVideoFinishedInternal(VideoPlayer* player);
    void OnVideoPreparedInternal(VideoPlayer* player);
    void OnVideoErrorInternal(VideoPlayer* player, std::string message);
    void BindRelaysDirectly();
    void UnbindRelaysDirectly();
    bool PrepareEnginePlayer(VideoPlayer& player);
    void ReloadSourceForReplay(VideoPlayer& player);
    Routine DelayedResetVideoPlayer();

    // Cards.
    RectTransform* CardContent() const;
    /// Null when the card is not shown.
    GameObject* CreateCardOption(const NodeRef<CardNode>& node);
    Routine PlayCardAnimation(Handle<GameObject> card);
    /// One offer's cards still to appear, and the routine that makes them appear.
    struct PendingCards {
        RoutineHandle routine;
        std::vector<std::string> nodeIds;
    };
    Routine TempAni(std::shared_ptr<PendingCards> pending, std::vector<NodeRef<CardNode>> nodes);
    bool IsCardShownOrPending(const std::string& nodeId);
    void ScrollCardsToEnd();
    void StopCardRoutines();
    /// The offers whose cards are still appearing; a clear stops them.
    std::vector<std::shared_ptr<PendingCards>> pendingCards;
    /// The appear routines of single cards.
    std::vector<RoutineHandle> cardAnimations;

    // Variable bars.
    RectTransform* VariableBarStrip(const std::string& position) const;
    GameObject* CreateVariableBar(RectTransform& strip, const VariableBarEntry& entry);
    void ApplyVariableBarTransform(GameObject* barObj, const VariableBarEntry* entry);

    // Resident variables.
    void CancelDeferredShowResidentVariables();
    Routine DeferredShowResidentVariables();
    void ApplyResidentVariableContainerOffset(RectTransform* container);
    void CreateResidentVariableUI(const std::shared_ptr<VariableData>& variableData);
    void PlaceResidentVariableAddButton(RectTransform& container);

    // Textures and the overlay.
    static RenderTexture& MakeVideoTexture(int width, int height);
    void FitVideoDisplay(int width, int height);
    void ReleaseVideoTextureNow(Handle<RenderTexture>& texture, const char* failureMessage);
    Routine DelayedTextureRelease(Handle<RenderTexture> texture);
    Routine DelayedWhiteTint();
    void RepairDouyinPicture();
    Routine DelayedCreateRenderTexture();
    void ShowLastFrameOverlay(const std::string& reason);
    bool EnsureLastFrameTexture(int width, int height);
    void HideLastFrameOverlay(bool releaseTexture, const std::string& reason);
    void HideLastFrameOverlayByPlatformDelay();
    Routine DelayedHideLastFrameOverlay(int frames, std::string reason);

    // Still images.
    void FitImageToScreen();
    RectTransform* ActiveDisplayRect() const;
    void ShowLoadedImage(const Sprite& sprite);

    // Choices.
    void CreateChoiceButton(NodeRef<ChoiceNode> node, std::string targetNodeId = "", ChoiceCallback onClick = {});
    void LabelChoiceButton(GameObject& button, const ChoiceNode& node, VariableManager* variables);
    void ApplyMaxOverrides(const ChoiceNode& node);
    void MarkAdChoiceButton(GameObject& button);
    void OnChoiceButtonTapped(Handle<GameObject> button, NodeRef<ChoiceNode> node, std::string target,
                              ChoiceCallback onClick);
    Routine PlayButtonClickAnimationAndInvoke(Handle<RectTransform> rect, std::function<void()> onComplete);
    void RestorePressedButton(GameObject& button);
    std::vector<std::string> PresentChoiceButtonIds() const;
    /// The button of a choice that is not cleared yet, or null.
    GameObject* LiveChoiceButton(const std::string& id) const;
    std::string StoryPlayerCurrentNodeId() const;
    void AdoptKeptChoices(const std::string& videoNodeId, const std::vector<std::string>& keep);
    void AddUnrecordedChoices(const std::string& videoNodeId, const std::vector<std::string>& keep,
                              std::vector<std::string>& removal);
    void DestroyChoiceButtons(const std::vector<std::string>& removal, bool removeUnnamed);
    void DestroyOverlaysWithIds(const std::vector<std::string>& ids);

    // Dialogue and AI popups.
    void EnsureDialogParentActive();
    NotificationPopup* ResolveAIThinkingPopup();
    void OnDialogSegmentComplete();
    void OnDialogAllSegmentsComplete();
    Routine CheckDialogDisplayAfterShow(Handle<GameObject> dialogObj);
    Routine DelayedDestroyDialogPopup(Handle<GameObject> dialogObj);
    /// Stops the tweens of the screen and everything under it, and of the dialogue boxes wherever they sit.
    void KillOwnTweens();
    static void HideThinkingNoticeAtOnce(NotificationPopup& notice);
    /// Thinking notices made from the template, hidden and about to be destroyed.
    std::vector<Handle<NotificationPopup>> retiringAiThinkingPopups;
    // Image-overlay choices.
    void CreateOverlayImageChoice(NodeRef<ChoiceNode> node, std::string targetNodeId, ChoiceCallback onClick = {});
    void ClearOverlayImageChoices(const std::string& caller = "");
    void TryLoadOverlaySprite(const std::string& imagePath, Handle<GameObject> overlayObj, Handle<Image> image,
                              Handle<AspectRatioFitter> aspectRatioFitter, const std::string& nodeId, bool keepHidden);
    static void ApplyLoadedOverlaySprite(const Sprite& sprite, Image* image, AspectRatioFitter* aspectRatioFitter,
                                         const std::string& imagePath, bool keepHidden);
    void OnOverlayTapped(NodeRef<ChoiceNode> node, std::string target, ChoiceCallback onClick);
    void WireOverlayTap(GameObject& overlay, Engine::Image& image, NodeRef<ChoiceNode> node,
                        const std::string& targetNodeId, const ChoiceCallback& onClick);
    /// The overlay as the ad's availability leaves it; a hidden overlay stays invisible either way.
    static void ApplyOverlayAdState(GameObject& overlay, bool isAdAvailable, bool hidden);
    static Text& CreateAdStatusText(GameObject& overlay);
    void RefreshOverlayImageSimulatedMask();

    RoutineHandle delayedResetCoroutine;
    /// The relays bound straight to the engine player by the replay reset, at most one set.
    std::vector<ListenerId> directRelays;
    RoutineHandle pendingChoicePress;
    Handle<GameObject> pendingChoicePressButton;
};

/// The prefix of a choice button's object name; the rest is the choice's node id.
inline constexpr std::string_view ChoiceButtonPrefix = "ChoiceButton_";
/// The prefix of an image-overlay choice's object name.
inline constexpr std::string_view OverlayImageChoicePrefix = "OverlayImageChoice_";
/// The prefix of a card's object name.
inline constexpr std::string_view CardOptionPrefix = "CardOption_";

}  // namespace Reelplot
