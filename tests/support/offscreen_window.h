#pragma once

#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <memory>

namespace Reelplot::Testing {

/// A fixture with a headless window of 640 x 360 (OpenGL through SDL's offscreen driver), and a run that ends with
/// the test.
class OffscreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Engine::Renderer& Graphics() { return window->Graphics(); }

    std::unique_ptr<Engine::Window> window;
};

/// Expects a pixel's colour within `tolerance` (0..255) on every channel.
::testing::AssertionResult PixelNear(const Engine::PixelBuffer& pixels, int x, int y, Engine::Color expected,
                                     int tolerance = 8);

}  // namespace Reelplot::Testing
