/*
 * Drives the video player adapters, the factory that makes them and the render strategies through
 * a stepped run, checking state after a known number of frames rather than after real time. One
 * fixture builds an engine player with its adapter and generates the clips; a second adds a canvas
 * surface for the strategies. The engine adapter's tests decode real clips. The native layer's
 * tests instead set ids by hand and feed it callback messages, because that layer never reports
 * playback by itself here.
 */
#include "engine/media/media_services.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "player/video/engine_video_player_adapter.h"
#include "player/video/video_player_factory.h"
#include "player/video/video_render_strategy.h"
#include "player/video/we_chat_native_video_player.h"
#include "player/video/we_chat_native_video_player_adapter.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <functional>

namespace Reelplot::Testing {
namespace {

class VideoPlayersTest : public VariableFixture {
protected:
    // Runs before any test body, so the media services are up by the time a test adds its first
    // player.
    VideoPlayersTest() { StartMediaServices(); }

    /// The adapter over a fresh engine player on one object.
    EngineVideoPlayerAdapter& Adapter() {
        GameObject& object = GameObject::Create("Screen");
        player = &object.AddComponent<VideoPlayer>();
        // The factory attaches the adapter to the object it is given, so the concrete type can be
        // fetched from that object afterwards; the tests need it for calls such as Initialize.
        Handle<IVideoPlayer> made = VideoPlayerFactory::CreateVideoPlayer(&object, player, nullptr);
        return *object.GetComponent<EngineVideoPlayerAdapter>();
    }

    // Each call builds a new VideoClip, even with equal options. A test that needs the same clip
    // twice must keep the returned reference.
    VideoClipRef Clip(ClipOptions options = {}) {
        return std::make_shared<const VideoClip>(VideoClip::FromFile(MakeClip(folder, options)));
    }

    // The condition is tested before each frame, so one that already holds runs no frames.
    // Reaching the limit fails nothing here: the caller's next expectations have to catch a wait
    // that ran out.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        int frames = 0;
        for (; frames < limit && !done(); ++frames)
            run->Frames(1);
        return frames;
    }

    // Null until Adapter() is called, and replaced by each further call. The component belongs to
    // its game object, not to the fixture.
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayersTest, PlayBeforePreparingPlaysOneFrameLaterAndPlayWhilePlayingStartsOver) {
    EngineVideoPlayerAdapter& adapter = Adapter();
    adapter.LoadVideoClip(Clip(), false, 0.5f);
    EXPECT_FLOAT_EQ(adapter.Volume(), 0.5f);
    adapter.Play();
    EXPECT_FALSE(adapter.IsPlaying());
    run->Frames(1);  // a stepped run prepares within the frame
    EXPECT_TRUE(adapter.IsPrepared());
    EXPECT_TRUE(adapter.IsPlaying());
    run->Frames(10);
    EXPECT_GT(adapter.CurrentFrame(), 0);
    // Play on a playing adapter is a restart spread over two frames: it stops and rewinds to frame
    // 0 at once, and playback resumes in the next frame. The checks on either side of the step
    // below hold both halves.
    adapter.Play();
    EXPECT_FALSE(adapter.IsPlaying()) << "playing: stopped first";
    EXPECT_EQ(adapter.CurrentFrame(), 0);
    run->Frames(1);
    EXPECT_TRUE(adapter.IsPlaying()) << "and played again a frame later, still prepared";
    // No frame runs between Pause and the check, so a resume that waited a frame, as the restart
    // above does, would fail here.
    adapter.Pause();
    adapter.Play();
    EXPECT_TRUE(adapter.IsPlaying()) << "prepared and paused: at once";
}

TEST_F(VideoPlayersTest, RelaysEachNoticeOnceAndALoopPointAtEveryPass) {
    EngineVideoPlayerAdapter& adapter = Adapter();
    int prepared = 0, started = 0, finished = 0;
    adapter.OnVideoPrepared().Add(nullptr, [&](VideoPlayer*) { ++prepared; });
    adapter.OnVideoStarted().Add(nullptr, [&](VideoPlayer*) { ++started; });
    adapter.OnVideoFinished().Add(nullptr, [&](VideoPlayer* from) {
        EXPECT_EQ(from, player);
        ++finished;
    });
    // The reference is kept because the double load below must pass the identical clip; a second
    // Clip() call would count as a different one.
    const VideoClipRef clip = Clip({.seconds = 0.5f});
    // Loading the same clip again, or initialising again, registers nothing twice.
    adapter.LoadVideoClip(clip, true, 1);
    adapter.LoadVideoClip(clip, true, 1);
    adapter.Initialize();
    adapter.Prepare();
    FramesUntil([&] { return adapter.IsPrepared(); });
    adapter.Play();
    // The wait ends at the frame where the count reaches two, which is why exactly 2 can be
    // expected below. The single start beside it shows that passing a loop point is not relayed as
    // a new start.
    FramesUntil([&] { return finished >= 2; }, 300);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(adapter.IsPlaying()) << "a loop goes on through its loop points";
}

TEST_F(VideoPlayersTest, ADifferentUrlStopsTheOldClipTheSameUrlDoesNot) {
    EngineVideoPlayerAdapter& adapter = Adapter();
    const std::string path = MakeClip(folder, {.name = "a.mp4"});
    adapter.LoadVideoURL(path, false, 1);
    adapter.Prepare();
    FramesUntil([&] { return adapter.IsPrepared(); });
    adapter.Play();
    run->Frames(3);
    adapter.LoadVideoURL(path, false, 1);
    EXPECT_TRUE(adapter.IsPlaying());
    adapter.LoadVideoURL(MakeClip(folder, {.name = "b.mp4"}), false, 1);
    EXPECT_FALSE(adapter.IsPlaying());
    // Three loads have gone through the adapter by now, yet each of these counts is still one:
    // neither reloading nor changing the address adds to them.
    EXPECT_EQ(player->errorReceived.Count(), 1);
    EXPECT_EQ(player->started.Count(), 1);
}

TEST_F(VideoPlayersTest, MissingPlayersAndSourcesAreRefusedWithoutHarm) {
    GameObject& object = GameObject::Create("Screen");
    EXPECT_FALSE(VideoPlayerFactory::CreateVideoPlayer(nullptr, nullptr, nullptr));
    EXPECT_FALSE(VideoPlayerFactory::CreateVideoPlayer(&object, nullptr, nullptr));
    EXPECT_TRUE(Logged("【VideoPlayerFactory】gameObject为null，无法创建视频播放器"));

    // Added directly instead of through the factory, so this adapter has no player behind it.
    // Calls do nothing and the getters answer with defaults: not playing, 0 frames, volume 1.
    EngineVideoPlayerAdapter& bare = object.AddComponent<EngineVideoPlayerAdapter>();
    bare.Play();
    bare.LoadVideoURL("clip.mp4", true, 1);
    EXPECT_FALSE(bare.IsPlaying());
    EXPECT_EQ(bare.FrameCount(), 0);
    EXPECT_FLOAT_EQ(bare.Volume(), 1);

    EngineVideoPlayerAdapter& adapter = Adapter();
    adapter.LoadVideoURL("", false, 1);
    adapter.LoadVideoClip(nullptr, false, 1);
    EXPECT_TRUE(player->Url().empty());
    EXPECT_FALSE(player->Clip());
}

TEST_F(VideoPlayersTest, TheNativeLayerAdapterCountsAStoredUrlAsPrepared) {
    GameObject& object = GameObject::Create("Screen");
    // The native player sits on a child and null is passed to the factory below, so the adapter
    // can only come from a search of the children. The warning about the null argument is logged
    // even though that search succeeds.
    WeChatNativeVideoPlayer& native = GameObject::Create("Native", &object).AddComponent<WeChatNativeVideoPlayer>();
    Handle<IVideoPlayer> made = VideoPlayerFactory::CreateWeChatAdapter(&object, nullptr);
    ASSERT_TRUE(made) << "found among the object's children";
    EXPECT_TRUE(Logged("【VideoPlayerFactory】weChatVideoPlayer为null，无法创建微信适配器"));
    int prepared = 0;
    made->OnVideoPrepared().Add(nullptr, [&](VideoPlayer* from) {
        // No engine player stands behind this adapter, so its listeners receive null and must not
        // dereference the argument.
        EXPECT_EQ(from, nullptr);
        ++prepared;
    });
    // Nothing is loaded yet, so Prepare raises no notice; the same call after the load raises
    // exactly one.
    made->Prepare();
    EXPECT_EQ(prepared, 0);
    made->LoadVideoURL("https://example.com/a.mp4", true, 0.3f);
    EXPECT_TRUE(made->IsPrepared());
    made->Prepare();
    EXPECT_EQ(prepared, 1);
    made->Play();
    EXPECT_FALSE(made->IsPlaying()) << "no native layer on this platform";
    // Play still hands the address and the loop flag to the native component, although playback
    // cannot begin.
    EXPECT_EQ(native.currentUrl, "https://example.com/a.mp4");
    EXPECT_TRUE(native.loop);
    made->SetFrame(3);
    EXPECT_TRUE(Logged("【WeChatNativeVideoPlayerAdapter】微信原生播放器不支持SetFrame"));
    made->Stop();
    EXPECT_FALSE(made->IsPrepared());
}

TEST_F(VideoPlayersTest, TheNativeLayerOnlyRecordsWhatItIsAskedAndStopsLateEndsOfItsOwnVideoOnly) {
    WeChatNativeVideoPlayer& native = GameObject::Create("Native").AddComponent<WeChatNativeVideoPlayer>();
    native.PlayVideo("https://example.com/a.mp4");
    native.StopVideo();
    EXPECT_FALSE(native.IsPlaying());
    EXPECT_EQ(native.currentUrl, "https://example.com/a.mp4") << "no video is current, so there is nothing to stop";
    EXPECT_FALSE(engineLog.empty());

    int ended = 0;
    native.OnVideoEnded.Add(nullptr, [&] { ++ended; });
    native.SetDestroyOnEnded(true);
    // The id is set by hand, since no native layer assigns one here; the stop that follows an end
    // depends on it.
    native.currentVideoId = 4;
    native.OnNativeVideoCallback(R"({"type": "onPlay"})");
    EXPECT_TRUE(native.IsPlaying());
    native.OnNativeVideoCallback(R"({"type": "onEnded"})");
    EXPECT_EQ(ended, 1);
    // The end of video 4 has scheduled a stop that is still pending. When it comes due within the
    // 0.2 seconds below, it finds 5 current and leaves it alone. The second end arrives while 5 is
    // current, so that stop goes through and resets the id to -1.
    native.currentVideoId = 5;  // another video became current before the delayed stop
    run->Seconds(0.2f);
    EXPECT_EQ(native.currentVideoId, 5);
    native.OnNativeVideoCallback(R"({"type": "onEnded"})");
    run->Seconds(0.2f);
    EXPECT_EQ(native.currentVideoId, -1);
    native.OnNativeVideoCallback("not json");
    EXPECT_FALSE(engineLog.empty());
}

TEST_F(VideoPlayersTest, ASecondOverlayDestroysItself) {
    WeChatVideoUIOverlay& first = GameObject::Create("Overlay").AddComponent<WeChatVideoUIOverlay>();
    GameObject::Create("Overlay2").AddComponent<WeChatVideoUIOverlay>();
    // The count is taken after a frame has run, by which time the second overlay has removed
    // itself and the first is still the instance.
    run->Frames(1);
    EXPECT_EQ(WeChatVideoUIOverlay::Instance(), &first);
    EXPECT_EQ(FindObjectsOfType<WeChatVideoUIOverlay>(true).size(), 1u);
}

class RenderStrategyTest : public VideoPlayersTest {
protected:
    RenderStrategyTest() {
        GameObject& surface = GameObject::Create("Surface");
        container = &surface.AddComponent<CanvasGroup>();
        // The display is a child of the container, so deactivating the container would take the
        // display out of view with it. The hiding checks therefore look at the two objects
        // separately.
        display = &GameObject::Create("Display", &surface).AddComponent<RawImage>();
    }

    CanvasGroup* container = nullptr;
    RawImage* display = nullptr;
};

TEST_F(RenderStrategyTest, TheDisplayStaysBlackUntilShownAndHidingLeavesTheContainerInPlace) {
    std::shared_ptr<IVideoRenderStrategy> strategy = VideoRenderStrategyFactory::CreateRenderStrategy();
    // The first strategy is still held during the comparison, so a new one cannot reuse its
    // address and the inequality is meaningful.
    EXPECT_NE(strategy, VideoRenderStrategyFactory::CreateRenderStrategy()) << "a fresh one on every call";
    ASSERT_TRUE(strategy->RequiresRenderTexture());
    strategy->Initialize(container, display);
    EXPECT_EQ(display->GetColor(), Color::Black());

    RenderTexture* texture = strategy->CreateRenderTexture(nullptr, 320, 180);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsCreated());
    strategy->SetVideoTexture(texture, display);
    EXPECT_EQ(display->GetRenderTexture(), texture);
    // Assigning a texture does not reveal it; the colour turns white only in ShowVideo.
    EXPECT_EQ(display->GetColor(), Color::Black());
    strategy->ShowVideo(container, display);
    EXPECT_EQ(display->GetColor(), Color::White());

    strategy->HideVideo(container, display);
    EXPECT_FALSE(display->Object().ActiveSelf());
    // The container stays active and is hidden by zero alpha with raycasts off, so it neither
    // shows nor takes input. ShowVideo has to undo all three changes, as checked below.
    EXPECT_TRUE(container->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(container->Alpha(), 0);
    EXPECT_FALSE(container->BlocksRaycasts());
    strategy->ShowVideo(container, display);
    EXPECT_TRUE(display->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(container->Alpha(), 1);
    EXPECT_TRUE(container->BlocksRaycasts());

    strategy->SetVideoTexture(nullptr, display);
    EXPECT_TRUE(Logged("【视频渲染】标准策略-texture为null，无法设置"));
    // The strategy does not keep the texture for itself; the test that asked for it destroys it.
    Destroy(texture);
}

TEST_F(RenderStrategyTest, TexturesTakeTheClipsSizeElseTheDefaultWithOneWarning) {
    StandardVideoRenderStrategy strategy;
    VideoPlayer& player = GameObject::Create("Player").AddComponent<VideoPlayer>();
    // The clip's 320x240 must win over the 1920x1080 passed as the default.
    player.SetClip(VideoClip::FromFile(MakeClip(folder, {.width = 320, .height = 240})));
    RenderTexture* sized = strategy.CreateRenderTexture(&player, 1920, 1080);
    EXPECT_EQ(sized->Width(), 320);
    EXPECT_EQ(sized->Height(), 240);

    player.SetClip({});
    player.SetSource(VideoSource::Url);
    player.SetUrl(MakeClip(folder, {.name = "url.mp4"}));  // not prepared: no size yet
    // Emptied so that the size check below counts only what the fallback call logs.
    logged.clear();
    RenderTexture* fallback = strategy.CreateRenderTexture(&player, 1920, 1080);
    EXPECT_EQ(fallback->Width(), 1920);
    EXPECT_EQ(fallback->Height(), 1080);
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_TRUE(Logged("【视频渲染】标准策略-尺寸无效，使用默认尺寸: 1920x1080"));
    Destroy(sized);
    Destroy(fallback);
}

TEST_F(RenderStrategyTest, TheNativeLayerStrategyKeepsTheCanvasSurfaceOutOfTheWay) {
    WeChatVideoRenderStrategy strategy;
    EXPECT_FALSE(strategy.RequiresRenderTexture());
    // Null is the normal answer here, not a failure, so callers should ask RequiresRenderTexture
    // first.
    EXPECT_EQ(strategy.CreateRenderTexture(nullptr, 1920, 1080), nullptr);
    // Showing does the reverse of the standard strategy: it deactivates the container and disables
    // the display.
    strategy.ShowVideo(container, display);
    EXPECT_FALSE(container->Object().ActiveSelf());
    EXPECT_FALSE(display->IsEnabled());
}

}  // namespace
}  // namespace Reelplot::Testing
