// Where the card offer and the dialogue box lie on the in-play screen, at every screen shape.

#include "app/templates/dialog_popup_template.h"
#include "app/templates/story_player_templates.h"
#include "app/widgets/widgets.h"
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Reelplot::Testing {
namespace {

constexpr std::pair<int, int> Shapes[] = {{1280, 720}, {1600, 720}, {960, 720}, {720, 1280}};

/// The whole of an object's rectangle on the screen, in pixels, masks or not.
Rect OnScreen(const GameObject& object) {
    const std::array<Vector2, 4> corners = object.Transform().ScreenCorners();
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return Rect::FromMinMax(low, high);
}

/// The in-play screen built by its templates on a headless screen of one shape.
class InPlayLayout {
public:
    InPlayLayout(int width, int height) : width(width), height(height) {
        window =
            std::make_unique<Window>(WindowSettings{.title = "", .width = width, .height = height, .headless = true});
        SetScreenSize(width, height);
        canvas = &Widgets::MakeCanvas("StoryPlayerCanvas", 0);
        view = &BuildStoryPlayerView(*canvas);
    }
    InPlayLayout(const InPlayLayout&) = delete;
    InPlayLayout& operator=(const InPlayLayout&) = delete;
    ~InPlayLayout() { Destroy(canvas); }

    /// Canvas units per screen pixel.
    float Units() const { return 1 / canvas->GetComponent<Canvas>()->ScaleFactor(); }

    int width, height;
    std::unique_ptr<Window> window;
    GameObject* canvas = nullptr;
    StoryPlayerView* view = nullptr;
};

class InPlayLayoutTest : public ::testing::Test {
protected:
    InPlayLayoutTest() { StartEngineServices(); }

    TempFolder folder;
    EngineRun run{LaunchOptions{.assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
};

// Four cards of the sample's size are wider than a portrait screen: they break into two lines there, and at every
// shape each card is on the screen whole, at its own size, and takes its own tap.
TEST_F(InPlayLayoutTest, EveryCardOfAnOfferIsOnTheScreenWholeAtItsOwnSize) {
    auto story = std::make_shared<StoryData>();
    for (int index = 0; index < 4; ++index) {
        CardNode card;
        card.nodeId = "card" + std::to_string(index);
        card.title = "第" + std::to_string(index) + "张";
        card.cardSize = {240, 360};
        card.nextNodeIds = {"next"};
        story->cardNodes.push_back(card);
    }
    story->InvalidateNodeIndex();
    for (const auto& [width, height] : Shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        InPlayLayout screen(width, height);
        std::vector<NodeRef<CardNode>> offer;
        for (const CardNode& card : story->cardNodes)
            offer.push_back(FindNodeRef<CardNode>(story, card.nodeId));
        screen.view->ShowMultipleCardNodes(offer);
        run.Seconds(1.5f);

        std::vector<Rect> placed;
        for (const CardNode& card : story->cardNodes) {
            const GameObject* object = screen.view->cardScrollView->Content()->Object().FindChild("CardOption_" +
                                                                                                  card.nodeId);
            ASSERT_TRUE(object) << card.nodeId;
            const Rect area = OnScreen(*object);
            EXPECT_GE(area.XMin(), 0) << card.nodeId;
            EXPECT_LE(area.XMax(), static_cast<float>(width)) << card.nodeId;
            EXPECT_GE(area.YMin(), 0) << card.nodeId;
            EXPECT_LE(area.YMax(), static_cast<float>(height)) << card.nodeId;
            EXPECT_NEAR(area.width * screen.Units(), 240, 1) << card.nodeId << " at its own size";
            for (const Rect& other : placed)
                EXPECT_FALSE(area.Overlaps(other)) << card.nodeId;
            placed.push_back(area);
            const GameObject* hit = UiQuery::HitTest(area.Center());
            EXPECT_TRUE(hit && (hit == object || hit->IsChildOf(*object))) << card.nodeId << " takes its tap";
        }
    }
}

// The box is as tall as its dialogue: a short line gets a short box, a longer one a taller box, and one far too long
// for the box is set smaller, so that every line of it is inside the box and the box on the screen. The screen turns
// from one shape to the next under the open box.
TEST_F(InPlayLayoutTest, TheDialogueBoxIsAsTallAsItsLongestSegment) {
    const std::string shortLine = "雨停了。";
    std::string longer;
    for (int sentence = 0; sentence < 8; ++sentence)
        longer += "巷子尽头的灯还亮着，像在等一个人。";
    const std::string farTooLong = longer + longer + longer;
    InPlayLayout screen(1280, 720);
    screen.view->AlignDialogContainerToActiveDisplay();
    DialogPopup* box =
        Instantiate(DialogPopupTemplate(), &screen.view->dialogPopupParent->Object()).GetComponent<DialogPopup>();
    ASSERT_TRUE(box);
    for (const auto& [width, height] : Shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SetScreenSize(width, height);
        run.Frames(1);
        const auto show = [&](const std::string& text) {
            box->ResetState();
            // A short segment first: the box makes room for the longest one all along.
            box->Show("<阿遥>好。；" + text, "", "");
            run.Frames(3);
            box->SetFinalSegmentComplete();
            run.Frames(2);
            const Text& line = *box->dialogText;
            const Rect panel = OnScreen(box->dialogPanel->Object());
            EXPECT_LE(line.PreferredHeightAt(line.Transform().Rect().width), line.Transform().Rect().height + 1)
                << "every line inside the box";
            EXPECT_LE(panel.YMax(), static_cast<float>(height)) << "the box on the screen";
            return std::pair{panel.height * screen.Units(), line.FontSize()};
        };
        const auto [shortBox, shortType] = show(shortLine);
        const auto [longerBox, longerType] = show(longer);
        const auto [longBox, longType] = show(farTooLong);
        EXPECT_LT(shortBox, 220) << "two lines at most for a short one";
        EXPECT_GT(longerBox, shortBox + 80);
        EXPECT_LT(longType, shortType) << "set smaller";
        EXPECT_GE(longBox, longerBox);
    }
}

// A subtitle too long for one line of a portrait screen wraps inside the screen rather than running off its sides.
TEST_F(InPlayLayoutTest, ALongSubtitleStaysOnTheScreen) {
    InPlayLayout screen(1280, 720);
    Text* line = screen.view->subtitleContainer->Object().GetComponentInChildren<Text>(true);
    ASSERT_TRUE(line);
    line->SetText("是外婆的字，只有一句话：「别怕，去做你想做的事。」阿遥把黄伞递给你，说下一场雨，换你来守灯。");
    for (const auto& [width, height] : Shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SetScreenSize(width, height);
        run.Frames(2);
        const Rect band = OnScreen(screen.view->subtitleContainer->Object());
        EXPECT_GE(band.XMin(), 0);
        EXPECT_LE(band.XMax(), static_cast<float>(width));
        EXPECT_LE(line->PreferredWidth(), line->Transform().Rect().width * 2) << "two lines at most";
    }
}

}  // namespace
}  // namespace Reelplot::Testing
