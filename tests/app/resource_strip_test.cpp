/*
 * Hangs the hub's resource strip on a bare canvas and checks where it lands as the screen changes
 * shape. The fixture builds a top bar with a title and subtitle, each test fetches the strip from
 * the canvas and fills it with plain boxes, and then the screen is resized under the same strip.
 * Positions are read after a couple of frames, so that the layout has followed the new size.
 */
#include "app/templates/template_parts.h"
#include "app/widgets/resource_strip.h"
#include "app/widgets/widgets.h"
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/text.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace Reelplot::Testing {
namespace {

using namespace TemplateParts;

/// The chapter selection's top bar as far as the strip sees it: a title and its line at the top left.
class ResourceStripTest : public ::testing::Test {
protected:
    // The title spans 40 to 112 units below the top edge and the subtitle starts at 114, so
    // together they fill the corner the strip must avoid.
    ResourceStripTest() {
        StartEngineServices();
        window = std::make_unique<Window>();
        screen = &Widgets::MakeCanvas("Screen", 0);
        GameObject& bar = Child("TopBar", *screen);
        bar.Transform().Stretch();
        Place(Child("Title", bar), {0, 1}, {0, 1}, {188, -40}, {900, 72});
        bar.FindChild("Title")->AddComponent<Text>().SetText("选择章节");
        Place(Child("Subtitle", bar), {0, 1}, {0, 1}, {190, -114}, {900, 40});
        bar.FindChild("Subtitle")->AddComponent<Text>().SetText("轻触章节开始或继续故事");
    }

    GameObject& Item(const std::string& name) {
        GameObject& item = Child(name, *screen);
        item.Transform().SetSizeDelta({250, 72});
        return item;
    }

    // Child order stands for left to right here, so the last name is the rightmost item.
    static std::vector<std::string> Order(const GameObject& strip) {
        std::vector<std::string> names;
        for (int i = 0; i < strip.ChildCount(); ++i)
            names.push_back(strip.Child(i).Name());
        return names;
    }

    // Declaration order matters: the run takes its data folder from this one, and on the way out
    // window and run go before the folder is removed.
    TempFolder folder;
    EngineRun run{LaunchOptions{.dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    GameObject* screen = nullptr;
};

TEST_F(ResourceStripTest, ItemsLineUpFromTheRightByTheirSlotAndGoUnderTheTitleWhereThereIsNoRoom) {
    GameObject& strip = HubResourceStrip(*screen);
    EXPECT_EQ(&HubResourceStrip(*screen), &strip) << "made once";
    // Added in an order that differs from the expected one, so slots and not insertion must decide
    // the places.
    AddToResourceStrip(strip, Item("Stamina"), ResourceStripSlot::Stamina, 250);
    AddToResourceStrip(strip, Item("Gold"), ResourceStripSlot::Gold, 250);
    AddToResourceStrip(strip, Item("Vip"), ResourceStripSlot::Vip, 250);
    EXPECT_EQ(Order(strip), (std::vector<std::string>{"Vip", "Stamina", "Gold"})) << "gold rightmost";
    run.Frames(2);
    const float besideRing = strip.Transform().AnchoredPosition().y;

    SetScreenSize(720, 1280);
    run.Frames(2);
    // Screen heights grow upwards, so a smaller y means the strip moved down.
    EXPECT_LT(strip.Transform().AnchoredPosition().y, besideRing) << "under the title in portrait";
    const float stripLeft = strip.Transform().ScreenCorners()[0].x;
    EXPECT_GE(stripLeft, 0) << "and on the screen";

    SetScreenSize(1280, 720);
    run.Frames(2);
    EXPECT_EQ(strip.Transform().AnchoredPosition().y, besideRing) << "back beside the ring";
}

TEST_F(ResourceStripTest, TheStripStaysOnScreenAndClearOfTheCornerDiscsAtEveryShape) {
    GameObject& strip = HubResourceStrip(*screen);
    for (const auto& [name, slot] : {std::tuple{"Vip", ResourceStripSlot::Vip},
                                     {"Stamina", ResourceStripSlot::Stamina},
                                     {"Gold", ResourceStripSlot::Gold}})
        AddToResourceStrip(strip, Item(name), slot, 250);
    // The 成就 and 回忆 discs, stacked in the top right corner.
    RectTransform& column =
        Place(Child("Discs", *screen), {1, 1}, {1, 1}, {-HubCornerMargin, -8}, {HubDiscSide, 2 * HubDiscSide + 8});
    // One strip goes through all the shapes, so each size also tests the move from the one before.
    for (const auto& [width, height] : {std::tuple{1920, 1080}, {2400, 1080}, {1440, 1080}, {1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SetScreenSize(width, height);
        run.Frames(2);
        const auto corners = strip.Transform().ScreenCorners();
        const auto discs = column.ScreenCorners();
        EXPECT_GE(corners[0].x, 0);
        EXPECT_LE(corners[2].x, width);
        // Two boxes are apart if one lies wholly left of, below, above or right of the other;
        // touching edges pass. Corner 0 is the lower left, corner 2 the upper right.
        const bool besideOrUnder = corners[2].x <= discs[0].x || corners[2].y <= discs[0].y ||
                                   corners[0].y >= discs[2].y || corners[0].x >= discs[2].x;
        EXPECT_TRUE(besideOrUnder) << "the strip " << corners[0].x << ".." << corners[2].x << " meets the discs at "
                                   << discs[0].x;
    }
}

}  // namespace
}  // namespace Reelplot::Testing
