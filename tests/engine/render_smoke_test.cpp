/*
 * Draws one red quad on a black frame, then checks one pixel inside it and one outside.
 */
#include "support/offscreen_window.h"

namespace Reelplot::Engine {
namespace {

using Testing::PixelNear;

class RenderSmoke : public Testing::OffscreenWindowTest {};

TEST_F(RenderSmoke, DrawsAQuad) {
    Graphics().BeginFrame({0, 0, 0, 1});
    Graphics().DrawQuad(Quad::FromRect({10, 10, 100, 50}), {1, 0, 0, 1});
    Graphics().EndFrame();
    const PixelBuffer screen = window->Screenshot();
    EXPECT_TRUE(PixelNear(screen, 50, 30, {1, 0, 0, 1}));
    // The quad spans x from 10 to 110, so x = 200 keeps the background.
    EXPECT_TRUE(PixelNear(screen, 200, 30, {0, 0, 0, 1}));
}

}  // namespace
}  // namespace Reelplot::Engine
