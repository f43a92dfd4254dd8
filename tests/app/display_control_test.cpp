/*
 * Runs a bare game through the driver for a few frames and checks that its window keeps the screen
 * on and that a new render scale resizes its buffers.
 */
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "foundation/display_settings.h"
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(WindowDisplayControl, KeepsTheGameWindowAwakeAndScalesItsRenderBuffers) {
    Testing::TempFolder folder;
    Testing::Driver driver(Testing::BareGameOptions(folder));
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"frames", 2}})["ok"], true);

    Engine::Window* window = Engine::Window::Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->KeepsScreenOn());
    const int fullWidth = window->Width(), fullHeight = window->Height();
    EXPECT_EQ(window->RenderScale(), 1) << "the scene's scale, applied at start";

    ResolutionScaleManager* scale = Engine::FindObjectOfType<ResolutionScaleManager>();
    ASSERT_NE(scale, nullptr);
    scale->SetRenderScale(0.5f);
    // No frame runs in between, so the scale must reach the window within the call itself; a width
    // of 1280 would read 640 here.
    EXPECT_EQ(window->Width(), fullWidth / 2);
    EXPECT_EQ(window->Height(), fullHeight / 2);
    EXPECT_EQ(driver.Handle({{"do", "wait"}, {"frames", 1}})["ok"], true);
    scale->SetRenderScale(1);
    EXPECT_EQ(window->Width(), fullWidth);
}

}  // namespace
}  // namespace Reelplot
