/*
 * Lays out plain rectangles on a canvas and checks where KeepClear puts its own one as others
 * appear, hide or the screen changes shape. The fixture supplies a canvas with a row and a bar
 * that gives way to it; the later tests reach that canvas through the bar's parent and add
 * rectangles of their own. Each check follows a few engine frames, except one that reads the place
 * straight after activation. Places are set in canvas units but compared on screen in pixels.
 */
#include "app/templates/template_parts.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/widgets.h"
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace Reelplot::Testing {
namespace {

using namespace TemplateParts;

/// A row of entries at the top left and a bar at the top right, as the in-play screen has them.
class KeepClearTest : public ::testing::Test {
protected:
    KeepClearTest() {
        StartEngineServices();
        window = std::make_unique<Window>();
        GameObject& canvas = Widgets::MakeCanvas("Canvas", 0);
        GameObject& rowObject = Child("Row", canvas);
        row = &Place(rowObject, {0, 1}, {0, 1}, {28, -28}, {1200, 64});
        // Entries of 200 at a step of 212 end at 2 * 212 + 200 = 624, well short of the row's own
        // 1200.
        for (int index = 0; index < 3; ++index)
            Place(Child("Entry" + std::to_string(index), rowObject), {0, 1}, {0, 1}, {index * 212.0f, 0}, {200, 64});
        bar = &Place(Child("Bar", canvas), {1, 1}, {1, 1}, {-40, -40}, {780, 104});
        bar->Object().AddComponent<KeepClear>().rows = {row};
    }

    // Declared before the run, whose data folder lies inside it; both exist before the constructor
    // body starts the services, and the window is destroyed before either.
    TempFolder folder;
    EngineRun run{LaunchOptions{.dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    RectTransform* row = nullptr;
    RectTransform* bar = nullptr;
};

TEST_F(KeepClearTest, TheBarMovesUnderTheRowOnlyWhileTheScreenIsTooNarrowForBoth) {
    run.Frames(2);
    EXPECT_EQ(bar->AnchoredPosition().y, -40) << "side by side on a wide screen";

    SetScreenSize(720, 1280);
    run.Frames(2);
    // Corner 0 is the bottom left, 1 the top left and 2 the top right; screen y grows upwards, so
    // lower on the screen means a smaller y.
    const float rowBottom = row->ScreenCorners()[0].y;
    const float barTop = bar->ScreenCorners()[1].y;
    EXPECT_LT(bar->AnchoredPosition().y, -40);
    EXPECT_LT(barTop, rowBottom) << "under the row in portrait";
    // The gap is 16 canvas units, and the scale's d turns it into pixels.
    EXPECT_NEAR(rowBottom - barTop, 16 * bar->LocalToScreen().d, 1) << "with the gap between";

    row->Object().SetActive(false);
    run.Frames(2);
    EXPECT_EQ(bar->AnchoredPosition().y, -40) << "a hidden row leaves the top edge to the bar";

    row->Object().SetActive(true);
    SetScreenSize(1280, 720);
    run.Frames(2);
    EXPECT_EQ(bar->AnchoredPosition().y, -40) << "back up once there is room";
}

TEST_F(KeepClearTest, ChoicesRiseOverADialoguePanelAndComeBackWhenItGoes) {
    GameObject& canvas = *bar->Object().Parent();
    GameObject& boxes = Child("Boxes", canvas);
    RectTransform& layer = boxes.Transform();
    layer.Stretch();
    GameObject& box = Child("Box", boxes);
    box.Transform().Stretch();
    Place(Child("Panel", box), {0.5f, 0}, {0.5f, 0}, {0, 130}, {1380, 300});
    box.SetActive(false);
    RectTransform& choices = Place(Child("Choices", canvas), {0.5f, 0}, {0.5f, 0}, {0, 72}, {1040, 640});
    KeepClear& keepClear = choices.Object().AddComponent<KeepClear>();
    keepClear.way = KeepClear::Way::Up;
    keepClear.rows = {&layer};
    // The layer and the box are stretched over the whole canvas; the panel, two levels below the
    // layer, is what has the bounds to clear.
    keepClear.depth = 2;

    run.Frames(2);
    EXPECT_EQ(choices.AnchoredPosition().y, 72) << "no box, no move";
    box.SetActive(true);
    run.Frames(2);
    // The panel's bottom is at 130 and its height 300, so the choices' bottom edge lands at 446.
    EXPECT_NEAR(choices.AnchoredPosition().y, 130 + 300 + 16, 0.5f) << "just over the panel, with the gap";
    box.SetActive(false);
    run.Frames(2);
    EXPECT_EQ(choices.AnchoredPosition().y, 72);

    // Choices shown over a box already up are there at once, before a first frame could draw them or take a tap.
    choices.Object().SetActive(false);
    box.SetActive(true);
    // The box must be up first: with no frame run before the check, activation itself has to place
    // the choices.
    choices.Object().SetActive(true);
    EXPECT_NEAR(choices.AnchoredPosition().y, 130 + 300 + 16, 0.5f);
}

TEST_F(KeepClearTest, AButtonStepsLeftOfAColumnAndABoxDrawsInItsRightEdgeToClearTheButton) {
    GameObject& canvas = *bar->Object().Parent();
    row->Object().SetActive(false);
    bar->Object().SetActive(false);
    // A column down the right edge that reaches as low as the screen is short, a button resting under it and a wide
    // box low over the picture, as the in-play screen has them.
    RectTransform& column = Place(Child("Column", canvas), {1, 1}, {1, 1}, {-40, -168}, {88, 536});
    // The column ends 168 + 536 = 704 below the top and the button's top is 280 + 96 = 376 above
    // the bottom, so they touch on a canvas 1080 units high and part on a taller one.
    RectTransform& button = Place(Child("Button", canvas), {1, 0}, {1, 0}, {-40, 280}, {380, 96});
    KeepClear& stepLeft = button.Object().AddComponent<KeepClear>();
    stepLeft.way = KeepClear::Way::Left;
    stepLeft.controls = {&column};
    RectTransform& box = Child("Box", canvas).Transform();
    box.SetAnchors({0.14f, 0}, {0.86f, 0});
    box.SetPivot({0.5f, 0});
    box.SetSizeDelta({0, 300});
    box.SetAnchoredPosition({0, 130});
    // At one pixel to the unit on 1920x1080, the column's left edge is 1792, the button steps to
    // 1396..1776 and the box's right edge draws in from 1651 to 1380.
    KeepClear& drawIn = box.Object().AddComponent<KeepClear>();
    drawIn.way = KeepClear::Way::InFromRight;
    drawIn.controls = {&button};
    const auto left = [](const RectTransform& rect) { return rect.ScreenCorners()[0].x; };
    const auto right = [](const RectTransform& rect) { return rect.ScreenCorners()[2].x; };

    // At 20:9 the column reaches the button; at 16:9 it ends right over it, closer than the gap, which counts too.
    for (const auto& [width, height, stepsLeft] :
         {std::tuple{1920, 1080, true}, {2400, 1080, true}, {1440, 1080, false}, {1080, 1920, false}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SetScreenSize(width, height);
        // The box depends on the button's place and the button on the column's, so both moves must
        // settle before measuring.
        run.Frames(3);
        const float unit = box.LocalToScreen().d;
        EXPECT_EQ(button.AnchoredPosition().x < -40, stepsLeft);
        if (stepsLeft) {
            EXPECT_NEAR(left(column) - right(button), 16 * unit, 1) << "just left of the column, with the gap";
        }
        EXPECT_NEAR(left(box), 0.14f * width, 1) << "its left edge stays";
        EXPECT_NEAR(left(button) - right(box), 16 * unit, 1) << "its right edge draws in to the button, with the gap";
    }

    button.Object().SetActive(false);
    run.Frames(2);
    // The anchors alone give the full width, so a zero size delta means nothing is left of the
    // narrowing.
    EXPECT_EQ(box.SizeDelta().x, 0) << "the whole width back once the button goes";
    // 1080 is the width of the last shape in the loop, which is still set here.
    EXPECT_NEAR(right(box), 0.86f * 1080, 1);
}

}  // namespace
}  // namespace Reelplot::Testing
