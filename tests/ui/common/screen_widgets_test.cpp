/*
 * Runs the small screen widgets one by one: the offline panel, the picture that takes taps only
 * where it is opaque, the button cooldown, the link button, the angle range gauge and the volume
 * toggle. Each test builds its own objects, steps time or sends pointer input, and reads the
 * result from the widgets, the log, the device or storage. Several objects are created inactive
 * and switched on only when their references are set, because the components start work on being
 * enabled.
 */
#include "engine/input/input.h"
#include "engine/media/audio_listener.h"
#include "engine/platform/device.h"
#include "engine/render/window.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"
#include "ui/common/button_cooldown.h"
#include "ui/common/custom_fill_range.h"
#include "ui/common/network_status_ui.h"
#include "ui/common/sound_manager.h"
#include "ui/common/transparent_click_handler.h"
#include "ui/common/url_button.h"
#include "ui/common/volume_toggler.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

class ScreenWidgetsTest : public UiCommonRun {
protected:
    /// A root canvas of 1280 x 720 units on a screen of as many pixels, taking taps.
    GameObject& Canvas() {
        GameObject& canvas = GameObject::Create("Canvas");
        // Qualified, because inside this class the plain name means the method.
        canvas.AddComponent<Reelplot::Canvas>();
        canvas.AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // Press and release fall in different frames, so each is processed by itself; the last frame
    // lets the release take effect before the caller reads its counters.
    void Tap(Vector2 at) {
        InputInjection::PointerMove(at);
        InputInjection::PointerDown(at);
        run->Frames(1);
        InputInjection::PointerUp(at);
        run->Frames(1);
    }
};

TEST_F(ScreenWidgetsTest, TheOfflinePanelFadesInAndOutWithTheConnection) {
    GameObject& root = GameObject::Create("Network");
    root.SetActive(false);
    NetworkStatusUI& status = root.AddComponent<NetworkStatusUI>();
    GameObject& panel = GameObject::Create("Panel", &root);
    status.statusPanel = &panel.AddComponent<CanvasGroup>();
    status.statusText = &GameObject::Create("Text", &panel).AddComponent<Text>();
    status.loadingIcon = &GameObject::Create("Icon", &panel).AddComponent<Image>();
    // Taken offline before the widget wakes, so that its first check already finds no connection.
    Device::SetReachable(false);
    root.SetActive(true);
    run->Frames(1);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(status.statusText->GetText(), "等待网络连接...");
    // Half of the half-second fade. One frame moves alpha by about 0.03, which the tolerance
    // covers.
    run->Seconds(0.25f);
    EXPECT_NEAR(status.statusPanel->Alpha(), 0.5f, 0.05f);
    run->Seconds(0.3f);
    EXPECT_FLOAT_EQ(status.statusPanel->Alpha(), 1);
    // At 100 degrees a second, the 0.55 s and one frame run so far give about 57 degrees, between
    // the two bounds.
    EXPECT_LT(status.loadingIcon->Transform().Rotation(), 0 + 100 * 0.6f + 1);
    EXPECT_GT(status.loadingIcon->Transform().Rotation(), 40) << "turning counter-clockwise";

    Device::SetReachable(true);
    // The connection is polled at intervals, so the loop stops at the first frame in which the
    // panel dims and the later timing counts from there. Seventy frames are a little over a
    // second.
    for (int frame = 0; frame < 70 && status.statusPanel->Alpha() == 1; ++frame)
        run->Frames(1);
    EXPECT_LT(status.statusPanel->Alpha(), 1) << "the next poll starts the fade-out";
    EXPECT_TRUE(panel.ActiveSelf()) << "hidden only once faded";
    run->Seconds(0.6f);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FLOAT_EQ(status.statusPanel->Alpha(), 0);
}

TEST_F(ScreenWidgetsTest, WithoutItsPartsTheOverlayReportsTheFirstMissing) {
    GameObject& root = GameObject::Create("Network");
    NetworkStatusUI& status = root.AddComponent<NetworkStatusUI>();
    // The text and the icon are both left unset, but the check stops at the text, so the icon is
    // never named in the log.
    status.statusPanel = &root.AddComponent<CanvasGroup>();
    run->Frames(1);
    EXPECT_EQ(Logged("NetworkStatusUI: statusText 未设置！请在Inspector中设置Text引用。"), 1);
    EXPECT_EQ(Logged("loadingIcon"), 0);
}

TEST_F(ScreenWidgetsTest, TheTransparentHandlerTakesTapsOnlyOnTheDrawnOpaquePicture) {
    Window window;
    GameObject& overlay = GameObject::Create("Overlay", &Canvas());
    overlay.Transform().SetSizeDelta({100, 100});
    Image& image = overlay.AddComponent<Image>();
    // Half as wide as high: the left column clear, the right one opaque.
    PixelBuffer pixels(2, 4);
    // Only the right column is painted; the left one keeps the clear colour it started with.
    for (int y = 0; y < 4; ++y)
        pixels.SetColor(1, y, {1, 1, 1, 1});
    image.SetSprite(Sprite::FromPixels(pixels, {.keepAlpha = true}));
    // A 2 by 4 picture in a 100 by 100 rectangle is drawn 50 wide, from -25 to 25 around the
    // center, leaving an empty strip on either side.
    image.SetPreserveAspect(true);
    TransparentClickHandler& handler = overlay.AddComponent<TransparentClickHandler>();
    int clicks = 0;
    handler.OnTransparentClick = [&clicks] { ++clicks; };
    const Vector2 center{640, 360};
    run->Frames(1);

    EXPECT_FALSE(handler.IsRaycastLocationValid(center + Vector2{-40, 0})) << "outside the drawn 50 units";
    // At -10 the point lies (25 - 10) / 50 = 0.3 across the picture, in the clear column; at 10 it
    // lies 0.7 across, in the opaque one.
    EXPECT_FALSE(handler.IsRaycastLocationValid(center + Vector2{-10, 0})) << "drawn, but clear";
    EXPECT_TRUE(handler.IsRaycastLocationValid(center + Vector2{10, 0}));
    // This method takes positions relative to the rectangle's center, not screen positions.
    EXPECT_TRUE(handler.IsTransparentAtPosition(-20, 0)) << "sampled at the nearest texel";
    EXPECT_FALSE(handler.IsTransparentAtPosition(10, 0));
    EXPECT_TRUE(handler.IsTransparentAtPosition(80, 0)) << "outside the rectangle";
    // Sent through the raycaster, the first tap finds clear pixels and is not counted.
    Tap(center + Vector2{-10, 0});
    Tap(center + Vector2{10, 0});
    EXPECT_EQ(clicks, 1);

    handler.SetTransparencyThreshold(1.7f);
    // Thresholds are clamped to the alpha range, so 1.7 becomes 1.
    EXPECT_FLOAT_EQ(handler.transparencyThreshold, 1);
    handler.SetTransparencyCheckEnabled(false);
    EXPECT_FLOAT_EQ(image.AlphaHitTestMinimumThreshold(), 0);
    // With the check off the handler takes no taps at all, even on the opaque column that counted
    // before.
    EXPECT_FALSE(handler.IsRaycastLocationValid(center + Vector2{10, 0}));
    Tap(center + Vector2{10, 0});
    EXPECT_EQ(clicks, 1);

    handler.OnTransparentClick = nullptr;
    // An empty callback is logged, not called.
    handler.TriggerClickEvent();
    EXPECT_EQ(Logged("【叠加选项】OnTransparentClick事件为空"), 1);
}

TEST_F(ScreenWidgetsTest, ThePreservedAreaAndTheTexelRounding) {
    // The picture is half as wide as high, so it keeps the full height of 100, gets a width of 50
    // and is centered from -25.
    const RectTransform::Area drawn = TransparentClickHandler::PreservedAspectArea({-50, -50, 100, 100}, {50, 100});
    EXPECT_FLOAT_EQ(drawn.xMin, -25);
    EXPECT_FLOAT_EQ(drawn.width, 50);
    EXPECT_FLOAT_EQ(drawn.height, 100);
    // Halves round to the even neighbour: 0.5 * 21 = 10.5 gives 10 and 0.5 * 23 = 11.5 gives 12.
    // Rounding halves up or cutting them off would fail one of the two.
    EXPECT_EQ(TransparentClickHandler::TexelIndex(0, 0.5f, 21, 64), 10);
    EXPECT_EQ(TransparentClickHandler::TexelIndex(0, 0.5f, 23, 64), 12);
    // The far edge works out at 64, one past the end, and is held to the last texel.
    EXPECT_EQ(TransparentClickHandler::TexelIndex(0, 1, 64, 64), 63);

    GameObject& plain = GameObject::Create("Plain");
    TransparentClickHandler& handler = plain.AddComponent<TransparentClickHandler>();
    EXPECT_EQ(Logged("【叠加选项】TransparentClickHandler: Plain 没有Image组件，透明区域检查将不可用"), 1);
    // Without an image there is nothing to sample, so the handler switches its own check off and
    // from then on takes no taps.
    EXPECT_FALSE(handler.enableTransparencyCheck);
    EXPECT_FALSE(handler.IsRaycastLocationValid({0, 0}));
}

TEST_F(ScreenWidgetsTest, ACooldownBlocksTheButtonAndHidingItMidwayFreesTheButton) {
    GameObject& object = GameObject::Create("Button", &Canvas());
    Button& button = object.AddComponent<Button>();
    ButtonCooldown& cooldown = object.AddComponent<ButtonCooldown>();
    button.Press();
    EXPECT_TRUE(cooldown.IsCooling());
    EXPECT_FALSE(button.Interactable());
    run->Seconds(1);
    // A press during the cooldown does not extend it: the button is free again 3.1 s after the
    // first press.
    button.Press();
    run->Seconds(2.1f);
    EXPECT_TRUE(button.Interactable());
    EXPECT_FALSE(cooldown.IsCooling());

    button.Press();
    // Hiding the button ends the cooldown and gives back the interactable state; otherwise the
    // button could come back blocked.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(cooldown.IsCooling());
    EXPECT_TRUE(button.Interactable());
    button.Press();
    EXPECT_TRUE(cooldown.IsCooling()) << "a new cooldown starts";
}

TEST_F(ScreenWidgetsTest, TheLinkButtonOpensItsAddressAndKeepsItForAnEmptyOne) {
    GameObject& object = GameObject::Create("Link");
    Button& button = object.AddComponent<Button>();
    URLButton& link = object.AddComponent<URLButton>();
    // Gives the link its first frame to find the button on its own object before the press.
    run->Frames(1);
    link.SetURL("https://example.org/a");
    link.SetURL("");
    EXPECT_EQ(link.targetURL, "https://example.org/a");
    button.Press();
    EXPECT_EQ(Device::LastOpenedLink(), "https://example.org/a");
    // Writing the field directly goes past SetURL, which refuses an empty address, so the press
    // itself has to cope with one.
    link.targetURL.clear();
    button.Press();
    EXPECT_EQ(Logged("【URL按钮】未设置目标URL"), 1);

    GameObject::Create("Lone").AddComponent<URLButton>();
    run->Frames(1);
    EXPECT_EQ(Logged("【URL按钮】未找到Button组件，请手动指定或添加Button组件"), 1);
}

TEST_F(ScreenWidgetsTest, TheRangeFillsBetweenTheSmallerAndTheLargerAngle) {
    GameObject& gauge = GameObject::Create("Gauge");
    GameObject& start = GameObject::Create("Start", &gauge);
    Image& startImage = start.AddComponent<Image>();
    Mask& mask = start.AddComponent<Mask>();
    Image& endImage = GameObject::Create("End", &start).AddComponent<Image>();
    // The range is handed no references: it takes its first child as the start image and that
    // image's child as the end image.
    CustomFillRange& range = gauge.AddComponent<CustomFillRange>();
    // The larger angle comes first on purpose. Sorted and divided by 180, 30 gives 1/6 for the
    // start and 120 gives 2/3 for the end.
    range.SetAndStartFill(120, 30);
    EXPECT_FLOAT_EQ(startImage.FillAmount(), 1.0f / 6);
    EXPECT_FLOAT_EQ(endImage.FillAmount(), 2.0f / 3);
    EXPECT_EQ(endImage.GetFillMethod(), FillMethod::Radial180);
    // The range adds the inverter itself. The start image masks inversely, so the end's fill shows
    // only past the start, here from 30 to 120 degrees.
    EXPECT_NE(endImage.GetComponent<MaskInverter>(), nullptr);
    EXPECT_TRUE(mask.Inverted());
    // Angles are held to 0 to 180, so -5 fills nothing at the start and 200 fills the end
    // completely.
    range.SetFillRange(200, -5);
    EXPECT_FLOAT_EQ(startImage.FillAmount(), 0);
    EXPECT_FLOAT_EQ(endImage.FillAmount(), 1);

    GameObject& lone = GameObject::Create("Lone");
    lone.AddComponent<CustomFillRange>().SetFillRange(0, 90);
    EXPECT_EQ(Logged("[CustomFillRange] Lone 无子物体，无法解析 fillStart。"), 1);
}

TEST_F(ScreenWidgetsTest, AVolumeToggleReachesTheSoundManagerAndBack) {
    // Stored before StartRun, so that the new run comes up muted.
    StorageManager::SetInt("VolumeEnabled", 0);
    StartRun();
    GameObject& object = GameObject::Create("Toggle", &Canvas());
    object.SetActive(false);
    VolumeToggler& toggler = object.AddComponent<VolumeToggler>();
    toggler.toggleButton = &object.AddComponent<Button>();
    toggler.statusText = &GameObject::Create("Label", &object).AddComponent<Text>();
    object.SetActive(true);
    EXPECT_FALSE(toggler.IsVolumeEnabled());
    EXPECT_EQ(toggler.statusText->GetText(), "音量：关");
    EXPECT_EQ(Logged("【音量系统】场景中未找到AudioListener组件"), 1);

    toggler.toggleButton->Press();
    SoundManager& sound = *SoundManager::Instance();
    EXPECT_TRUE(sound.IsVolumeEnabled()) << "one switch for both";
    EXPECT_EQ(toggler.statusText->GetText(), "音量：开");
    EXPECT_EQ(StorageManager::GetInt("VolumeEnabled"), 1);

    // The other direction: a change made in the manager also updates the toggle and its label.
    sound.SetVolumeEnabled(false);
    EXPECT_FALSE(toggler.IsVolumeEnabled());
    EXPECT_EQ(toggler.statusText->GetText(), "音量：关");

    GameObject::Create("Camera").AddComponent<AudioListener>();
    GameObject::Create("Toggle", &Canvas()).AddComponent<VolumeToggler>();
    // Still the one warning from the first toggle.
    EXPECT_EQ(Logged("【音量系统】场景中未找到AudioListener组件"), 1) << "a scene with a listener is not warned";
}

}  // namespace
}  // namespace Reelplot::Testing
