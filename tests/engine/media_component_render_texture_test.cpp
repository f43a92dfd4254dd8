/*
 * Checks where a video picture lands in a texture, and what a render texture shows while a player
 * feeds it. The placement test is a plain table over PlacePicture and needs no player. The fixture
 * tests begin with a playing clip already shown in a texture of 320 x 180, then step frames by
 * hand and watch the texture handle, its version and its pixels. The last test has no window and
 * expects pictures to be reported, but no texture or pixels.
 */
#include "engine/media/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/game_object.h"
#include "media_component_run.h"
#include "support/offscreen_window.h"

#include <cmath>
#include <memory>

namespace Reelplot::Testing {
namespace {

using Testing::PixelNear;

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.width, expected.width, 1e-4f);
    EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST(MediaComponentAspect, LaysPicturesIntoTextures) {
    struct Case {
        VideoAspectMode mode;
        Vector2 picture;
        Vector2 target;
        Rect area;
        Rect uv;
    };
    // At 1080 wide the clip is 607.5 high, which is 0.3164 of 1920, so its area starts at 0.3418.
    const float tall = 1080.0f * 720 / 1280 / 1920;      // a landscape clip fitted across a portrait texture
    // At 1920 high the clip is 3413.3 wide and 1080 of that is seen, again 0.3164, with equal
    // parts cut from both sides.
    const float cut = 1080.0f / (1280.0f * 1920 / 720);  // the same clip covering it
    // The area is the part of the target that is filled, the uv the part of the picture that is
    // seen. Fitting 160 x 120 into 320 x 120 by width gives 320 x 240, so only the middle half of
    // its height shows, from 0.25 to 0.75. A picture of no size must give whole rectangles, not
    // the result of dividing by zero.
    const Case cases[] = {
        {VideoAspectMode::FitInside, {1280, 720}, {1920, 1080}, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {VideoAspectMode::FitInside, {1280, 720}, {1080, 1920}, {0, (1 - tall) / 2, 1, tall}, {0, 0, 1, 1}},
        {VideoAspectMode::FitOutside, {1280, 720}, {1080, 1920}, {0, 0, 1, 1}, {(1 - cut) / 2, 0, cut, 1}},
        {VideoAspectMode::Stretch, {1280, 720}, {1080, 1920}, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {VideoAspectMode::NoScaling, {160, 120}, {320, 240}, {0.25f, 0.25f, 0.5f, 0.5f}, {0, 0, 1, 1}},
        {VideoAspectMode::NoScaling, {640, 480}, {320, 240}, {0, 0, 1, 1}, {0.25f, 0.25f, 0.5f, 0.5f}},
        {VideoAspectMode::FitVertically, {160, 120}, {320, 120}, {0.25f, 0, 0.5f, 1}, {0, 0, 1, 1}},
        {VideoAspectMode::FitHorizontally, {160, 120}, {320, 120}, {0, 0, 1, 1}, {0, 0.25f, 1, 0.5f}},
        {VideoAspectMode::FitInside, {0, 0}, {320, 120}, {0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& placing : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(placing.mode) << " " << placing.picture.x << "x"
                                        << placing.picture.y << " into " << placing.target.x << "x"
                                        << placing.target.y);
        const PicturePlacement placement = PlacePicture(placing.mode, placing.picture, placing.target);
        ExpectRectNear(placement.area, placing.area);
        ExpectRectNear(placement.uv, placing.uv);
        EXPECT_EQ(placement.CoversAll(), placing.area == Rect(0, 0, 1, 1));
    }
}

/// A player of a moving picture of 160 x 120, shown in a render texture of 320 x 180 with a headless window open.
class MediaComponentRenderTexture : public MediaComponents {
protected:
    void SetUp() override {
        // The window comes before the player, since without one the player has no texture to show,
        // as the last test checks.
        window = std::make_unique<Window>(WindowSettings{"media", 320, 180, true});
        player = &AddPlayer(MakeClip(folder, {.seconds = 2, .audioCodec = ""}));
        shown = &RenderTexture::New(320, 180, {.depthBits = 24});
        shown->Create();
        player->SetTargetTexture(shown);
        player->Play();
        // FramesUntil gives up quietly after 600 frames, so a clip that never prepares only shows
        // in the checks of the tests.
        FramesUntil([&] { return player->IsPrepared(); });
        // At 60 frames and 30 pictures a second, three frames are enough for a new picture to
        // reach the texture.
        run.Frames(3);
    }
    void TearDown() override { window.reset(); }

    PixelBuffer DrawOnScreen(const RenderTexture& texture, const Rect& uv = {0, 0, 1, 1}) {
        Renderer& graphics = window->Graphics();
        // Blue behind the quad keeps a spot left undrawn from passing for a black bar.
        graphics.BeginFrame(Color{0, 0, 1, 1});
        DrawRenderTexture(graphics, Quad::FromRect({0, 0, 320, 180}), texture, uv);
        graphics.EndFrame();
        return window->Screenshot();
    }

    std::unique_ptr<Window> window;
    VideoPlayer* player = nullptr;
    RenderTexture* shown = nullptr;
};

/// The mean difference of two pictures of one size over their colour channels; large when the sizes differ.
double MeanDifference(const PixelBuffer& a, const PixelBuffer& b) {
    // Empty pictures count as different, so two failed reads never pass for a match and the
    // division below is never 0 by 0.
    if (a.width != b.width || a.height != b.height || a.IsEmpty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3)
            sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    // Three of every four bytes were summed: 320 x 180 pixels are 230400 bytes, of which 172800
    // count.
    return sum / (static_cast<double>(a.rgba.size()) * 0.75);
}

TEST_F(MediaComponentRenderTexture, ShowsThePlayersPictureWithoutACopy) {
    const Texture texture = shown->CurrentTexture();
    ASSERT_TRUE(texture);
    // Still YUV, equal to the player's own handle and 160 wide, not 320: the texture passes on the
    // decoded picture instead of a converted one.
    EXPECT_TRUE(texture.IsYuv());
    EXPECT_EQ(texture, player->CurrentTexture());
    EXPECT_EQ(texture.Width(), 160);

    const int textures = LiveTextureCount();
    std::uint64_t version = shown->Version();
    int changes = 0;
    for (int frame = 0; frame < 10; ++frame) {
        run.Frames(1);
        changes += shown->Version() != version;
        version = shown->Version();
    }
    EXPECT_EQ(changes, 5) << "30 pictures a second, at 60 frames";
    EXPECT_EQ(LiveTextureCount(), textures) << "no texture is made per picture";
    EXPECT_EQ(shown->CurrentTexture(), texture);

    // Fitted inside: 240 x 180 in the middle, with black bars of 40 on either side.
    const PixelBuffer pixels = shown->ReadPixels();
    ASSERT_EQ(pixels.width, 320);
    // The picture spans columns 40 to 280, so 38 and 282 are just inside the bars and 42, below,
    // is just inside the picture.
    for (const int x : {5, 38, 282, 315})
        EXPECT_TRUE(PixelNear(pixels, x, 90, Color::Black())) << x;
    EXPECT_FALSE(PixelNear(pixels, 42, 90, Color::Black(), 4));
    EXPECT_EQ(shown->CurrentTexture(), texture) << "reading shows the same";

    // A raw image draws it so too, also a part of it.
    const PixelBuffer screen = DrawOnScreen(*shown);
    EXPECT_LT(MeanDifference(screen, pixels), 3);
    const PixelBuffer rightHalf = DrawOnScreen(*shown, {0.5f, 0, 0.5f, 1});
    // Screen column x shows texture column 160 + x / 2: 250 falls on 285, in the bar, and 230 on
    // 275, in the picture.
    EXPECT_TRUE(PixelNear(rightHalf, 250, 90, Color::Black()));
    EXPECT_TRUE(PixelNear(rightHalf, 230, 90, pixels.ColorAt(275, 90), 40));

    player->SetAspectMode(VideoAspectMode::Stretch);
    // No frame runs between the change and the read; column 10 was in the bar until now.
    EXPECT_FALSE(PixelNear(shown->ReadPixels(), 10, 90, Color::Black(), 4)) << "an aspect change shows at once";
}

TEST_F(MediaComponentRenderTexture, ShowsThePictureInItsColours) {
    const std::string path = folder / "plain.mp4";
    RunTool({"ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
             "color=c=0x3366cc:size=160x120:rate=30:duration=1", "-c:v", "libx264", "-pix_fmt", "yuv420p", path});
    VideoPlayer& plain = AddPlayer(path, "Plain");
    // Create is not called here: taking the player's picture has to create the texture.
    RenderTexture& texture = RenderTexture::New(80, 60);
    plain.SetTargetTexture(&texture);
    // Prepared but never played: the first picture has to arrive with preparing alone.
    plain.Prepare();
    FramesUntil([&] { return plain.IsPrepared(); });
    const PixelBuffer pixels = texture.ReadPixels();
    ASSERT_EQ(pixels.width, 80);
    EXPECT_TRUE(PixelNear(pixels, 40, 30, Color::FromBytes(0x33, 0x66, 0xcc), 10));
    EXPECT_TRUE(PixelNear(pixels, 1, 1, Color::FromBytes(0x33, 0x66, 0xcc), 10));
}

TEST_F(MediaComponentRenderTexture, KeepsItsLastPictureWhenThePlayerMovesOn) {
    RenderTexture& next = RenderTexture::New(320, 180);
    next.Create();
    const PixelBuffer before = shown->ReadPixels();
    const std::uint64_t version = shown->Version();
    player->SetTargetTexture(&next);
    EXPECT_EQ(next.CurrentTexture(), shown->CurrentTexture()) << "the new one starts with the last picture";
    run.Frames(6);
    EXPECT_EQ(shown->Version(), version);
    EXPECT_NE(next.CurrentTexture(), shown->CurrentTexture());
    EXPECT_EQ(MeanDifference(shown->ReadPixels(), before), 0) << "the old one keeps its picture";
    EXPECT_GT(MeanDifference(next.ReadPixels(), before), 1) << "the new one moves on";

    const PixelBuffer last = next.ReadPixels();
    // Destroyed at once, not at the end of the frame, so the frames below run with no player. The
    // fixture's pointer dangles from here on.
    DestroyImmediate(&player->Object());
    run.Frames(3);
    EXPECT_TRUE(next.CurrentTexture()) << "after its player went";
    EXPECT_EQ(MeanDifference(next.ReadPixels(), last), 0);
}

TEST_F(MediaComponentRenderTexture, GetsPixelsOfItsOwnOnlyByCopyOrDrawing) {
    RenderTexture& snapshot = RenderTexture::New(320, 180);
    ASSERT_TRUE(snapshot.Create());
    EXPECT_FALSE(snapshot.CurrentTexture()) << "created, it holds nothing yet";
    ASSERT_TRUE(snapshot.CopyFrom(*shown));
    EXPECT_TRUE(snapshot.CurrentTexture().IsRenderTarget());
    const PixelBuffer copied = snapshot.ReadPixels();
    EXPECT_LT(MeanDifference(copied, shown->ReadPixels()), 1);
    run.Frames(6);
    EXPECT_EQ(MeanDifference(snapshot.ReadPixels(), copied), 0) << "a copy does not follow the player";

    // Drawing into the player's texture shows until its next picture.
    Renderer& graphics = window->Graphics();
    graphics.PushTarget(shown->DrawTarget());
    graphics.DrawQuad(Quad::FromRect({0, 0, 20, 20}), Color{1, 0, 0, 1});
    graphics.PopTarget();
    EXPECT_TRUE(shown->CurrentTexture().IsRenderTarget());
    // (10, 10) lies in the red square and (10, 90) below it in the old bar, which has to survive
    // the switch to pixels of its own.
    EXPECT_TRUE(PixelNear(shown->ReadPixels(), 10, 10, Color{1, 0, 0, 1}));
    EXPECT_TRUE(PixelNear(shown->ReadPixels(), 10, 90, Color::Black())) << "drawn over the picture it showed";
    // A new picture is due every second frame, so three frames suffice; running out of them is
    // caught by the check below.
    FramesUntil([&] { return shown->CurrentTexture().IsYuv(); }, 3);
    EXPECT_TRUE(shown->CurrentTexture().IsYuv());
}

TEST_F(MediaComponentRenderTexture, ReleasesAndIsDestroyed) {
    const int live = LiveRenderTextureCount();
    shown->Release();
    EXPECT_FALSE(shown->IsCreated());
    EXPECT_FALSE(shown->CurrentTexture());
    FramesUntil([&] { return shown->IsCreated(); }, 3);
    EXPECT_TRUE(shown->CurrentTexture()) << "the player's next picture creates it again";

    // The handle empties when the texture is destroyed, while the plain pointer would dangle, so
    // the checks after Destroy do not use the pointer.
    const Handle<RenderTexture> handle(shown);
    Destroy(shown);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(player->TargetTexture());
    EXPECT_EQ(LiveRenderTextureCount(), live - 1);
    run.Frames(5);
    EXPECT_TRUE(player->IsPlaying()) << "a player without its target plays on";
    EXPECT_TRUE(player->CurrentTexture());
}

TEST_F(MediaComponents, RenderTexturesNeedNoWindow) {
    VideoPlayer& player = AddPlayer(MakeClip(folder, {}));
    RenderTexture& shown = RenderTexture::New(160, 120);
    EXPECT_TRUE(shown.Create());
    player.SetTargetTexture(&shown);
    PlayerLog log(player);
    player.Play();
    run.Frames(10);
    EXPECT_GT(log.Frames().size(), 3u);
    EXPECT_FALSE(shown.CurrentTexture());
    EXPECT_FALSE(player.CurrentTexture());
    EXPECT_TRUE(shown.ReadPixels().IsEmpty());
    EXPECT_FALSE(shown.CopyFrom(shown));
    EXPECT_FALSE(RenderTexture::New(0, 10).Create());
}

}  // namespace
}  // namespace Reelplot::Testing
