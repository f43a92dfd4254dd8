/*
 * Runs StoryPlayerView against a real engine video player and short clips generated into a
 * temporary folder. The fixture subscribes to the view's prepared, started, finished and error
 * events and appends each to one list, so tests can check both the order and the number of
 * notices. Preparing and playing take an unknown number of frames, so the tests poll frame by
 * frame with a limit. The rest covers the life of the render texture, showing and hiding the
 * video, and the hand-over to the checkpoint and chapter screens.
 */
#include "engine/media/media_services.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "player/view/chapter_select_screen.h"
#include "player/view/story_player_view.h"
#include "support/engine_run.h"
#include "support/make_clip.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// The chapter selection as the view hands over to it.
class FakeChapterSelect : public Component, public ChapterSelectScreen {
public:
    GameObject& ScreenObject() override { return Object(); }
    // Only records the chapter id, so a test can see how often the view handed over and with which
    // chapter.
    void ReturnToChapterSelect(const std::string& completedChapterId) override {
        returned.push_back(completedChapterId);
    }
    bool IsSelectionActive() override { return Object().ActiveInHierarchy(); }
    void ShowAllChapters() override {}

    std::vector<std::string> returned;
};

/// A view with its video surface in a 1920 x 1080 area, its own engine player, and a real clip of 320 x 180.
class StoryPlayerViewVideoTest : public ::testing::Test {
protected:
    // The media services are started before the VideoPlayer exists. The view's references are set
    // while the root is inactive, and InitializeVideoPlayer runs after it is activated and before
    // the tests' listeners are added.
    StoryPlayerViewVideoTest() {
        StartMediaServices();
        GameObject& root = GameObject::Create("View");
        root.Transform().SetSizeDelta({1920, 1080});
        root.SetActive(false);
        view = &root.AddComponent<StoryPlayerView>();
        view->videoPlayer = &root.AddComponent<VideoPlayer>();
        GameObject& container = GameObject::Create("VideoContainer", &root);
        container.Transform().Stretch();
        view->videoContainer = &container.AddComponent<CanvasGroup>();
        view->videoDisplay = &GameObject::Create("VideoDisplay", &container).AddComponent<RawImage>();
        root.SetActive(true);
        view->InitializeVideoPlayer();
        view->OnVideoPrepared.Add(nullptr, [this](VideoPlayer*) { notices.push_back("prepared"); });
        view->OnVideoStarted.Add(nullptr, [this](VideoPlayer*) { notices.push_back("started"); });
        view->OnVideoFinished.Add(nullptr, [this](VideoPlayer*) { notices.push_back("finished"); });
        view->OnVideoError.Add(nullptr, [this](VideoPlayer*, std::string) { notices.push_back("error"); });
    }

    // Writes a clip file and loads it. At 320 x 180 it has the same 16:9 shape as the 1920 x 1080
    // area, so a correct fit fills that area without bars.
    VideoClipRef Clip(const std::string& name, float seconds = 0.5f) {
        const std::string path = MakeClip(folder, {.name = name, .seconds = seconds, .width = 320, .height = 180});
        return std::make_shared<const VideoClip>(VideoClip::FromFile(path));
    }

    // Gives up silently after the limit, so the caller has to check afterwards that what it waited
    // for came to pass.
    void FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 0; frame < limit && !done(); ++frame)
            run.Frames(1);
    }

    int Count(const std::string& notice) const { return static_cast<int>(std::ranges::count(notices, notice)); }

    // Expects a clip or URL to be loaded already. It waits for preparation before playing, then
    // for the end of this one playback.
    void PlayToTheEnd() {
        view->PrepareVideo();
        FramesUntil([this] { return view->IsPrepared(); });
        view->PlayVideo();
        // The count so far is the starting point, so the helper works several times in one test:
        // after one finished clip it waits for the second notice and is not satisfied by the
        // first.
        const int finished = Count("finished");
        FramesUntil([this, finished] { return Count("finished") > finished; });
    }

    // Members are built in this order and destroyed in reverse, so the temporary folder goes
    // before the engine run ends.
    EngineRun run;
    TempFolder folder;
    StoryPlayerView* view = nullptr;
    std::vector<std::string> notices;
};

TEST_F(StoryPlayerViewVideoTest, APreparedClipGetsATextureOfItsSizeFittedToThePicture) {
    view->LoadVideoClip(Clip("a.mp4"), false, 1);
    view->PrepareVideo();
    FramesUntil([this] { return Count("prepared") > 0; });
    RenderTexture* texture = view->GetCurrentVideoTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 320);
    EXPECT_EQ(texture->Height(), 180);
    // The view, the picture on screen and the engine player must share one texture; if one of them
    // kept another, the player would draw where nobody looks.
    EXPECT_EQ(view->videoDisplay->GetRenderTexture(), texture);
    EXPECT_EQ(view->GetVideoPlayer()->TargetTexture().Get(), texture);
    EXPECT_EQ(view->videoDisplay->Transform().Rect().Size(), (Vector2{1920, 1080})) << "scaled by 6 to fill 16:9";
    EXPECT_EQ(view->videoDisplay->GetColor(), Color::Black()) << "black for the frame of the switch";
    run.Frames(1);
    EXPECT_EQ(view->videoDisplay->GetColor(), Color::White());

    view->PlayVideo();
    FramesUntil([this] { return Count("finished") > 0; });
    // The list is compared whole, so a notice that came twice, out of order or as an error would
    // fail here.
    EXPECT_EQ(notices, (std::vector<std::string>{"prepared", "started", "finished"}));
    EXPECT_TRUE(view->AreDialogAndVideoBothComplete());
}

TEST_F(StoryPlayerViewVideoTest, ThePictureFitsInsideAnyParent) {
    struct Case {
        Vector2 parent;
        Vector2 picture;
    };
    const VideoClipRef clip = Clip("fit.mp4");
    // The scale is the smaller side ratio. In 1080 x 1920 the ratios are 1080 / 320 = 3.375 and
    // 1920 / 180, about 10.7, so the picture is 320 x 3.375 = 1080 wide and 180 x 3.375 = 607.5
    // high.
    for (const Case& test : std::vector<Case>{{{1920, 1080}, {1920, 1080}}, {{1080, 1920}, {1080, 607.5f}}}) {
        // The video container is stretched over the root, so resizing the root also resizes the
        // parent that the picture is fitted into.
        view->Object().Transform().SetSizeDelta(test.parent);
        view->LoadVideoClip(clip, false, 1);
        // Called directly after loading, without preparing the clip, as only the size is of
        // interest.
        view->CreateRenderTextureForPreparedVideo();
        EXPECT_EQ(view->videoDisplay->Transform().Rect().Size(), test.picture);
        EXPECT_EQ(view->videoDisplay->Transform().AnchoredPosition(), (Vector2{0, 0}));
    }
}

TEST_F(StoryPlayerViewVideoTest, AReplacedTextureGoesTwoFramesLater) {
    view->LoadVideoClip(Clip("b.mp4"), false, 1);
    view->CreateRenderTextureForPreparedVideo();
    // The handle turns false when the texture is destroyed, so its life can be followed without
    // touching freed memory, as a plain pointer would risk.
    Handle<RenderTexture> first = view->GetCurrentVideoTexture();
    view->CreateRenderTextureForPreparedVideo();
    EXPECT_NE(view->GetCurrentVideoTexture(), first.Get()) << "a new texture on every prepared notice";
    run.Frames(1);
    EXPECT_TRUE(first) << "still there the frame after";
    run.Frames(1);
    EXPECT_FALSE(first);
}

TEST_F(StoryPlayerViewVideoTest, AClipAfterAUrlNodeStillReportsItsStart) {
    const std::string path = MakeClip(folder, {.name = "url.mp4", .seconds = 0.4f});
    // The URL is simply the path of a local file.
    view->LoadVideoURL(path, false, 1);
    PlayToTheEnd();
    EXPECT_EQ(Count("started"), 1);

    // The story player's reset leaves the player with an empty URL; the next node is a clip.
    view->ResetVideoPlayerState();
    run.Frames(2);
    view->LoadVideoClip(Clip("after.mp4", 0.4f), false, 1);
    PlayToTheEnd();
    // The counts run on over both nodes, so a clip whose start went unreported would leave this at
    // 1.
    EXPECT_EQ(Count("started"), 2);
    EXPECT_EQ(Count("finished"), 2);
}

TEST_F(StoryPlayerViewVideoTest, PreparingNeedsAUsablePlayerAndSource) {
    view->PrepareVideo();
    run.Frames(3);
    EXPECT_EQ(Count("prepared"), 0) << "no source: nothing to prepare";

    view->LoadVideoClip(Clip("c.mp4"), false, 1);
    view->videoPlayer->SetEnabled(false);
    view->PrepareVideo();
    // Checked before another frame runs, so PrepareVideo itself must enable the player.
    EXPECT_TRUE(view->videoPlayer->IsEnabled()) << "a disabled player is enabled first";
    FramesUntil([this] { return view->IsPrepared(); });
    // One notice in total: the earlier call without a source left no preparation behind that
    // completes later.
    EXPECT_EQ(Count("prepared"), 1);
    EXPECT_EQ(Count("error"), 0);
}

TEST_F(StoryPlayerViewVideoTest, ClearingThePlayerReleasesItsTexturesAtOnce) {
    view->LoadVideoClip(Clip("d.mp4"), false, 1);
    view->PrepareVideo();
    FramesUntil([this] { return view->IsPrepared(); });
    Handle<RenderTexture> texture = view->GetCurrentVideoTexture();
    // The clip is prepared but has not been played. Pausing it still sets the paused state, which
    // the clearing below has to reset.
    view->PauseVideo();
    EXPECT_TRUE(view->IsPaused());
    view->ClearVideoPlayerState();
    // No frame has run since the clearing. Unlike a texture replaced by a newer one, which lives
    // on for a frame, this one must be gone at once.
    EXPECT_FALSE(texture);
    EXPECT_EQ(view->GetCurrentVideoTexture(), nullptr);
    EXPECT_FALSE(view->IsPaused());
    EXPECT_FALSE(view->GetVideoPlayer()->Clip());

    // Emptying the screen twice is harmless, and leaves the picture black without a texture.
    view->ClearAllUIState();
    view->ClearAllUIState();
    EXPECT_EQ(view->videoDisplay->GetRenderTexture(), nullptr);
    EXPECT_EQ(view->videoDisplay->GetColor(), Color::Black());
}

TEST_F(StoryPlayerViewVideoTest, HidingTheVideoHidesTheSkipButtonToo) {
    int hidden = 0;
    view->HideVideoSkipButton.Add(nullptr, [&hidden] { ++hidden; });
    view->HideVideo();
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(view->videoContainer->Alpha(), 0);
    // Showing has to undo both effects of a hidden layer, restoring the alpha and letting the
    // container receive pointer events again.
    view->ShowVideo();
    EXPECT_FLOAT_EQ(view->videoContainer->Alpha(), 1);
    EXPECT_TRUE(view->videoContainer->BlocksRaycasts());
}

TEST_F(StoryPlayerViewVideoTest, HandsOverToTheCheckpointAndChapterScreens) {
    // Neither screen is assigned yet. The show calls must then do nothing, and the queries must
    // answer false.
    EXPECT_FALSE(view->IsCheckpointViewActive());
    view->ShowCheckpointView();
    EXPECT_FALSE(view->IsChapterSelectActive());
    view->ShowChapterSelect("ch1");

    GameObject& checkpoints = GameObject::Create("Checkpoints");
    checkpoints.SetActive(false);
    view->checkpointView = &checkpoints;
    view->ShowCheckpointView();
    EXPECT_TRUE(view->IsCheckpointViewActive());
    view->HideCheckpointView();
    EXPECT_FALSE(checkpoints.ActiveSelf());

    GameObject& selection = GameObject::Create("ChapterSelect");
    Canvas& canvas = selection.AddComponent<Canvas>();
    FakeChapterSelect& screen = selection.AddComponent<FakeChapterSelect>();
    // The canvas is disabled and the object inactive, so ShowChapterSelect has to switch on both
    // before the selection can be seen.
    canvas.SetEnabled(false);
    selection.SetActive(false);
    // The view knows the screen only by its interface, so the component's life is passed along for
    // the handle to notice when the component is destroyed.
    view->chapterSelectController = Handle<ChapterSelectScreen>(&screen, screen.Life());
    view->ShowChapterSelect("ch1");
    EXPECT_TRUE(view->IsChapterSelectActive());
    EXPECT_TRUE(canvas.IsEnabled());
    // Exactly one entry: the call made before a screen was assigned is not delivered afterwards.
    EXPECT_EQ(screen.returned, (std::vector<std::string>{"ch1"}));
    view->HideChapterSelect();
    EXPECT_FALSE(view->IsChapterSelectActive());
}

}  // namespace
}  // namespace Reelplot::Testing
