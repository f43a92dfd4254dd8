/*
 * Builds the seven-day sign-in panel from its template and checks that each day's HotZone image
 * has the same texture and image type as its Background and still receives raycasts. The fixture
 * starts the engine, opens a window and keeps the panel's Days object, whose children the test
 * walks.
 */
#include "app/templates/sign_in_templates.h"
#include "app/widgets/widgets.h"
#include "economy/sign_in_system_manager.h"
#include "engine/base/launch_options.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/ui/image.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// The sign-in panel built by its template, its manager not yet started.
class SignInTemplatesTest : public ::testing::Test {
protected:
    SignInTemplatesTest() {
        StartEngineServices();
        window = std::make_unique<Window>();
        GameObject& canvas = Widgets::MakeCanvas("Canvas", 0);
        // Lives until the constructor ends, so the manager is created and the panel built inside
        // the same scope.
        ConstructionScope building;
        SignInSystemManager& manager = GameObject::Create("SignIn").AddComponent<SignInSystemManager>();
        BuildSignInPanel(canvas, manager, 7);
        days = canvas.FindChild("SignInPanel")->FindChild("Window")->FindChild("Days");
    }

    TempFolder folder;
    // Declared after the folder because its data path is made from it; destruction runs the other
    // way, window first and folder last.
    EngineRun run{LaunchOptions{.assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    GameObject* days = nullptr;
};

TEST_F(SignInTemplatesTest, ADaysShadeIsRoundedAsTheDayIs) {
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->ChildCount(), 7);
    for (int index = 0; index < days->ChildCount(); ++index) {
        GameObject& day = days->Child(index);
        const Image& tile = *day.FindChild("Background")->GetComponent<Image>();
        const Image& shade = *day.FindChild("HotZone")->GetComponent<Image>();
        // Checked first, since two sprites without a texture would also compare equal below.
        ASSERT_TRUE(tile.GetSprite().texture);
        EXPECT_TRUE(shade.GetSprite().texture == tile.GetSprite().texture) << day.Name();
        EXPECT_EQ(shade.GetType(), tile.GetType()) << day.Name();
        EXPECT_TRUE(shade.RaycastTarget()) << "the shade takes the day's taps";
    }
}

}  // namespace
}  // namespace Reelplot::Testing
