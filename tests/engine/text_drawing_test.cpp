/*
 * Draws text into an offscreen window and judges the result from screenshots, texture counts and
 * batch counts. The fixture's helper lays out a string, draws it in a frame of its own and returns
 * the pixels, which the tests reduce to a brightest colour or the position of ink. The atlas
 * growth test instead adds blank glyphs straight to an atlas and watches when the page changes.
 */
#include "engine/text/font.h"
#include "engine/text/font_atlas.h"
#include "engine/text/text_layout_draw.h"
#include "support/offscreen_window.h"

#include <vector>

namespace Reelplot::Engine {
namespace {

class TextDrawing : public Testing::OffscreenWindowTest {
protected:
    // The settings are a copy whose font size is overwritten with 36, so a size set by the caller
    // has no effect. The text starts at (20, 20) on opaque black, which lets channel values be
    // read as ink strength.
    PixelBuffer DrawText(std::string_view text, const Color& color, TextSettings settings = {}) {
        settings.fontSize = 36;
        Graphics().BeginFrame({0, 0, 0, 1});
        DrawTextLayout(Graphics(), *LayOutText(text, settings, {600, 200}), {{20, 20}}, color);
        Graphics().EndFrame();
        return window->Screenshot();
    }

    /// The brightest value of each channel over the picture: what the glyphs' ink came to.
    static Color Brightest(const PixelBuffer& pixels) {
        // Each channel is maximised by itself, so the result may combine several pixels. Alpha is
        // set to 1 whatever the pixels hold.
        Color brightest{0, 0, 0, 0};
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                const Color pixel = pixels.ColorAt(x, y);
                brightest = {std::max(brightest.r, pixel.r), std::max(brightest.g, pixel.g),
                             std::max(brightest.b, pixel.b), 1};
            }
        return brightest;
    }
};

TEST_F(TextDrawing, ReusesGlyphsAlreadyInTheAtlas) {
    // The count is compared with later ones, so the order of the draws below matters: each step
    // relies on the glyphs that earlier ones left in the atlas.
    const int before = LiveTextureCount();
    DrawText("林夏推开门，雨还在下。", {1, 1, 1, 1});
    const int afterFirst = LiveTextureCount();
    EXPECT_EQ(afterFirst, before + 1) << "one atlas page for the size";
    EXPECT_EQ(Font::Get(false, 36).AtlasPageCount(), 1);

    DrawText("雨还在下，林夏推开门。", {1, 1, 1, 1});
    // "了" hasn't been drawn before, but it finds room on the existing page, so the texture count
    // stays put.
    DrawText("门开了。", {1, 1, 1, 1});
    EXPECT_EQ(LiveTextureCount(), afterFirst) << "the same glyphs make no new texture";
    DrawText("<b>雨</b>", {1, 1, 1, 1});
    EXPECT_EQ(LiveTextureCount(), afterFirst + 1) << "bold has an atlas of its own";
    DrawText("林夏推开门，雨还在下。", {1, 1, 1, 1});
    EXPECT_EQ(Graphics().FrameStatistics().batches, 1) << "one page, one batch";
}

TEST_F(TextDrawing, AtlasPagesGrowToTheirFullSize) {
    FontAtlas atlas(1024);
    const PixelBuffer glyph(30, 30);
    // How many glyphs were added before each page opened: 64 fill the first, 64 + 256 = 320 the
    // second, and 320 + 1024 = 1344 the third. The fourth page stays at 1024, the limit given to
    // the atlas.
    const std::vector<int> firstOnPage{0, 64, 320, 1344};
    std::vector<int> sides;
    Texture page;
    // With its padding a glyph takes 32 texels a side: pages of 256, 512 and 1024 hold 64, 256 and 1024 of them.
    for (int added = 0; added < 2000 && sides.size() < 4; ++added)
        if (const AtlasPlace place = atlas.Add(glyph); place.page != page) {
            page = place.page;
            sides.push_back(page.Width());
            EXPECT_EQ(page.Height(), page.Width());
            EXPECT_EQ(added, firstOnPage[sides.size() - 1]) << "a page filled up";
        }
    EXPECT_EQ(sides, (std::vector<int>{256, 512, 1024, 1024}));

    const PixelBuffer large(1500, 40);
    EXPECT_EQ(atlas.Add(large).page.Width(), 1500 + 2) << "a picture larger than a page gets a page of its own, padded";
}

TEST_F(TextDrawing, MarkupColoursMultiplyTheTextColour) {
    const Color plain = Brightest(DrawText("雨", {1, 1, 1, 1}));
    EXPECT_GT(plain.r, 0.95f);
    // Alpha 0x80 is 128 of 255, about 0.5, so white text tagged red shows as half red over black.
    const Color tagged = Brightest(DrawText("<color=#ff000080>雨</color>", {1, 1, 1, 1}));
    EXPECT_NEAR(tagged.r, 0.5f, 0.02f);
    EXPECT_NEAR(tagged.g, 0, 0.01f);
    // The two alphas multiply: 0.5 from the tag times 0.5 from the text leaves 0.25.
    const Color faded = Brightest(DrawText("<color=#ff000080>雨</color>", {1, 1, 0, 0.5f}));
    EXPECT_NEAR(faded.r, 0.25f, 0.02f);
    // Yellow (1, 1, 0) times magenta (1, 0, 1) leaves red (1, 0, 0).
    const Color tinted = Brightest(DrawText("<color=yellow>雨</color>", {1, 0, 1, 1}));
    EXPECT_NEAR(tinted.r, 1, 0.02f);
    EXPECT_NEAR(tinted.g, 0, 0.01f);
    EXPECT_EQ(Brightest(DrawText("雨", {1, 1, 1, 0})), Color(0, 0, 0, 1)) << "invisible text draws nothing";
}

TEST_F(TextDrawing, ItalicLeansAndRotationTurns) {
    // Finds the first column in a row that is more than half lit, or -1 for a row without ink.
    const auto inkLeft = [](const PixelBuffer& pixels, int row) {
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.ColorAt(x, row).r > 0.5f)
                return x;
        return -1;
    };
    // "l" is one upright stroke: leaning, its top moves right of its foot.
    const PixelBuffer upright = DrawText("l", {1, 1, 1, 1});
    const PixelBuffer leaning = DrawText("<i>l</i>", {1, 1, 1, 1});
    EXPECT_EQ(inkLeft(upright, 40), inkLeft(upright, 58));
    EXPECT_GT(inkLeft(leaning, 40), inkLeft(leaning, 58) + 2);

    TextSettings settings;
    settings.fontSize = 36;
    Graphics().BeginFrame({0, 0, 0, 1});
    DrawTextLayout(Graphics(), *LayOutText("一一一一一一", settings, {600, 200}), {{300, 20}, 90}, {1, 1, 1, 1});
    Graphics().EndFrame();
    const PixelBuffer turned = window->Screenshot();
    // Turned a quarter clockwise about its top-left, the line of strokes runs down, to the left of that point.
    int lit = 0;
    for (int y = 20; y < 236; ++y)
        for (int x = 240; x < 300; ++x)
            lit += turned.ColorAt(x, y).r > 0.5f;
    EXPECT_GT(lit, 200);
    EXPECT_LT(Brightest(DrawText("", {1, 1, 1, 1})).r, 0.01f);
}

}  // namespace
}  // namespace Reelplot::Engine
