#include "app/scenes/hack_placement.h"
#include "app/scenes/story_ads_placement.h"
#include "app/templates/hack_templates.h"
#include "app/templates/round_button_parts.h"
#include "app/templates/story_player_templates.h"
#include "app/templates/template_parts.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_screen.h"
#include "player/hack/hack_ui_config_model.h"
#include "player/hack/hack_ui_manager.h"
#include "player/hack/pointer_controller.h"
#include "player/hack/slide_rail_controller.h"
#include "player/view/story_player_view.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace Reelplot::Testing {
namespace {

/// The lock-cracking screen built by its template on the game's canvas, on a 1280 x 720 headless screen.
class HackTemplatesTest : public ::testing::Test {
protected:
    HackTemplatesTest() {
        StartEngineServices();
        window = std::make_unique<Window>();
        screen = &BuildHackScreen(Widgets::MakeCanvas("StoryPlayerCanvas", 0));
    }

    /// Starts the game with a critical band from 60 to 120 degrees inside a success band from 30 to 150, a fill that
    /// stays put, and its dial up.
    void StartWithBands(float seconds = 0.3f) {
        HackUIConfigModel::ApplyConfig({.CriticalStartAngle = 60.0f,
                                        .CriticalEndAngle = 120.0f,
                                        .SuccessStartAngle = 30.0f,
                                        .SuccessEndAngle = 150.0f,
                                        .SlideRailDisplayWaitingTime = 0.1f,
                                        .FillRatePerSecond = 0.0f});
        screen->StartHack();
        run.Seconds(seconds);
    }

    /// The bands of `StartWithBands` as drawn: the critical one in the accent colour on the outer track, the success
    /// one on the inner track, each only between its angles.
    void ExpectBandsDrawn(const PixelBuffer& picture) const {
        EXPECT_TRUE(Near(DialColor(picture, 90, 0.86f), Theme::accent)) << "critical, on the outer track";
        EXPECT_FALSE(Near(DialColor(picture, 45, 0.86f), Theme::accent)) << "outside the critical band";
        const Color success = DialColor(picture, 45, 0.6f);
        EXPECT_GT(success.b, success.r + 0.2f) << "the success band, on the inner track";
        EXPECT_FALSE(Near(DialColor(picture, 15, 0.6f), success)) << "outside the success band";
    }

    /// The drawn colour at a point of the dial: `angle` along it (0 the left end), `radius` a fraction of its own.
    Color DialColor(const PixelBuffer& picture, float angle, float radius) const {
        const RectTransform& dial = screen->slideRailController->Transform();
        const auto corners = dial.ScreenCorners();
        const Vector2 hub{(corners[0].x + corners[3].x) / 2, (corners[0].y + corners[3].y) / 2};
        const float outer = corners[3].x - hub.x;
        const float turn = angle * std::numbers::pi_v<float> / 180;
        const float x = hub.x - std::cos(turn) * outer * radius;
        const float y = hub.y + std::sin(turn) * outer * radius;
        return picture.ColorAt(static_cast<int>(x), picture.height - 1 - static_cast<int>(y));
    }

    static bool Near(const Color& a, const Color& b) {
        return std::abs(a.r - b.r) < 0.12f && std::abs(a.g - b.g) < 0.12f && std::abs(a.b - b.b) < 0.12f;
    }

    TempFolder folder;
    EngineRun run{LaunchOptions{.assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    HackUIManager* screen = nullptr;
};

TEST_F(HackTemplatesTest, TheCriticalBandShowsInTheAccentColourApartFromTheSuccessBand) {
    EXPECT_FALSE(screen->IsHackOpen()) << "the game hides its screen until it starts";
    StartWithBands();
    ASSERT_TRUE(screen->slideRailController->Object().ActiveInHierarchy()) << "the dial is up";
    screen->slideRailController->PausePointer();
    ASSERT_TRUE(UiScreen::RenderScreen());
    const PixelBuffer picture = window->Screenshot();
    KeepPicture(picture, "hack_dial");
    ExpectBandsDrawn(picture);

    const RectTransform& button = screen->clickButton->Object().Transform();
    EXPECT_GE(button.Rect().height, Theme::tapTarget);
    EXPECT_TRUE(screen->clickButton->Interactable());
}

/// The frame that brings the dial up draws its bands already, not their whole half rings.
TEST_F(HackTemplatesTest, TheDialsFirstFrameShowsItsBandsInPlace) {
    StartWithBands(0);
    for (int frame = 0; frame < 30 && !screen->slideRailController->Object().ActiveInHierarchy(); ++frame)
        run.Frames(1);
    ASSERT_TRUE(screen->slideRailController->Object().ActiveInHierarchy()) << "the dial is up";
    ASSERT_TRUE(UiScreen::RenderScreen());
    ExpectBandsDrawn(window->Screenshot());
}

/// The needle swings over the dial's whole scale in less than a half turn: wherever it stands, the band it is judged
/// by is the one drawn under it, up to a couple of degrees from each end of a band.
TEST_F(HackTemplatesTest, TheBandUnderTheNeedleIsTheOneItIsJudgedBy) {
    StartWithBands();
    PointerController& needle = *screen->slideRailController->pointer;
    // The needle itself would cover what lies under it.
    needle.GetComponent<Image>()->SetEnabled(false);
    struct Case {
        float dial;
        PointerHitRegion judged;
    };
    const Case cases[] = {
        {3, PointerHitRegion::Fail},       {27, PointerHitRegion::Fail},     {33, PointerHitRegion::Success},
        {57, PointerHitRegion::Success},   {63, PointerHitRegion::Critical}, {90, PointerHitRegion::Critical},
        {117, PointerHitRegion::Critical}, {123, PointerHitRegion::Success}, {147, PointerHitRegion::Success},
        {153, PointerHitRegion::Fail},     {177, PointerHitRegion::Fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dial);
        needle.SetAndStartPointer(60, c.dial);
        ASSERT_EQ(screen->GetPointerHitRegion(), c.judged);
        ASSERT_TRUE(UiScreen::RenderScreen());
        const PixelBuffer picture = window->Screenshot();
        const float pointing = 90 - needle.Transform().Rotation();
        EXPECT_EQ(Near(DialColor(picture, pointing, 0.86f), Theme::accent), c.judged == PointerHitRegion::Critical)
            << "the critical band, on the outer track, at " << pointing << " degrees";
        const Color inner = DialColor(picture, pointing, 0.6f);
        EXPECT_EQ(inner.b > inner.r + 0.2f, c.judged != PointerHitRegion::Fail)
            << "the success band, on the inner track, at " << pointing << " degrees";
    }
}

/// Laid out on screens of other shapes (the headless screen itself keeps its size), the panel stays whole.
TEST_F(HackTemplatesTest, ThePanelFitsWideNarrowAndPortraitScreens) {
    screen->StartHack();
    const std::pair<int, int> sizes[] = {{1280, 720}, {1600, 720}, {960, 720}, {720, 1280}};
    for (const auto& [width, height] : sizes) {
        SetScreenSize(width, height);
        run.Frames(1);
        for (const Vector2 corner : screen->HackUIContainer->ScreenCorners()) {
            EXPECT_GE(corner.x, 0) << width << "x" << height;
            EXPECT_LE(corner.x, width) << width << "x" << height;
            EXPECT_GE(corner.y, 0) << width << "x" << height;
            EXPECT_LE(corner.y, height) << width << "x" << height;
        }
    }
}

/// Over the in-play screen, the panel keeps clear of the controls that stay up while a game runs: the speed bar, the
/// buttons down the right edge and the rewarded-ad and skip buttons, at 16:9, 20:9, 4:3 and portrait. A game's own
/// offset still moves it from there.
TEST_F(HackTemplatesTest, ThePanelKeepsClearOfTheInPlayControlsAtEveryShape) {
    GameObject& playScreen = BuildStoryPlayerView(*screen->Object().Parent()).Object();
    const PlacedVideoControls controls = PlaceVideoControls(playScreen);
    PlaceRewardedAdButton(playScreen, controls);
    std::vector<const GameObject*> atRight{playScreen.FindChild("AdRewardedButton"),
                                           playScreen.FindChild("SkipVideoButton")};
    ASSERT_TRUE(atRight[0] && atRight[1]);
    playScreen.FindChild("SkipVideoButton")->SetActive(true);
    // The edge column as the game stacks it, a slot a button under the speed bar, the last two the comments' own.
    const std::array<const char*, 5> edge{"OpenShopButton", "CheckpointButton", "VariablePanelButton", "DanmakuButton",
                                          "DanmakuSwitch"};
    GameObject& comments = TemplateParts::Stretched("DanmakuControls", playScreen);
    for (std::size_t slot = 0; slot < edge.size(); ++slot) {
        GameObject& column = slot < 3 ? playScreen : comments;
        GameObject& button = TemplateParts::MakeRoundButton(column, edge[slot], "UI/Common/Variables", "").object;
        TemplateParts::PlaceAtPlayEdge(button, Theme::spacingLarge + 104 + Theme::spacing +
                                                   slot * (Theme::tapTarget + Theme::spacing));
        atRight.push_back(&button);
    }
    KeepHackPanelClear(*screen, playScreen, controls.speedSelector);
    const auto box = [](const GameObject& object) {
        const auto corners = object.Transform().ScreenCorners();
        return Rect::FromMinMax(corners[0], corners[2]);
    };

    screen->StartHack();
    const std::pair<int, int> sizes[] = {{1280, 720}, {1600, 720}, {960, 720}, {720, 1280}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SetScreenSize(width, height);
        run.Frames(3);
        const Rect panel = box(screen->HackUIContainer->Object());
        EXPECT_TRUE(panel.XMin() >= 0 && panel.XMax() <= width && panel.YMin() >= 0 && panel.YMax() <= height)
            << "whole on the screen";
        EXPECT_FALSE(panel.Overlaps(box(controls.speedSelector->Object()))) << "under the speed bar";
        for (const GameObject* control : atRight)
            EXPECT_FALSE(panel.Overlaps(box(*control))) << control->Name();
    }

    // A game placed by its node 100 units to the right lands there from its clear place.
    SetScreenSize(1280, 720);
    run.Frames(3);
    const float restingX = box(screen->HackUIContainer->Object()).XMin();
    screen->CloseHack();
    run.Seconds(1);
    HackUIConfigModel::ApplyConfig({.PosX = 100.0f});
    screen->StartHack();
    run.Frames(3);
    const float unit = screen->HackUIContainer->LocalToScreen().d;
    EXPECT_NEAR(box(screen->HackUIContainer->Object()).XMin() - restingX, 100 * unit, 0.5f);
    HackUIConfigModel::ApplyConfig({.PosX = 0.0f});
}

}  // namespace
}  // namespace Reelplot::Testing
