#include "engine/base/run_state.h"
#include "engine/text/text_layout_draw.h"
#include "support/offscreen_window.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <filesystem>

namespace Reelplot::Engine {
namespace {

using Testing::PixelNear;

constexpr Color background{0.08f, 0.09f, 0.12f, 1};
constexpr Color accent{1, 0.8f, 0, 1};

class RenderShowcase : public Testing::OffscreenWindowTest {};

/// True when some pixel in the rectangle is near the colour: where glyphs are drawn, but not exactly where.
bool AnyPixelNear(const PixelBuffer& pixels, Rect area, Color color, int tolerance) {
    for (int y = int(area.y); y < int(area.Bottom()); ++y)
        for (int x = int(area.x); x < int(area.Right()); ++x)
            if (PixelNear(pixels, x, y, color, tolerance))
                return true;
    return false;
}

/// One screen with each kind of drawing the UI asks for.
std::shared_ptr<const TextLayout> DrawShowcase(Renderer& graphics) {
    const Sprite roundedPanel =
        Sprite::FromPixels(Testing::RoundedSquarePicture(64, 24), {.borders = {24, 24, 24, 24}});
    const Sprite disc = Sprite::FromPixels(Testing::DiscPicture(128));
    const Texture stripes = Texture::FromPixels(Testing::StripesPicture(64, 64, 8, {0.2f, 0.6f, 1, 1}, {1, 1, 1, 1}));

    TextSettings settings;
    settings.fontSize = 36;
    const std::string story = "<color=#ffcc00>林夏</color>推开门，<b>雨</b>还在下。她握紧手里的伞，<i>没有回头</i>。";
    auto layout = LayOutText(story, settings, {600, 240});

    graphics.BeginFrame(background);
    // A translucent sliced panel with the story on it.
    graphics.DrawSliced(Quad::FromRect({40, 40, 640, 260}), roundedPanel, {0.2f, 0.22f, 0.3f, 0.85f});
    DrawTextLayout(graphics, *layout, {{60, 60}}, {1, 1, 1, 1});
    // A panel made without an image, with a border.
    graphics.DrawPanel(Quad::FromRect({720, 40, 520, 260}),
                       {.radius = 28, .fill = {0.1f, 0.1f, 0.14f, 0.7f}, .borderWidth = 3, .border = accent});
    // A half-circle fill at 0.6, turning clockwise from the left about the bottom edge's middle.
    graphics.DrawFilled(Quad::FromRect({760, 360, 200, 100}), Sprite(),
                        {.method = FillMethod::Radial180, .origin = FillOrigin::Bottom, .amount = 0.6f}, accent);
    // Stripes seen through a disc.
    graphics.PushMask({.quad = Quad::FromRect({1000, 340, 200, 200}), .sprite = disc});
    graphics.DrawQuad(Quad::FromRect({980, 320, 240, 240}), stripes, {0, 0, 1, 1});
    graphics.PopMask();
    // Stripes everywhere but a disc.
    graphics.PushMask({.quad = Quad::FromRect({100, 400, 200, 200}), .sprite = disc, .inverted = true});
    graphics.DrawQuad(Quad::FromRect({60, 360, 280, 280}), stripes, {0, 0, 1, 1});
    graphics.PopMask();
    // A quad turned 30 degrees about its centre.
    graphics.DrawQuad(Quad::FromRect({420, 480, 240, 100}).Rotated(30, {540, 530}), {0.9f, 0.3f, 0.3f, 1});
    graphics.EndFrame();
    return layout;
}

void ExpectShowcase(const PixelBuffer& screen, const TextLayout& layout) {
    ASSERT_GE(layout.lines.size(), 2u) << "the story wraps";
    // 林夏 are yellow, the rest white; the panel shows through around them.
    EXPECT_TRUE(AnyPixelNear(screen, {60, 60, 72, 52}, accent, 40));
    EXPECT_FALSE(AnyPixelNear(screen, {140, 60, 400, 52}, accent, 40));
    EXPECT_TRUE(AnyPixelNear(screen, {140, 60, 400, 52}, {1, 1, 1, 1}, 30));
    const Color panel = Color::Lerp(background, {0.2f, 0.22f, 0.3f, 1}, 0.85f);
    EXPECT_TRUE(PixelNear(screen, 600, 280, panel, 3));
    EXPECT_TRUE(PixelNear(screen, 41, 41, background, 3)) << "the panel's corner is round";
    EXPECT_TRUE(PixelNear(screen, 721, 170, accent, 10)) << "the panel's border";
    EXPECT_TRUE(PixelNear(screen, 980, 170, Color::Lerp(background, {0.1f, 0.1f, 0.14f, 1}, 0.7f), 3));
    // The fill covers the left quarter and the top, up to 18 degrees past it, but not the bottom right.
    EXPECT_TRUE(PixelNear(screen, 780, 450, accent, 3));
    EXPECT_TRUE(PixelNear(screen, 870, 370, accent, 3));
    EXPECT_TRUE(PixelNear(screen, 940, 450, background, 3));
    // Stripes inside the disc only, and outside the other disc only.
    EXPECT_TRUE(PixelNear(screen, 1100 - 4, 440, {1, 1, 1, 1}, 3));
    EXPECT_TRUE(PixelNear(screen, 1100 + 4, 440, {0.2f, 0.6f, 1, 1}, 3));
    EXPECT_TRUE(PixelNear(screen, 1005, 345, background, 3));
    EXPECT_TRUE(PixelNear(screen, 200, 500, background, 3));
    EXPECT_TRUE(PixelNear(screen, 70, 370, {0.2f, 0.6f, 1, 1}, 3));
    // The turned quad: its centre is red, its unturned top-left corner is not.
    EXPECT_TRUE(PixelNear(screen, 540, 530, {0.9f, 0.3f, 0.3f, 1}, 3));
    EXPECT_TRUE(PixelNear(screen, 425, 485, background, 3));
}

TEST_F(RenderShowcase, DrawsTextPanelsFillsMasksAndTurnedQuads) {
    window->Resize(1280, 720);
    const auto layout = DrawShowcase(Graphics());

    const Testing::TempFolder folder;
    ASSERT_TRUE(window->SaveScreenshot(folder / "showcase.png"));
    EXPECT_GT(std::filesystem::file_size(folder / "showcase.png"), 1000u);
    const PixelBuffer screen = window->Screenshot();
    Testing::KeepPicture(screen, "showcase");
    ExpectShowcase(screen, *layout);
}

// The same in a window that is shown, presented as the frame loop does: on the display when this is the process's
// first window and there is one (or SDL_VIDEODRIVER names another driver), else with the offscreen driver.
TEST(RenderShowcaseShown, DrawsTheSameInAShownWindow) {
    {
        Window window(WindowSettings{"showcase", 1280, 720, false});
        ASSERT_FALSE(window.IsHeadless());
        ASSERT_EQ(window.Width(), 1280);
        const auto layout = DrawShowcase(window.Graphics());
        window.Present();
        EXPECT_FALSE(window.Poll());
        const PixelBuffer screen = window.Screenshot();
        Testing::KeepPicture(screen, "showcase-shown");
        ExpectShowcase(screen, *layout);
    }
    EndRun();
}

}  // namespace
}  // namespace Reelplot::Engine
