/*
 * Runs the start-up splash from its configuration document to the removal of its canvas, on a
 * headless window with stepped frames. A test writes one or both copies of the document, then
 * Start saves the picture, creates run and window, and calls the two entry points in the engine's
 * order. From there the tests step frames and find the splash by its object names. The last test
 * skips all of that and calls the document helpers directly, covering which source wins, how image
 * paths are cleaned and which documents count as usable.
 */
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/render/image_codec.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/window.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "menus/startup_splash_runner.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view builtInPath = "content/resources/GameProduceFiles/Configs/StartupSplashConfig.json";
constexpr std::string_view streamingPath = "content/streaming/GameProduceFiles/Configs/StartupSplashConfig.json";

// The texts go into the JSON as they are. A backslash in the image path must therefore come
// already escaped, and extra has to begin with a comma.
std::string Document(bool enabled, std::string_view image, std::string_view extra = "") {
    return std::string(R"({"enabled": )") + (enabled ? "true" : "false") + R"(, "imagePath": ")" + std::string(image) +
           "\"" + std::string(extra) + "}";
}

/// A run on a headless 1280 x 720 window, with the two copies of the document written as each test wants, and the
/// two start-up entry points called as the engine calls them.
class StartupSplash : public ::testing::Test {
protected:
    // The test's documents must be written before this call, because the first entry point below
    // looks for them straight away.
    void Start() {
        Engine::PixelBuffer picture(64, 128);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.SetColor(x, y, {0.9f, 0.7f, 0.3f, 1});
        // The empty file puts the path in place, and the PNG is then saved over it.
        folder.Write("content/resources/Splash/Logo.png", "");
        ASSERT_TRUE(Engine::SavePng(picture, folder / "content/resources/Splash/Logo.png"));
        run = std::make_unique<EngineRun>(
            Engine::LaunchOptions{.contentFolder = folder / "content", .dataFolder = folder / "data", .stepped = true});
        Engine::StartEngineServices();
        window = std::make_unique<Engine::Window>();
        // The order matters: this prepares the document before the scene exists, and Bootstrap
        // afterwards builds the splash.
        StartupSplashRunner::PrewarmSplashConfigBeforeSceneLoad();
        StartupSplashRunner::Bootstrap();
    }

    ~StartupSplash() override {
        // The window goes before the run it was created in, the reverse of Start.
        window.reset();
        run.reset();
    }

    static GameObject* Canvas() { return GameObject::Find("StartupSplashCanvas"); }
    static GameObject* Image() { return GameObject::Find("SplashImage"); }

    /// Frames until the splash canvas is gone, at most `limit`.
    int FramesUntilGone(int limit) {
        // A result equal to the limit means that the canvas was still there when counting stopped.
        // The tests therefore ask for a number well below the limit they pass.
        int frames = 0;
        while (Canvas() && frames < limit) {
            run->Frames(1);
            ++frames;
        }
        return frames;
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::unique_ptr<Engine::Window> window;
};

TEST_F(StartupSplash, FadesTheImageInHoldsItAndFadesOutWithTheBackgroundWhateverTheTimeScale) {
    // In the raw string the doubled backslashes are JSON escapes, so the path reads as
    // \Splash\Logo.PNG and has to be normalised to find the picture. The background values lie
    // outside 0 to 1 on purpose.
    folder.Write(builtInPath, Document(true, R"(\\Splash\\Logo.PNG)",
                                       R"(, "backgroundR": 2, "backgroundA": -1, "fadeInSeconds": 0.5,
                                          "holdSeconds": 1, "fadeOutSeconds": 0.5)"));
    Start();
    run->Frames(1);
    ASSERT_TRUE(Canvas());
    EXPECT_EQ(Canvas()->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
    const Engine::Image* background = Canvas()->FindChild("Background")->GetComponent<Engine::Image>();
    // Red 2 is clamped to 1 and alpha -1 to 0, while the green and blue left out stay at 0.
    EXPECT_EQ(background->GetColor(), (Color{1, 0, 0, 0}));

    // Game time stands still from here on. A fade or hold counted in scaled time would stay where
    // it is and the canvas would not go.
    Engine::Time().timeScale = 0;
    // The picture arrives some frames after the canvas, so the loop waits for it, up to ten
    // frames.
    for (int frame = 0; frame < 10 && !Image(); ++frame)
        run->Frames(1);
    ASSERT_TRUE(Image());
    // The picture takes the screen's width and keeps its proportions: taller than the screen, it is cut.
    EXPECT_EQ(Image()->Transform().SizeDelta(), (Vector2{1280, 2560}));
    EXPECT_TRUE(Image()->IsChildOf(*Canvas()->FindChild("SplashMask")));
    // Half of the 0.5 s fade. The wide range allows for the frames already spent since the picture
    // appeared.
    run->Seconds(0.25f);
    const float fadingIn = Image()->GetComponent<Engine::CanvasGroup>()->Alpha();
    EXPECT_GT(fadingIn, 0.2f);
    EXPECT_LT(fadingIn, 0.8f);
    // About 1.25 s in, inside the hold that lasts from 0.5 to 1.5 s, so both alphas are full. Some
    // 0.75 s of hold and fade-out remain for the count below.
    run->Seconds(1);
    EXPECT_EQ(Image()->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_EQ(Canvas()->GetComponent<Engine::CanvasGroup>()->Alpha(), 1);
    EXPECT_LT(FramesUntilGone(120), 60);
    EXPECT_FALSE(GameObject::Find("StartupSplashRunner"));
}

TEST_F(StartupSplash, WithoutAUsableDocumentTheBlackShellIsRemovedOnceTheDocumentWasLookedFor) {
    // The document is enabled, but an image path of blanks is as good as none, so it does not
    // count as usable.
    folder.Write(builtInPath, Document(true, "   "));
    Start();
    run->Frames(1);
    ASSERT_TRUE(Canvas());
    const Engine::Image* background = Canvas()->FindChild("Background")->GetComponent<Engine::Image>();
    // Opaque black, as no document supplied a colour.
    EXPECT_EQ(background->GetColor(), (Color{0, 0, 0, 1}));
    EXPECT_LT(FramesUntilGone(200), 130);
    EXPECT_FALSE(Image());
    EXPECT_FALSE(GameObject::Find("StartupSplashRunner"));
}

TEST_F(StartupSplash, AnEnabledStreamingCopyWinsOverADisabledBuiltInOne) {
    folder.Write(builtInPath, Document(false, "Splash/Logo"));
    folder.Write(streamingPath, Document(true, "Splash/Logo.png", R"(, "holdSeconds": 0)"));
    Start();
    run->Frames(1);
    bool shown = false;
    // The picture has gone again by the time the canvas is removed, so each frame is checked and
    // one sighting is remembered.
    for (int frame = 0; frame < 200 && Canvas(); ++frame) {
        run->Frames(1);
        shown = shown || Image();
    }
    EXPECT_TRUE(shown);
    // Confirms the source as well: the built-in copy is disabled, and the cached text has to carry
    // the rank of the streaming one.
    EXPECT_EQ(StartupSplashRunner::CachedSplashJsonRank(), StartupSplashRunner::StreamingAssetsRank);
}

TEST(StartupSplashDocument, TheCacheKeepsTheBetterSourceAndImagePathsAreNormalised) {
    EngineRun run;
    // Empty text is refused even at the higher rank; otherwise it would block every later, usable
    // source of a lower rank.
    StartupSplashRunner::TryUpdateCachedSplashJson("", 2);
    EXPECT_FALSE(StartupSplashRunner::CachedSplashJson());
    StartupSplashRunner::TryUpdateCachedSplashJson("streaming", 2);
    // A lower rank does not replace what is cached, but an equal one does, as the next update
    // shows. The latest text of the best source therefore wins.
    StartupSplashRunner::TryUpdateCachedSplashJson("built-in", 1);
    EXPECT_EQ(StartupSplashRunner::CachedSplashJson(), "streaming");
    StartupSplashRunner::TryUpdateCachedSplashJson("newer streaming", 2);
    EXPECT_EQ(StartupSplashRunner::CachedSplashJson(), "newer streaming");

    // Blanks at the ends and all leading slashes go, backslashes turn into slashes, and a known
    // ending is cut whatever its case. A bare ".png" stays, as cutting it would leave nothing, and
    // ".webp" is not among the endings cut.
    const std::pair<const char*, const char*> paths[] = {
        {"\\Splash\\Logo.PNG", "Splash/Logo"},
        {".png", ".png"},
        {"  /a/b.jpeg ", "a/b"},
        {"a/b.webp", "a/b.webp"},
        {"   ", ""},
        {"//x.JPG", "x"},
    };
    for (const auto& [raw, expected] : paths)
        EXPECT_EQ(StartupSplashRunner::NormalizeImageResourcePath(raw), expected) << raw;

    std::optional<StartupSplashConfigData> config;
    // Text that cannot be parsed gives false and leaves the config empty, with no exception for
    // the caller to handle.
    EXPECT_FALSE(StartupSplashRunner::IsUsableSplashConfigJson("{not json", config));
    EXPECT_FALSE(config);
    EXPECT_FALSE(StartupSplashRunner::IsUsableSplashConfigJson(Document(false, "a"), config));
    EXPECT_TRUE(StartupSplashRunner::IsUsableSplashConfigJson(Document(true, "a"), config));
    // The document does not name this key, so the value is the default.
    EXPECT_FLOAT_EQ(config->holdSeconds, 1.5f);
}

}  // namespace
}  // namespace Reelplot::Testing
