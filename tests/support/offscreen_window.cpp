/*
 * Gives each test its own headless window and a way to check single pixels. SetUp stores the
 * launch options before it makes the window, and TearDown destroys the window before it ends the
 * run. PixelNear stands apart from the fixture and compares one pixel of a buffer with a colour.
 */
#include "support/offscreen_window.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"

#include <cmath>
#include <cstdlib>

namespace Reelplot::Testing {

void OffscreenWindowTest::SetUp() {
    Engine::LaunchOptions options;
    options.screenWidth = 640;
    options.screenHeight = 360;
    options.stepped = true;
    Engine::SetLaunchOptions(options);
    window = std::make_unique<Engine::Window>();
}

void OffscreenWindowTest::TearDown() {
    window.reset();
    Engine::EndRun();
}

::testing::AssertionResult PixelNear(const Engine::PixelBuffer& pixels, int x, int y, Engine::Color expected,
                                     int tolerance) {
    // Checked before At, so a position outside the picture fails the assertion instead of reading
    // there.
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is outside the picture";
    const std::uint8_t* pixel = pixels.At(x, y);
    const float wanted[4] = {expected.r, expected.g, expected.b, expected.a};
    for (int channel = 0; channel < 4; ++channel) {
        // Colours are floats from 0 to 1 and are scaled to bytes: 0.5 becomes 128, so a tolerance
        // of 8 accepts 120 to 136.
        if (std::abs(pixel[channel] - static_cast<int>(std::lround(wanted[channel] * 255))) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(pixel[0]) << "," << int(pixel[1]) << ","
                   << int(pixel[2]) << "," << int(pixel[3]) << ", not " << std::lround(wanted[0] * 255) << ","
                   << std::lround(wanted[1] * 255) << "," << std::lround(wanted[2] * 255) << ","
                   << std::lround(wanted[3] * 255);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Reelplot::Testing
