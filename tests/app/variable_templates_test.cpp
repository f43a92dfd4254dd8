/*
 * Builds the in-play screen from its template over a real variable store and checks, at each
 * screen shape, where the variable displays land and what they say. The fixture starts the
 * services, the window and the managers, defines four variables and builds the view. The test then
 * activates two bars, shows the resident row and lowers one variable while frames run, so the
 * texts it reads have followed the store rather than just been built from it. Positions are
 * compared in screen pixels, and a picture is kept for each shape.
 */
#include "app/templates/story_player_templates.h"
#include "app/templates/video_controls_templates.h"
#include "engine/base/launch_options.h"
#include "engine/media/media_services.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_screen.h"
#include "foundation/config_manager.h"
#include "foundation/game_global_config_state.h"
#include "player/view/resident_variable_ui.h"
#include "player/view/story_player_view.h"
#include "player/view/variable_bar_controller.h"
#include "story/resident_variable_manager.h"
#include "story/variable_bar_manager.h"
#include "story/variable_fixture.h"
#include "story/variable_manager.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace Reelplot::Testing {
namespace {

// Each definition is marked resident, and the test counts on that when it expects one entry in the
// row for each of the four. The maximum is optional: the boolean is defined without one.
VariableData Define(std::string name, VariableType type, std::string value, std::string maximum = "") {
    VariableData definition;
    definition.name = std::move(name);
    definition.type = type;
    definition.persistenceType = VariablePersistenceType::ChapterConstant;
    definition.defaultValue = std::move(value);
    definition.maxValue = std::move(maximum);
    definition.isResident = true;
    return definition;
}

/// The in-play screen built by its template, with a bar in each strip and a row of resident variables, at every
/// screen shape the game runs in.
class VariableTemplatesTest : public ::testing::TestWithParam<Vector2> {
protected:
    VariableTemplatesTest() {
        StartEngineServices();
        StartMediaServices();
        WindowSettings settings = WindowSettings::FromLaunch();
        settings.width = static_cast<int>(GetParam().x);
        settings.height = static_cast<int>(GetParam().y);
        window = std::make_unique<Window>(settings);
        // The window and the screen size take the same numbers, so the layout is measured against
        // the shape that is also drawn.
        SetScreenSize(settings.width, settings.height);
        GameObject& managers = GameObject::Create("Managers");
        managers.AddComponent<LogManager>();
        FakeChapters& chapters = managers.AddComponent<FakeChapters>();
        // The chapter source is connected before the variable store is added and filled, and names
        // ch1 as current, since the variables defined below are constants of a chapter.
        chapters.current = "ch1";
        chapters.chapters = {"ch1"};
        Port<StoryChapterSource>::Connect(chapters);
        {
            ConstructionScope scope;
            ConfigManager& config = managers.AddComponent<ConfigManager>();
            config.forceUseLocalConfig = true;
            config.preloadConfigFiles = false;
        }
        store = &managers.AddComponent<VariableManager>();
        VariableData stamina = Define("stamina", VariableType::Integer, "62", "100");
        stamina.displayName = "体力";
        VariableData coins = Define("coins", VariableType::Integer, "5", "100");
        coins.displayName = "铜钱";
        VariableData brave = Define("brave", VariableType::Boolean, "true");
        brave.displayName = "勇气";
        // trust is the one variable left without a displayName, and the one whose value has a
        // fraction.
        store->InitializeVariables({stamina, coins, brave, Define("trust", VariableType::Float, "2.5", "5")});

        GameObject& canvasObject = GameObject::Create("StoryPlayerCanvas");
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>();
        canvasObject.AddComponent<GraphicRaycaster>();
        view = &BuildStoryPlayerView(canvasObject);
        speedBar = PlaceVideoControls(view->Object()).speedSelector;
        // Both managers are reached through a shared instance, so they are emptied before each
        // shape; the bars wanted here are activated by the test itself.
        VariableBarManager::Instance()->ClearAll();
        ResidentVariableManager::Instance()->ClearAll();
    }

    // Compares the upright boxes around the two rectangles, so a rotated one counts with its whole
    // bounding box. Half a pixel of overlap is forgiven, as neighbours may touch after rounding:
    // with a ending at 100, a b that starts at 99.6 is clear of it, while one that starts at 99
    // overlaps, provided they also meet on the other axis.
    static bool Overlap(const RectTransform& a, const RectTransform& b) {
        const auto box = [](const RectTransform& rect) {
            const std::array<Vector2, 4> corners = rect.ScreenCorners();
            Vector2 low = corners[0], high = corners[0];
            for (const Vector2 corner : corners) {
                low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
                high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
            }
            return std::pair{low, high};
        };
        const auto [lowA, highA] = box(a);
        const auto [lowB, highB] = box(b);
        return lowA.x < highB.x - 0.5f && lowB.x < highA.x - 0.5f && lowA.y < highB.y - 0.5f && lowB.y < highA.y - 0.5f;
    }

    /// Whether a text lies whole on the screen.
    static void ExpectOnScreen(const RectTransform& rect, Vector2 screen, const std::string& what) {
        // The screen is convex, so a rectangle with all four corners inside lies inside as a
        // whole. The half pixel allows for rounding at the edges.
        for (const Vector2 corner : rect.ScreenCorners()) {
            EXPECT_GE(corner.x, -0.5f) << what;
            EXPECT_LE(corner.x, screen.x + 0.5f) << what;
            EXPECT_GE(corner.y, -0.5f) << what;
            EXPECT_LE(corner.y, screen.y + 0.5f) << what;
        }
    }

    // The order of these members matters: run is built with a path inside folder, and destruction
    // goes the other way, so the window goes first, then the run, and the folder last.
    TempFolder folder;
    EngineRun run{LaunchOptions{.assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    VariableManager* store = nullptr;
    StoryPlayerView* view = nullptr;
    RectTransform* speedBar = nullptr;
};

TEST_P(VariableTemplatesTest, BarsAndResidentVariablesStayReadableAndClearOfTheTopControls) {
    GlobalConfigState().isAllDisplay = true;
    VariableBarEntry stamina;
    stamina.variableName = "stamina";
    stamina.variableBarColor = "#e05050";
    VariableBarEntry trust;
    trust.variableName = "trust";
    // This sends trust to the lower strip, while stamina keeps the default position and is looked
    // for in the upper one. Each strip thus holds one bar, found below as its first child.
    trust.variableBarPosition = "下";
    VariableBarManager::Instance()->ActivateVariableBars({stamina, trust});
    view->CreateAndShowVariableBarFromGlobalState();
    view->ShowResidentVariables();
    run.Frames(2);
    // The variable drains while the clip plays: the bar and the entry follow it.
    for (int second = 1; second <= 3; ++second) {
        // The values go 61, 60, 59, and a full second runs after the last one, so both displays
        // have time to settle on 59 before they are read.
        store->SetVariable("stamina", 62 - second);
        run.Seconds(1);
    }

    const Vector2 screen = GetParam();
    const auto& top = *view->variableBarTopContainer->Object().Child(0).GetComponent<VariableBarController>();
    // The bar is labelled with the variable's name, although its definition carries 体力 as
    // displayName.
    EXPECT_EQ(top.variableText->GetText(), "stamina:59/100");
    const auto& bottom = *view->variableBarBottomContainer->Object().Child(0).GetComponent<VariableBarController>();
    for (const VariableBarController* bar : {&top, &bottom}) {
        ExpectOnScreen(bar->Object().Transform(), screen, bar->CurrentVariableName());
        EXPECT_FALSE(Overlap(bar->variableText->Object().Transform(), bar->variableFilling->Object().Transform()))
            << "a label over a fill of its own colour cannot be read";
    }
    // An inactive bar could lie clear of everything and prove nothing, so the test stops here
    // unless the speed bar is really shown.
    ASSERT_TRUE(speedBar->Object().ActiveInHierarchy());
    EXPECT_FALSE(Overlap(top.Object().Transform(), *speedBar));

    const GameObject& entries = view->HorReVariableContainer->Object().Child(0);
    ASSERT_EQ(entries.ChildCount(), 4);
    for (int index = 0; index < entries.ChildCount(); ++index) {
        const auto& entry = *entries.Child(index).GetComponent<ResidentVariableUI>();
        ExpectOnScreen(entry.Object().Transform(), screen, "entry " + std::to_string(index));
        EXPECT_FALSE(Overlap(entry.Object().Transform(), top.Object().Transform())) << index;
    }
    // stamina was defined first and is the first entry. The entry writes the maximum as 100.0,
    // where the bar above writes 100.
    EXPECT_EQ(entries.Child(0).GetComponent<ResidentVariableUI>()->currentValueText->GetText(), "59/100.0");

    ASSERT_TRUE(UiScreen::RenderScreen());
    // The size is part of the name, as in story_player_variables_1280x720, so the shapes do not
    // overwrite each other's pictures.
    KeepPicture(window->Screenshot(), "story_player_variables_" + std::to_string(static_cast<int>(screen.x)) + "x" +
                                          std::to_string(static_cast<int>(screen.y)));
}

// 16:9, 20:9, 4:3 and portrait.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, VariableTemplatesTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{1600, 720}, Vector2{1024, 768},
                                           Vector2{720, 1280}));

}  // namespace
}  // namespace Reelplot::Testing
