#include "engine/render/window.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "ui_scene.h"
#include "ui_showcase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace Reelplot {
namespace {

using namespace Testing;

/// A stepped run with a headless window of 1280 x 720.
class UiScreenTest : public ::testing::Test {
protected:
    EngineRun run;
    std::unique_ptr<Window> window = std::make_unique<Window>();
    Pointer pointer{run};

    GameObject& ScaledCanvas() {
        GameObject& canvas = MakeCanvas();
        canvas.AddComponent<CanvasScaler>();
        return canvas;
    }

    /// A screen pixel of the last picture, counted from the top left.
    Color PixelAt(const PixelBuffer& picture, Vector2 fromBottomLeft) {
        return picture.ColorAt(static_cast<int>(fromBottomLeft.x),
                               static_cast<int>(static_cast<float>(picture.height) - fromBottomLeft.y));
    }
};

TEST_F(UiScreenTest, TheShowcaseDrawsTextListMaskedFillAndField) {
    BuildShowcase(ScaledCanvas());
    run.Frames(2);
    ASSERT_TRUE(UiScreen::RenderScreen());
    const PixelBuffer picture = window->Screenshot();
    KeepPicture(picture, "ui_showcase");

    // The dial's centre, 300 units (200 pixels) from the bottom left; the fill runs clockwise from the top for three
    // quarters, leaving the upper left empty, and the disc cuts off the corners.
    const Vector2 center{200, 200};
    EXPECT_GT(PixelAt(picture, center + Vector2{40, -40}).r, 0.9f);
    EXPECT_GT(PixelAt(picture, center + Vector2{-40, -40}).r, 0.9f);
    EXPECT_LT(PixelAt(picture, center + Vector2{-40, 40}).r, 0.8f);
    EXPECT_LT(PixelAt(picture, center + Vector2{-115, -115}).r, 0.8f);
    // The field is near-white, and the panel behind the story darkens the picture.
    EXPECT_GT(PixelAt(picture, {640 - 80 - 220, 80}).g, 0.85f);
    const Color story = PixelAt(picture, {40, 700});
    const Color open = PixelAt(picture, {640, 700});
    EXPECT_LT(story.r + story.g + story.b, open.r + open.g + open.b);

    EXPECT_TRUE(std::find(UiQuery::VisibleTexts().begin(), UiQuery::VisibleTexts().end(), "请输入你的名字") !=
                UiQuery::VisibleTexts().end());
}

TEST_F(UiScreenTest, AMaskCrossingTheScreensEdgeShowsWhatIsOnScreenInsideIt) {
    // A list's viewport sliding in from below the screen: its lower part is still off the screen.
    GameObject& canvas = MakeCanvas();
    GameObject& viewport = MakeBox("Viewport", canvas, {0, -300}, {600, 400});
    viewport.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& card = MakePanel("Card", viewport, {0, 0}, {800, 200});
    card.GetComponent<Image>()->SetColor({1, 0, 0, 1});
    run.Frames(2);
    ASSERT_TRUE(UiScreen::RenderScreen());
    const PixelBuffer picture = window->Screenshot();

    EXPECT_GT(PixelAt(picture, FromCenter({0, -300})).r, 0.9f);
    EXPECT_GT(PixelAt(picture, FromCenter({-280, -300})).r, 0.9f);
    EXPECT_LT(PixelAt(picture, FromCenter({-360, -300})).r, 0.1f) << "the card is cut at the mask's side";
}

TEST_F(UiScreenTest, DrawingHappensOnlyAfterAChange) {
    GameObject& canvas = ScaledCanvas();
    Showcase showcase = BuildShowcase(canvas);
    UiScreen::AttachWindow(*window);
    run.Frames(3);
    const int settled = UiScreen::DrawCount();
    EXPECT_GE(settled, 1);
    run.Frames(30);
    EXPECT_EQ(UiScreen::DrawCount(), settled);

    showcase.dial->SetFillAmount(0.5f);
    run.Frames(5);
    EXPECT_EQ(UiScreen::DrawCount(), settled + 1);

    showcase.start->Transform().SetAnchoredPosition({-240, 120});
    run.Frames(5);
    EXPECT_EQ(UiScreen::DrawCount(), settled + 2);

    // A fade draws each frame it runs, then stops.
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    run.Frames(1);
    const int beforeFade = UiScreen::DrawCount();
    TweenTo<float>(
        &group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, 0.5f, 0.25f);
    run.Frames(30);
    const int afterFade = UiScreen::DrawCount();
    EXPECT_GE(afterFade - beforeFade, 10);
    EXPECT_LE(afterFade - beforeFade, 20);
    run.Frames(10);
    EXPECT_EQ(UiScreen::DrawCount(), afterFade);

    // So does a video picture the UI cannot see change, once told.
    UiScreen::RequestRedraw();
    run.Frames(2);
    EXPECT_EQ(UiScreen::DrawCount(), afterFade + 1);
}

TEST_F(UiScreenTest, TapsOnATransparentPartOfASpriteMissThroughRotation) {
    GameObject& canvas = MakeCanvas();
    GameObject& below = MakePanel("Below", canvas, {0, 0}, {600, 600});
    GameObject& coin = MakeBox("Coin", canvas, {0, 0}, {200, 200});
    Image& image = coin.AddComponent<Image>();
    SpriteSettings kept;
    kept.keepAlpha = true;
    image.SetSprite(Sprite::FromPixels(DiscPicture(64), kept));
    image.SetAlphaHitTestMinimumThreshold(0.5f);
    coin.Transform().SetRotation(30);
    coin.Transform().SetLocalScale({2, 1});  // An ellipse 400 wide, turned.

    const auto hit = [](Vector2 offset) { return UiQuery::HitTest(FromCenter(offset)); };
    // A point of the coin's own space, scaled and turned onto the screen.
    const auto onScreen = [](Vector2 local) {
        const float cosine = 0.8660254f, sine = 0.5f;
        return Vector2{2 * local.x * cosine - local.y * sine, 2 * local.x * sine + local.y * cosine};
    };
    EXPECT_EQ(hit({0, 0}), &coin);
    // Along the turned long axis the ellipse reaches 200; the rectangle's corner is transparent.
    EXPECT_EQ(hit(onScreen({80, 0})), &coin);
    const Vector2 corner = onScreen({90, 90});
    EXPECT_TRUE(coin.Transform().ContainsScreenPoint(FromCenter(corner)));
    EXPECT_EQ(hit(corner), &below);

    image.SetAlphaHitTestMinimumThreshold(0);
    EXPECT_EQ(hit(corner), &coin);
}

TEST_F(UiScreenTest, QueriesListWhatShowsAndSkipWhatIsHiddenOrClipped) {
    GameObject& canvas = ScaledCanvas();
    Showcase showcase = BuildShowcase(canvas);
    run.Frames(2);
    const std::vector<std::string> texts = UiQuery::VisibleTexts();
    // Rich text shows without its tags.
    EXPECT_NE(std::find(texts.begin(), texts.end(), StripRichTextTags(showcaseStory)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "选项 1"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "选项 12"), texts.end());  // Scrolled out of the list's view.

    const std::vector<VisibleButton> buttons = UiQuery::VisibleButtons();
    const auto start =
        std::find_if(buttons.begin(), buttons.end(), [](const VisibleButton& b) { return b.text == "开始"; });
    ASSERT_NE(start, buttons.end());
    EXPECT_EQ(start->name, "Start");
    EXPECT_TRUE(start->interactable);
    EXPECT_NEAR(start->at.x, (1920 - 220) / 1920.0f, 1e-3f);
    EXPECT_NEAR(start->at.y, 1 - 120 / 1080.0f, 1e-3f);

    EXPECT_EQ(UiQuery::FindVisibleText("开始"), showcase.start->Object().FindChild("Label"));
    EXPECT_EQ(UiQuery::FindVisibleText("站台")->Parent()->Name(), "Story");
    EXPECT_EQ(UiQuery::FindVisibleByName("Choice 12"), nullptr);

    showcase.start->GetComponent<Panel>()->SetColor({1, 1, 1, 0});
    showcase.start->Object().FindChild("Label")->GetComponent<Text>()->SetColor({1, 1, 1, 0});
    EXPECT_EQ(UiQuery::FindVisibleText("开始"), nullptr);
    canvas.AddComponent<CanvasGroup>().SetAlpha(0);
    EXPECT_TRUE(UiQuery::VisibleTexts().empty());
}

TEST_F(UiScreenTest, AButtonUnderAModalShowsButIsOutOfReach) {
    GameObject& canvas = MakeCanvas();
    const Color fill{0.2f, 0.35f, 0.6f, 0.9f};
    RoundButton(MakeBox("Play", canvas, {-300, 0}, {200, 100}), "开始", fill);
    RoundButton(MakeBox("Shop", canvas, {300, 0}, {200, 100}), "商店", fill);
    // A modal over the left half: its dimmed backdrop takes the taps that would have gone to what lies below it.
    GameObject& modal = MakePanel("Modal", canvas, {-320, 0}, {640, 720});
    modal.GetComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    RoundButton(MakeBox("Close", modal, {0, -200}, {200, 100}), "关闭", fill);
    run.Frames(2);
    const auto reachable = [] {
        std::map<std::string, bool> reach;
        for (const VisibleButton& button : UiQuery::VisibleButtons())
            reach[button.name] = button.reachable;
        return reach;
    };
    EXPECT_EQ(reachable(), (std::map<std::string, bool>{{"Play", false}, {"Shop", true}, {"Close", true}}));

    // A modal fading out lets taps through: what is under it is in reach, and its own button no longer is.
    modal.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    run.Frames(1);
    EXPECT_EQ(reachable(), (std::map<std::string, bool>{{"Play", true}, {"Shop", true}, {"Close", false}}));
}

}  // namespace
}  // namespace Reelplot
