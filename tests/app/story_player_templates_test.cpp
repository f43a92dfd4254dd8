/*
 * Drives the built story player view through choices, subtitles, cards and overlay images, and
 * judges the result by what is on the screen: visible texts, screen rectangles, hit tests and
 * button states. The fixture owns the engine run, the window and one story; the tests add nodes to
 * that story, hand references to them to the view, and then run frames so that layout and
 * animation catch up before anything is measured. Screen coordinates count upwards from the bottom
 * edge, and some tests also keep a screenshot.
 */
#include "app/templates/story_player_templates.h"
#include "engine/base/launch_options.h"
#include "engine/media/media_services.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "playing_clip.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace Reelplot::Testing {
namespace {

/// The in-play screen built by its template on a 1280 x 720 headless screen, playing a real clip.
class StoryPlayerTemplatesTest : public ::testing::Test {
protected:
    StoryPlayerTemplatesTest() {
        StartEngineServices();
        StartMediaServices();
        window = std::make_unique<Window>();
        GameObject& canvasObject = GameObject::Create("StoryPlayerCanvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvasObject.AddComponent<GraphicRaycaster>();
        view = &BuildStoryPlayerView(canvasObject);
        story = std::make_shared<StoryData>();
        // Room for every choice a test adds, at most three each, so push_back does not reallocate
        // and nodes handed out earlier stay where they are. A test that needs more than eight must
        // raise this.
        story->choiceNodes.reserve(8);
    }

    // Appends a node to the shared story and returns a reference found by id. The index is
    // invalidated before the lookup because the list has just changed. Ids must differ within a
    // test, as the lookup has nothing else to tell nodes apart.
    NodeRef<ChoiceNode> Choice(const std::string& id, const std::string& text) {
        ChoiceNode node;
        node.nodeId = id;
        node.choiceText = text;
        story->choiceNodes.push_back(node);
        story->InvalidateNodeIndex();
        return FindNodeRef<ChoiceNode>(story, id);
    }

    // Matches a whole visible text, so part of a longer line does not count.
    static bool Shows(const std::string& text) {
        const std::vector<std::string> texts = UiQuery::VisibleTexts();
        return std::ranges::find(texts, text) != texts.end();
    }

    TempFolder folder;
    EngineRun run{LaunchOptions{.assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    StoryPlayerView* view = nullptr;
    std::shared_ptr<StoryData> story;
};

TEST_F(StoryPlayerTemplatesTest, ChoicesStandLowOverThePlayingClip) {
    PlayClipOn(*view, run, folder);
    run.Seconds(0.5f);

    // Made ahead of the others because its ad flag has to be set before the view builds the
    // buttons. It is therefore first in the story's list but last in the list shown.
    NodeRef<ChoiceNode> paid = Choice("paid", "用最后的硬币买下那张旧照片");
    paid->requireAd = true;
    view->ShowChoices({Choice("stay", "留在雨里，等她回来"),
                       Choice("go", "撑起伞，沿着河岸去找她。也许她还在那座桥上，也许早已离开"), paid},
                      "bridge");
    run.Frames(2);
    EXPECT_TRUE(Shows("留在雨里，等她回来"));
    EXPECT_TRUE(Shows("广告")) << "the ad-gated choice carries its badge";

    const RectTransform& longChoice = view->choicesContainer->Object().FindChild("ChoiceButton_go")->Transform();
    EXPECT_GE(longChoice.Rect().height, 88) << "a tap target";
    for (const char* id : {"ChoiceButton_stay", "ChoiceButton_go", "ChoiceButton_paid"}) {
        const Vector2 centre = view->choicesContainer->Object().FindChild(id)->Transform().ScreenCenter();
        // With y counted upwards, the limit is 720 * 0.6 = 432 pixels above the bottom edge.
        EXPECT_LT(centre.y, 720 * 0.6f) << id << " sits in the lower part of the picture";
        EXPECT_GT(centre.y, 0) << id;
    }
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "story_player_choices");

    // The same container is reused: the choices are cleared, the container is made visible again,
    // and only then is the continue button added. The old text must be gone afterwards.
    view->ClearChoices("test");
    view->EnsureChoicesContainerVisible();
    view->ShowContinueButton("next", [](std::string) {});
    run.Frames(2);
    EXPECT_TRUE(Shows("继续"));
    EXPECT_FALSE(Shows("留在雨里，等她回来"));
}

TEST_F(StoryPlayerTemplatesTest, SubtitlesTakeTheTextOfTheirAreaUnderTheChoices) {
    SubtitleController& subtitles = GameObject::Create("Subtitles").AddComponent<SubtitleController>();
    // Comes first because the video player it sets up is passed to the subtitle setup below, which
    // also needs the controller already attached.
    view->InitializeVideoPlayer();
    view->SetSubtitleController(&subtitles);
    // As the story player sets it up: over the whole screen, whose first text is the subtitle area's.
    view->InitializeSubtitle(&view->Object().Transform(), view->GetVideoPlayer());
    ASSERT_TRUE(subtitles.subtitleText);
    EXPECT_TRUE(subtitles.subtitleText->Object().IsChildOf(view->subtitleContainer->Object()));

    view->ShowChoices({Choice("stay", "留在雨里，等她回来"), Choice("go", "撑起伞，沿着河岸去找她")}, "bridge");
    run.Frames(2);
    // Starts at the top of the screen and drops to the lowest of the eight corners of the two
    // buttons; every subtitle corner must then lie below it.
    float lowestChoice = 720;  // screen pixels, upwards
    for (const char* id : {"ChoiceButton_stay", "ChoiceButton_go"})
        for (const Vector2 corner : view->choicesContainer->Object().FindChild(id)->Transform().ScreenCorners())
            lowestChoice = std::min(lowestChoice, corner.y);
    for (const Vector2 corner : view->subtitleContainer->ScreenCorners()) {
        EXPECT_LT(corner.y, lowestChoice) << "the line stays clear of the choices";
        EXPECT_GE(corner.y, 0) << "and on the screen";
    }
}

TEST_F(StoryPlayerTemplatesTest, CardsStandInARowWithALockedOneShowingItsConditionsAndTakingNoTap) {
    // Sized once before any reference is taken, so the three cards do not move in memory later.
    story->cardNodes.resize(3);
    for (int index = 0; index < 3; ++index) {
        story->cardNodes[index].nodeId = "card" + std::to_string(index);
        story->cardNodes[index].nextNodeIds = {"next"};
    }
    story->cardNodes[0].description = "拆开信";
    story->cardNodes[1].description = "看向窗外";
    story->cardNodes[2].description = "追出门去";
    VariableCondition brave;
    brave.variableName = "勇气";
    brave.operation = VariableOperation::GreaterOrEqual;
    brave.value = "3";
    // Locks the third card: the test sets no value for the variable, and the card must show the
    // condition as 需勇气≥3.
    story->cardNodes[2].conditions = {brave};
    story->InvalidateNodeIndex();
    std::vector<std::string> taken;
    view->OnCardSelected.Add(nullptr, [&taken](NodeRef<CardNode> card, std::string) { taken.push_back(card->nodeId); });

    view->ShowMultipleCardNodes({FindNodeRef<CardNode>(story, "card0"), FindNodeRef<CardNode>(story, "card1"),
                                 FindNodeRef<CardNode>(story, "card2")});
    run.Seconds(1);
    EXPECT_TRUE(Shows("拆开信"));
    EXPECT_TRUE(Shows("需勇气≥3"));
    // Zero is the left edge, so the first card's centre must be inside the screen and each later
    // one strictly further right.
    float lastX = 0;
    for (const char* id : {"CardOption_card0", "CardOption_card1", "CardOption_card2"}) {
        const RectTransform& card = view->cardScrollView->Content()->Object().FindChild(id)->Transform();
        EXPECT_GE(card.Rect().width, 88) << id << " is a tap target";
        const Vector2 centre = card.ScreenCenter();
        EXPECT_GT(centre.x, lastX) << id << " stands right of the one before";
        EXPECT_GT(centre.y, 0);
        EXPECT_LT(centre.y, 720);
        const GameObject* hit = UiQuery::HitTest(centre);
        // The topmost hit may be the card itself or something inside it; either way the tap
        // belongs to this card.
        EXPECT_TRUE(hit && (hit == &card.Object() || hit->IsChildOf(card.Object()))) << id << " takes its tap";
        lastX = centre.x;
    }
    // Above the row the card area takes no tap: what lies under it there still can.
    const GameObject* above = UiQuery::HitTest({640, 690});
    // Hitting nothing at all passes too; only a hit inside the card area fails.
    EXPECT_FALSE(above && above->IsChildOf(view->cardScrollView->Object()));
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "story_player_cards");

    GameObject& locked = *view->cardScrollView->Content()->Object().FindChild("CardOption_card2");
    // Goes over all visible buttons, not just the cards, so any other button on the screen must be
    // interactable as well.
    for (const VisibleButton& button : UiQuery::VisibleButtons())
        EXPECT_EQ(button.interactable, button.name != "CardOption_card2") << button.name;
    // The locked card is pressed before the open one. The final list holds card1 alone, which
    // shows that this press selected nothing and did not block the next.
    locked.GetComponent<Button>()->Press();
    GameObject& chosen = *view->cardScrollView->Content()->Object().FindChild("CardOption_card1");
    chosen.GetComponent<Button>()->Press();
    run.Seconds(0.6f);  // Lifted and grown, held before it fades.
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "story_player_card_chosen");
    const std::array<Vector2, 4> mask = view->cardScrollView->Viewport().ScreenCorners();
    // Taking the least and greatest of all four corners gives the mask's bounds whatever order the
    // corners come in.
    const auto [lowX, highX] = std::minmax({mask[0].x, mask[1].x, mask[2].x, mask[3].x});
    const auto [lowY, highY] = std::minmax({mask[0].y, mask[1].y, mask[2].y, mask[3].y});
    for (const Vector2 corner : chosen.Transform().ScreenCorners()) {
        EXPECT_GE(corner.y, lowY) << "the chosen card is not cut off by the card row";
        EXPECT_LE(corner.y, highY) << "the chosen card is not cut off by the card row";
        EXPECT_GE(corner.x, lowX);
        EXPECT_LE(corner.x, highX);
    }
    // Brings the time since the press to 2.5 seconds, by when the selection must have been
    // reported, exactly once.
    run.Seconds(1.9f);
    EXPECT_EQ(taken, std::vector<std::string>{"card1"});
}

// Overlays mark places in the clip's picture: at a screen of another shape, where the picture is letterboxed, an
// overlay's fractions still count over the picture, and the simulated mask found by name spans it too.
TEST_F(StoryPlayerTemplatesTest, AnOverlayKeepsToItsPlaceInTheClipAtAnyScreenShape) {
    // One screen narrower than 16:9, one upright and one wider, so the picture has bars above and
    // below in the first two and at the sides in the last.
    for (const Vector2 screen : {Vector2{1024, 768}, Vector2{720, 1280}, Vector2{2400, 1080}}) {
        SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        run.Frames(1);  // The screen's layout follows the new shape.
        view->ClearChoices("test");
        // The width in the id keeps the three lamps apart, both in the story and in the object
        // name looked up below.
        NodeRef<ChoiceNode> lamp = Choice("lamp" + std::to_string(static_cast<int>(screen.x)), "灯");
        lamp->isOverlayImageChoice = true;
        lamp->overlayCenterX = 0.25f;
        lamp->overlayCenterY = 0.25f;
        lamp->overlayWidth = 0.1f;
        view->ShowChoices({lamp}, "bridge");
        run.Frames(2);

        // Where a 16:9 clip's picture lies, fitted whole in the screen as the video surface fits it.
        const float width = std::min(screen.x, screen.y * 16 / 9);
        const float height = width * 9 / 16;
        // The vertical fraction counts down from the picture's top while screen y counts up, hence
        // the subtraction. At 1024 x 768 the picture is 1024 x 576, so the centre is x = 256 and y
        // = 672 - 144 = 528. At 2400 x 1080 it is 1920 x 1080 with bars of 240, giving x = 720 and
        // y = 810.
        const Vector2 expected{(screen.x - width) / 2 + width * 0.25f, (screen.y + height) / 2 - height * 0.25f};
        const GameObject* overlay =
            view->overlayImageContainer->Object().FindChild("OverlayImageChoice_" + lamp->nodeId);
        ASSERT_TRUE(overlay);
        const Vector2 centre = overlay->Transform().ScreenCenter();
        EXPECT_NEAR(centre.x, expected.x, 1) << screen.x << "x" << screen.y;
        EXPECT_NEAR(centre.y, expected.y, 1) << screen.x << "x" << screen.y;
        const RectTransform& placed = overlay->Transform();
        // The size is in local units, so the transform's scale turns it into pixels: a tenth of a
        // 1024 wide picture is 102.4.
        EXPECT_NEAR(placed.SizeDelta().x * placed.LocalToScreen().a, width * 0.1f, 1) << screen.x << "x" << screen.y;
        // Only the width was given, yet the overlay stands as tall as the whole picture.
        EXPECT_NEAR(placed.SizeDelta().y * placed.LocalToScreen().d, height, 1) << screen.x << "x" << screen.y;
    }

    const GameObject* mask = GameObject::Find("OverlayImageSimulatedMask");
    ASSERT_TRUE(mask);
    // Switched off and on so that the reference compared next is the one the view holds after
    // being enabled again.
    view->Object().SetActive(false);
    view->Object().SetActive(true);
    EXPECT_EQ(view->OverlayImageSimulatedMask.Get(), mask);
    const RectTransform::Area area = mask->Transform().Rect();
    EXPECT_NEAR(area.width / area.height, 16.0f / 9.0f, 0.01f);
    EXPECT_NEAR(area.width, view->Transform().Rect().width, 0.5f) << "as wide as the screen";
}

}  // namespace
}  // namespace Reelplot::Testing
