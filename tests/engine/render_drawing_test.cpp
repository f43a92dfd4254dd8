/*
 * Draws into an offscreen window and checks the result by reading pixels back, along with the
 * renderer's counts of batches and triangles. Most tests pass a function to the fixture's Draw,
 * which wraps it in one frame on black and returns the screenshot. They probe points just inside
 * and outside an expected edge, with a tolerance where blending or video colours round. Others
 * cover texture lifetime, image decoding, window size and scale, and the fitting of content into a
 * box.
 */
#include "engine/render/image_codec.h"
#include "engine/render/preserve_aspect.h"
#include "support/make_clip.h"
#include "support/offscreen_window.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace Reelplot::Engine {
namespace {

using Testing::PixelNear;

// Opaque colours, compared with what is read back. Black is also what each frame is cleared to, so
// it stands for "nothing was drawn here".
constexpr Color black{0, 0, 0, 1};
constexpr Color red{1, 0, 0, 1};
constexpr Color green{0, 1, 0, 1};
constexpr Color white{1, 1, 1, 1};

class RenderDrawing : public Testing::OffscreenWindowTest {
protected:
    // Statistics read after this call belong to the frame it has just ended. Targets, clips and
    // masks are pushed within the function, since the frame is closed as soon as it returns.
    PixelBuffer Draw(const std::function<void(Renderer&)>& draw) {
        Graphics().BeginFrame(black);
        draw(Graphics());
        Graphics().EndFrame();
        return window->Screenshot();
    }
};

TEST_F(RenderDrawing, BatchesDrawsThatShareATexture) {
    const Texture first = Texture::FromPixels(Testing::StripesPicture(8, 8, 4, red, green));
    const Texture second = Texture::FromPixels(Testing::StripesPicture(8, 8, 4, green, red));
    Draw([&](Renderer& graphics) {
        // Ten columns and ten rows in steps of 20 pixels, all on screen. One shared texture makes
        // one batch, and two triangles a quad make 200.
        for (int index = 0; index < 100; ++index)
            graphics.DrawQuad(Quad::FromRect({float(index % 10) * 20, float(index / 10) * 20, 16, 16}), first,
                              {0, 0, 1, 1});
    });
    EXPECT_EQ(Graphics().FrameStatistics().batches, 1);
    EXPECT_EQ(Graphics().FrameStatistics().triangles, 200);
    Draw([&](Renderer& graphics) {
        // The two textures alternate, so no neighbours can share a batch. Sorting by texture would
        // give two batches, but would change which quad lies on top where quads overlap.
        for (int index = 0; index < 10; ++index)
            graphics.DrawQuad(Quad::FromRect({float(index) * 20, 0, 16, 16}), index % 2 ? first : second, {0, 0, 1, 1});
    });
    EXPECT_EQ(Graphics().FrameStatistics().batches, 10) << "order is kept";
    Draw([&](Renderer& graphics) { graphics.DrawQuad(Quad::FromRect({700, 400, 10, 10}), first, {0, 0, 1, 1}); });
    EXPECT_EQ(Graphics().FrameStatistics().batches, 0) << "off screen, nothing is sent";
}

TEST_F(RenderDrawing, ClipsNestByIntersection) {
    const PixelBuffer screen = Draw([](Renderer& graphics) {
        graphics.PushClip({100, 100, 200, 100});
        // The outer clip spans x 100 to 300 and y 100 to 200, this one x 150 to 350 and y 50 to
        // 150. Their overlap is x 150 to 300 and y 100 to 150, a rectangle 150 wide and 50 high.
        graphics.PushClip({150, 50, 200, 100});
        EXPECT_EQ(graphics.CurrentClip(), (Rect{150, 100, 150, 50}));
        graphics.DrawQuad(Quad::FromRect({0, 0, 640, 360}), red);
        graphics.PopClip();
        // With the inner clip gone the outer one holds again, so of this quad only the rows from
        // 180 to 200 show.
        graphics.DrawQuad(Quad::FromRect({0, 180, 640, 180}), green);
        graphics.PopClip();
        graphics.DrawQuad(Quad::FromRect({0, 300, 10, 10}), white);
    });
    EXPECT_TRUE(PixelNear(screen, 160, 110, red));
    EXPECT_TRUE(PixelNear(screen, 120, 110, black));
    // Below the inner clip and above the green quad, so a clip that was not intersected would show
    // red here.
    EXPECT_TRUE(PixelNear(screen, 160, 160, black));
    EXPECT_TRUE(PixelNear(screen, 120, 190, green));
    EXPECT_TRUE(PixelNear(screen, 120, 210, black));
    EXPECT_TRUE(PixelNear(screen, 5, 305, white));
}

TEST_F(RenderDrawing, RenderTargetsBlendAsIfDrawnStraightOntoTheScreen) {
    const Texture target = Texture::RenderTarget(100, 100);
    const PixelBuffer screen = Draw([&](Renderer& graphics) {
        graphics.DrawQuad(Quad::FromRect({0, 0, 640, 360}), white);
        // Until PopTarget, coordinates and size are those of the 100 x 100 texture, and drawing
        // leaves the screen alone.
        graphics.PushTarget(target);
        EXPECT_EQ(graphics.TargetSize(), (Vector2{100, 100}));
        graphics.DrawQuad(Quad::FromRect({0, 0, 50, 100}), {1, 0, 0, 0.5f});
        graphics.DrawQuad(Quad::FromRect({25, 0, 50, 100}), {0, 0, 1, 0.5f});
        graphics.PopTarget();
        // The texture already holds colours multiplied by their alpha. Multiplying them again here
        // would darken every translucent part compared with the direct drawing.
        graphics.DrawQuad(Quad::FromRect({0, 0, 100, 100}), target, {0, 0, 1, 1});
        // The same, straight onto the screen.
        graphics.DrawQuad(Quad::FromRect({200, 0, 50, 100}), {1, 0, 0, 0.5f});
        graphics.DrawQuad(Quad::FromRect({225, 0, 50, 100}), {0, 0, 1, 0.5f});
        // And faded: a render target's tint scales its premultiplied colour.
        graphics.DrawQuad(Quad::FromRect({400, 0, 100, 100}), target, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
    });
    // The four columns meet red alone, red under blue, blue alone and the empty part of the
    // target. Each is compared with the same spot 200 pixels to the right, drawn directly.
    for (const int x : {10, 35, 60, 90})
        EXPECT_TRUE(PixelNear(screen, x, 50, screen.ColorAt(200 + x, 50), 3)) << x;
    EXPECT_TRUE(PixelNear(screen, 10, 50, {1, 0.5f, 0.5f, 1}, 3));
    // Red at half alpha is stored as 0.5 with alpha 0.5. The tint halves both to 0.25, and over
    // white that leaves 0.25 + 0.75 = 1 for red and 0.75 for the other channels.
    EXPECT_TRUE(PixelNear(screen, 410, 50, {1, 0.75f, 0.75f, 1}, 3));
    EXPECT_TRUE(PixelNear(target.ReadPixels(), 10, 10, {0.5f, 0, 0, 0.5f}, 3)) << "targets hold premultiplied alpha";
}

TEST_F(RenderDrawing, TexturesReadBackCopyAndTakeVideoPictures) {
    PixelBuffer pixels(4, 2);
    pixels.SetColor(0, 0, red);
    pixels.SetColor(3, 1, {0, 0, 1, 0.5f});
    Texture picture = Texture::FromPixels(pixels);
    EXPECT_EQ(picture.ReadPixel(0, 0), red);
    EXPECT_TRUE(PixelNear(picture.ReadPixels(), 3, 1, {0, 0, 1, 0.5f}, 1));
    PixelBuffer patch(1, 1);
    patch.SetColor(0, 0, green);
    EXPECT_TRUE(picture.UpdatePixels(patch, 1, 1));
    // The texture is 4 wide, so column 4 is the first one outside; the update is refused, not cut
    // to fit.
    EXPECT_FALSE(picture.UpdatePixels(patch, 4, 0)) << "outside the texture";
    EXPECT_EQ(picture.ReadPixel(1, 1), green);

    // A YUV picture: a white left half and a red right half, as a decoder hands them over, with padded rows.
    const int width = 8, height = 4, yPitch = 16, chromaPitch = 8;
    // The pitch is the distance between rows in bytes and is larger than the picture here: 16 for
    // 8 pixels of brightness, 8 for 4 of chroma. Code that took the rows as tightly packed would
    // shift each row after the first.
    std::vector<std::uint8_t> y(yPitch * height), u(chromaPitch * height / 2), v(chromaPitch * height / 2);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            y[row * yPitch + column] = column < 4 ? 235 : 81;
    // Chroma has half the width and height, so its columns 0 and 1 colour the picture's columns 0
    // to 3. With brightness 235 and chroma 128 the pixel is white; with 81, 90 and 240 it is red.
    for (int row = 0; row < height / 2; ++row)
        for (int column = 0; column < width / 2; ++column) {
            u[row * chromaPitch + column] = column < 2 ? 128 : 90;
            v[row * chromaPitch + column] = column < 2 ? 128 : 240;
        }
    Texture video = Texture::Yuv(width, height);
    EXPECT_TRUE(PixelNear(video.ReadPixels(), 0, 0, black, 3)) << "black before the first picture";
    ASSERT_TRUE(video.UpdateYuv(y.data(), yPitch, u.data(), chromaPitch, v.data(), chromaPitch));
    // The copy turns the video's separate planes into ordinary colours, which is why its pixels
    // can be compared with white and red.
    Texture copy = Texture::RenderTarget(width, height);
    ASSERT_TRUE(copy.CopyFrom(video));
    const PixelBuffer copied = copy.ReadPixels();
    EXPECT_TRUE(PixelNear(copied, 0, 0, white, 6));
    EXPECT_TRUE(PixelNear(copied, 7, 3, red, 12));
    EXPECT_FALSE(video.CopyFrom(copy)) << "only render targets are copied into";

    // Odd sides: the chroma planes round up, and their last column and row reach the last pixels.
    Texture odd = Texture::Yuv(5, 3);
    // A 5 x 3 picture needs chroma of 3 x 2, as half of each side is rounded up. Rounding down
    // would leave the last column and row without colour of their own.
    const std::vector<std::uint8_t> oddY(5 * 3, 81), oddU(3 * 2, 90), oddV(3 * 2, 240);
    ASSERT_TRUE(odd.UpdateYuv(oddY.data(), 5, oddU.data(), 3, oddV.data(), 3));
    EXPECT_TRUE(PixelNear(odd.ReadPixels(), 4, 2, red, 12));

    const PixelBuffer screen = Draw([&](Renderer& graphics) {
        graphics.DrawQuad(Quad::FromRect({0, 0, 80, 40}), video, {0, 0, 1, 1});
    });
    EXPECT_TRUE(PixelNear(screen, 10, 20, white, 6));
    EXPECT_TRUE(PixelNear(screen, 70, 20, red, 12));

    // A faded picture still shows what is under it, and an opaque one leaves a transparent target opaque.
    const Texture faded = Texture::RenderTarget(width, height);
    const PixelBuffer over = Draw([&](Renderer& graphics) {
        graphics.DrawQuad(Quad::FromRect({0, 0, 80, 40}), green);
        // White at half alpha over green gives 0.5, 1, 0.5. An opaque treatment of video would
        // show plain white.
        graphics.DrawQuad(Quad::FromRect({0, 0, 80, 40}), video, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
        graphics.PushTarget(faded);
        graphics.DrawQuad(Quad::FromRect({0, 0, 8, 4}), video, {0, 0, 1, 1});
        graphics.PopTarget();
    });
    EXPECT_TRUE(PixelNear(over, 10, 20, {0.5f, 1, 0.5f, 1}, 6));
    EXPECT_TRUE(PixelNear(faded.ReadPixels(), 0, 0, white, 6));
}

TEST_F(RenderDrawing, VideoPicturesKeepEachChromaColumnInPlace) {
    // A picture wide enough that its chroma rows are not a whole number of the runs they are packed in: every column
    // carries red or blue chroma in an uneven pattern that differs by row, with padded rows, read back unfiltered.
    const int width = 42, height = 4, chromaWidth = 21, chromaPitch = 32;
    // Works on chroma positions, not pixels. In row 0 the remainders of columns 0 to 4 are 0, 2,
    // 4, 1 and 3, so columns 0 and 3 are red; row 1 shifts the remainders by 3. A row or column
    // that slips out of place therefore meets the wrong colour.
    const auto isRed = [](int column, int row) { return (column * 7 + row * 3) % 5 < 2; };
    // Brightness is the same everywhere, so any difference between pixels comes from chroma alone.
    const std::vector<std::uint8_t> y(std::size_t(width) * height, 81);
    std::vector<std::uint8_t> u(chromaPitch * 2, 0), v(chromaPitch * 2, 0);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < chromaWidth; ++column) {
            u[row * chromaPitch + column] = isRed(column, row) ? 90 : 240;
            v[row * chromaPitch + column] = isRed(column, row) ? 240 : 110;
        }
    // Point filtering keeps neighbouring chroma columns from mixing, which would blur the uneven
    // pattern.
    Texture video = Texture::Yuv(width, height, {TextureFilter::Point});
    ASSERT_TRUE(video.UpdateYuv(y.data(), width, u.data(), chromaPitch, v.data(), chromaPitch));
    const PixelBuffer shown = video.ReadPixels();
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const Color color = shown.ColorAt(column, row);
            // Each chroma sample covers 2 x 2 pixels, hence the halved position. Only the stronger
            // of red and blue is compared, so the exact conversion of colours does not matter.
            EXPECT_EQ(color.r > color.b, isRed(column / 2, row / 2)) << "pixel " << column << ", " << row;
        }
}

// A change of clip lets go of each player's picture and asks for another of the same size: the texture is taken
// again rather than made anew, and shows video black until its first picture, never the last clip's.
TEST_F(RenderDrawing, VideoTexturesLetGoOfServeTheNextClip) {
    const int width = 16, height = 8;
    const std::vector<std::uint8_t> y(width * height, 81), u(width * height / 4, 90), v(width * height / 4, 240);
    // The count covers every texture made so far, so the test works with differences from here.
    const int madeBefore = MadeTextureCount();
    // Two textures live at once and both go at the end of each turn. Twenty turns ask for 40
    // textures, but only the first two have to be made.
    for (int change = 0; change < 20; ++change) {
        Texture playing = Texture::Yuv(width, height);
        Texture preloaded = Texture::Yuv(width, height);
        ASSERT_TRUE(playing.UpdateYuv(y.data(), width, u.data(), width / 2, v.data(), width / 2));
        ASSERT_TRUE(preloaded.UpdateYuv(y.data(), width, u.data(), width / 2, v.data(), width / 2));
        Draw([&](Renderer& graphics) {
            graphics.DrawQuad(Quad::FromRect({0, 0, 80, 40}), playing, {0, 0, 1, 1});
            graphics.DrawQuad(Quad::FromRect({0, 40, 80, 40}), preloaded, {0, 0, 1, 1});
        });
    }
    EXPECT_EQ(MadeTextureCount() - madeBefore, 2);

    // Takes one of the two textures let go of above, while the double width matches neither, which
    // brings the count to 3.
    const Texture next = Texture::Yuv(width, height);
    const Texture otherSize = Texture::Yuv(width * 2, height);
    EXPECT_EQ(MadeTextureCount() - madeBefore, 3) << "only a picture of another size needs a new texture";
    // The reused texture last held a red picture, so it has to be blackened before it is handed
    // out.
    EXPECT_TRUE(PixelNear(next.ReadPixels(), 0, 0, black, 3)) << "black before its first picture";
    EXPECT_TRUE(PixelNear(next.ReadPixels(), width - 1, height - 1, black, 3));
    window.reset();
    EXPECT_FALSE(next) << "its window closed, with the kept textures";
}

// An opaque picture over all that shows hides what was waiting to be drawn under it, which is then never drawn; a
// picture that leaves any of it showing, or lets it show through, draws over it as ever.
TEST_F(RenderDrawing, AnOpaquePictureOverAllThatShowsSparesWhatIsUnderIt) {
    // It never receives a picture and so draws as opaque black, which is enough to cover the green
    // quad.
    const Texture video = Texture::Yuv(16, 9);
    struct Case {
        const char* name;
        Rect clip;
        Rect picture;
        float alpha;
        int batches;
    };
    const Rect screen{0, 0, 640, 360}, left{0, 0, 320, 360};
    // One batch means the green quad was dropped, two that both were drawn. What matters is the
    // clip and not the screen: a picture over the left half hides everything when the clip is that
    // same half, but not when the clip is the whole screen.
    for (const Case& drawn : {Case{"over the screen", screen, screen, 1, 1}, Case{"over the clip", left, left, 1, 1},
                              Case{"over a part", screen, left, 1, 2}, Case{"faded", screen, screen, 0.5f, 2}}) {
        const PixelBuffer shown = Draw([&](Renderer& graphics) {
            graphics.PushClip(drawn.clip);
            graphics.DrawQuad(Quad::FromRect(screen), green);
            graphics.DrawQuad(Quad::FromRect(drawn.picture), video, {0, 0, 1, 1}, {1, 1, 1, drawn.alpha});
            graphics.PopClip();
        });
        EXPECT_EQ(Graphics().FrameStatistics().batches, drawn.batches) << drawn.name;
        // Half-transparent black over green leaves half the green; opaque black leaves black.
        const Color over = drawn.alpha < 1 ? Color{0, 0.5f, 0, 1} : black;
        EXPECT_TRUE(PixelNear(shown, 100, 100, over, 6)) << drawn.name;
        // Column 500 lies right of the half-width picture. The green shows there only if the clip
        // reaches further than the picture; outside the clip, the frame's black remains.
        EXPECT_TRUE(PixelNear(shown, 500, 100, drawn.picture.width < drawn.clip.width ? green : over, 6)) << drawn.name;
    }
}

TEST_F(RenderDrawing, CountsLiveTexturesAndEmptiesThemWhenTheWindowCloses) {
    const int before = LiveTextureCount();
    {
        Texture first = Texture::RenderTarget(16, 16);
        // Copying a Texture shares the one behind it, so the texture and the sprite's own make 2,
        // not 3.
        Texture shared = first;
        const Sprite sprite = Sprite::FromPixels(Testing::DiscPicture(8));
        EXPECT_EQ(LiveTextureCount(), before + 2);
        // Gives up this handle only; the texture lives until its last holder goes.
        first.Release();
        EXPECT_EQ(LiveTextureCount(), before + 2) << "a copy still holds it";
        EXPECT_FALSE(first);
        EXPECT_TRUE(shared);
    }
    EXPECT_EQ(LiveTextureCount(), before);

    // This handle outlives the window. It must then read as empty with width 0 rather than refer
    // to graphics memory that is gone.
    const Texture kept = Texture::FromPixels(Testing::DiscPicture(8));
    window.reset();
    EXPECT_FALSE(kept) << "its window closed";
    EXPECT_EQ(kept.Width(), 0);
    EXPECT_THROW(Texture::RenderTarget(4, 4), std::logic_error);
}

TEST_F(RenderDrawing, DecodesImagesAndRejectsOtherBytes) {
    const PixelBuffer disc = Testing::DiscPicture(16);
    const Testing::TempFolder folder;
    ASSERT_TRUE(SavePng(disc, folder / "disc.png"));
    std::ifstream file(folder / "disc.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), {});
    const auto decoded = DecodeImage(std::as_bytes(std::span(bytes)));
    ASSERT_TRUE(decoded);
    // PNG loses nothing, so the bytes must match exactly, alpha included.
    EXPECT_EQ(decoded->rgba, disc.rgba);
    EXPECT_EQ(Texture::FromImage(std::as_bytes(std::span(bytes))).Width(), 16);

    const std::string garbage = "not an image at all";
    // Bytes that are no image give an empty result, which callers can test, and do not throw.
    EXPECT_FALSE(DecodeImage(std::as_bytes(std::span(garbage))));
    EXPECT_FALSE(Texture::FromImage(std::as_bytes(std::span(garbage))));
    EXPECT_FALSE(Sprite::FromImage(std::as_bytes(std::span(garbage))));
}

TEST_F(RenderDrawing, DecodesJpegAndWebp) {
    const Testing::TempFolder folder;
    for (const char* name : {"red.jpg", "red.webp"}) {
        const std::string path = folder / name;
        // Makes a one-frame 32 x 16 picture, with the format chosen by the file name's extension.
        // The test therefore needs ffmpeg with support for both formats.
        Testing::RunTool({"ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=32x16",
                          "-frames:v", "1", path});
        std::ifstream file(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), {});
        const Texture texture = Texture::FromImage(std::as_bytes(std::span(bytes)));
        ASSERT_TRUE(texture) << name;
        EXPECT_EQ(texture.Width(), 32);
        EXPECT_EQ(texture.Height(), 16);
        // Both encoders change colours slightly, hence the wide tolerance.
        EXPECT_TRUE(PixelNear(texture.ReadPixels(), 16, 8, red, 12)) << name;
    }
}

TEST_F(RenderDrawing, SpritesKeepAlphaForHitTests) {
    const PixelBuffer disc = Testing::DiscPicture(32);
    const Sprite kept = Sprite::FromPixels(disc, {.keepAlpha = true});
    // Positions are fractions of the sprite: 0.5 is the centre, and 0.02 x 32 = 0.64 falls in the
    // first pixel of the corner, outside the disc.
    EXPECT_FLOAT_EQ(kept.AlphaAt({0.5f, 0.5f}), 1);
    EXPECT_FLOAT_EQ(kept.AlphaAt({0.02f, 0.02f}), 0);
    EXPECT_FLOAT_EQ(kept.AlphaAt({1.5f, 0.5f}), 0) << "outside the region";
    EXPECT_FLOAT_EQ(Sprite::FromPixels(disc).AlphaAt({0.02f, 0.02f}), 1) << "without kept alpha, the whole rectangle";

    // A region of a sheet keeps the alpha of its own part.
    const Sprite corner = Sprite::FromPixels(disc, {.region = {0, 0, 8, 8}, .keepAlpha = true});
    EXPECT_EQ(corner.alpha->width, 8);
    // Fractions now refer to the 8 x 8 region. 0.05 lands in its first pixel, outside the disc,
    // and 0.99 x 8 = 7.92 in its last, already inside. Reading from the whole sheet instead would
    // find the transparent far corner at 0.99.
    EXPECT_FLOAT_EQ(corner.AlphaAt({0.05f, 0.05f}), 0);
    EXPECT_FLOAT_EQ(corner.AlphaAt({0.99f, 0.99f}), 1);
    // Texture coordinates still refer to the whole sheet: 8 / 32 = 0.25.
    EXPECT_EQ(corner.UvRect(), (Rect{0, 0, 0.25f, 0.25f}));
}

TEST_F(RenderDrawing, SlicedSpritesKeepTheirCorners) {
    const Sprite rounded = Sprite::FromPixels(Testing::RoundedSquarePicture(32, 12), {.borders = {12, 12, 12, 12}});
    const PixelBuffer screen = Draw([&](Renderer& graphics) {
        graphics.DrawSliced(Quad::FromRect({100, 100, 300, 100}), rounded, white);
        // The last argument doubles the borders on screen from 12 to 24 pixels. Five pixels in
        // from the corner is then still outside the rounding, while a 12-pixel corner would
        // already be white there.
        graphics.DrawSliced(Quad::FromRect({450, 100, 150, 100}), rounded, white, 2);
        // The borders ask for 12 + 12 = 24 pixels, but the quad has only 10, so they must shrink
        // instead of overlapping or turning inside out.
        graphics.DrawSliced(Quad::FromRect({100, 250, 10, 10}), rounded, white);
    });
    EXPECT_TRUE(PixelNear(screen, 101, 101, black)) << "the corner stays round";
    EXPECT_TRUE(PixelNear(screen, 112, 101, white)) << "and 12 pixels wide";
    EXPECT_TRUE(PixelNear(screen, 250, 150, white));
    EXPECT_TRUE(PixelNear(screen, 399, 150, white)) << "the edge is straight";
    EXPECT_TRUE(PixelNear(screen, 455, 105, black)) << "a doubled border gives a larger corner";
    EXPECT_TRUE(PixelNear(screen, 105, 255, white)) << "borders larger than the quad shrink to fit";
    EXPECT_TRUE(PixelNear(screen, 100, 250, black));
}

// One fill with a point that it must cover and one that it must leave black. A negative x means
// there is no such point, as for a full or an empty fill.
struct FillCase {
    FillSettings fill;
    Vector2 filled;
    Vector2 empty;
};

// The straight fills are probed five pixels to each side of their edge: 0.3 from the left ends at
// x 30, so 25 is white and 35 black. Radial fills sweep clockwise unless the last setting is
// false. A quarter of Radial360 from the top covers the upper right, and reversed, the upper left.
TEST_F(RenderDrawing, FillsPartOfAnImage) {
    using enum FillMethod;
    using enum FillOrigin;
    // Over a 100 x 100 square.
    const FillCase cases[] = {
        {{Horizontal, Left, 0.3f}, {25, 50}, {35, 50}},
        {{Horizontal, Right, 0.3f}, {75, 50}, {65, 50}},
        {{Vertical, Bottom, 0.3f}, {50, 75}, {50, 65}},
        {{Vertical, Top, 0.3f}, {50, 25}, {50, 35}},
        {{Vertical, Left, 0.3f}, {50, 75}, {50, 65}},  // An origin that does not suit is the usual one.
        {{Radial360, Top, 0.25f}, {70, 30}, {30, 30}},
        {{Radial360, Top, 0.25f, false}, {30, 30}, {70, 30}},
        {{Radial360, Bottom, 0.75f}, {30, 30}, {70, 70}},
        {{Radial90, BottomLeft, 0.5f}, {10, 50}, {90, 90}},
        {{Radial90, BottomLeft, 0.5f, false}, {90, 90}, {10, 50}},
        {{Radial90, TopRight, 0.5f}, {90, 50}, {10, 10}},
        {{Radial180, Left, 0.5f}, {40, 10}, {40, 90}},
        {{Radial180, Bottom, 1}, {5, 5}, {-1, -1}},
        {{Horizontal, Left, 0}, {-1, -1}, {5, 50}},
    };
    for (const FillCase& fillCase : cases) {
        // An empty sprite has no picture, so the fill is drawn in the plain colour given.
        const PixelBuffer screen = Draw([&](Renderer& graphics) {
            graphics.DrawFilled(Quad::FromRect({0, 0, 100, 100}), Sprite(), fillCase.fill, white);
        });
        const std::string name = "method " + std::to_string(int(fillCase.fill.method)) + " origin " +
                                 std::to_string(int(fillCase.fill.origin)) + " amount " +
                                 std::to_string(fillCase.fill.amount);
        if (fillCase.filled.x >= 0) {
            EXPECT_TRUE(PixelNear(screen, int(fillCase.filled.x), int(fillCase.filled.y), white)) << name;
        }
        if (fillCase.empty.x >= 0) {
            EXPECT_TRUE(PixelNear(screen, int(fillCase.empty.x), int(fillCase.empty.y), black)) << name;
        }
    }
}

TEST_F(RenderDrawing, MasksNestAndKeepTheirQuadsOnly) {
    const Sprite disc = Sprite::FromPixels(Testing::DiscPicture(64));
    const PixelBuffer screen = Draw([&](Renderer& graphics) {
        // A turned square mask holding a disc mask: only their overlap shows.
        graphics.PushMask({.quad = Quad::FromRect({100, 100, 100, 100}).Rotated(45, {150, 150}), .sprite = Sprite()});
        graphics.PushMask({.quad = Quad::FromRect({150, 100, 100, 100}), .sprite = disc});
        graphics.DrawQuad(Quad::FromRect({0, 0, 640, 360}), red);
        graphics.PopMask();
        graphics.PopMask();
        // A mask left pushed is unwound at the frame's end.
        graphics.PushMask({.quad = Quad::FromRect({400, 100, 50, 50}), .sprite = Sprite()});
        graphics.DrawQuad(Quad::FromRect({350, 50, 150, 150}), green);
    });
    // Thirty pixels right of the turned square's centre and 20 left of the disc's, so inside both.
    EXPECT_TRUE(PixelNear(screen, 180, 150, red));
    EXPECT_TRUE(PixelNear(screen, 140, 150, black)) << "outside the disc";
    // The turned square reaches about 71 pixels from its centre at 150, 150, measured as the sum
    // of the two distances. Here that sum is 65 + 35 = 100, while the disc still covers the point.
    EXPECT_TRUE(PixelNear(screen, 215, 185, black)) << "outside the turned square";
    // The sum is 48 + 48 = 96, so it is outside too. A mask reduced to a bounding rectangle would
    // wrongly show red, since the disc covers this point as well.
    EXPECT_TRUE(PixelNear(screen, 198, 102, black)) << "inside the square's bounds but outside the turned square";
    EXPECT_TRUE(PixelNear(screen, 425, 125, green));
    EXPECT_TRUE(PixelNear(screen, 360, 60, black));
}

TEST_F(RenderDrawing, AFilledMaskKeepsOrCutsOnlyItsFilledPart) {
    // Over a mask 200 pixels wide this fills the left 100.
    const FillSettings half{.method = FillMethod::Horizontal, .origin = FillOrigin::Left, .amount = 0.5f};
    const PixelBuffer screen = Draw([&](Renderer& graphics) {
        graphics.PushMask({.quad = Quad::FromRect({100, 100, 200, 100}), .sprite = Sprite(), .fill = half});
        graphics.DrawQuad(Quad::FromRect({0, 0, 640, 360}), red);
        graphics.PopMask();
        graphics.PushMask(
            {.quad = Quad::FromRect({350, 100, 200, 100}), .sprite = Sprite(), .inverted = true, .fill = half});
        // Starts at x 320 so that it cannot cover the points probed for the first mask.
        graphics.DrawQuad(Quad::FromRect({320, 0, 320, 360}), green);
        graphics.PopMask();
    });
    EXPECT_TRUE(PixelNear(screen, 150, 150, red)) << "the filled half keeps";
    EXPECT_TRUE(PixelNear(screen, 250, 150, black)) << "the unfilled half keeps nothing";
    EXPECT_TRUE(PixelNear(screen, 400, 150, black)) << "inverted, the filled half cuts";
    EXPECT_TRUE(PixelNear(screen, 500, 150, green)) << "inverted, the unfilled half is kept";
    // Far outside the mask's quad: an inverted mask cuts its filled part and keeps everything
    // else, not only the rest of its quad.
    EXPECT_TRUE(PixelNear(screen, 600, 300, green));
}

TEST_F(RenderDrawing, PanelsAreRoundedWithABorder) {
    const PixelBuffer screen = Draw([](Renderer& graphics) {
        graphics.DrawPanel(Quad::FromRect({100, 100, 200, 100}),
                           {.radius = 20, .fill = {0, 0, 1, 1}, .borderWidth = 4, .border = red});
        // A radius of 500 does not fit and comes down to half the height, 50, which makes the ends
        // half circles. The last argument fades the whole panel, so white over black gives 0.5.
        graphics.DrawPanel(Quad::FromRect({350, 100, 200, 100}), {.radius = 500, .fill = white}, 0.5f);
    });
    EXPECT_TRUE(PixelNear(screen, 200, 150, {0, 0, 1, 1}));
    EXPECT_TRUE(PixelNear(screen, 101, 150, red));
    // The panel ends at y 200 and its border is 4 wide, so row 198 lies in the border at the
    // bottom.
    EXPECT_TRUE(PixelNear(screen, 200, 198, red));
    EXPECT_TRUE(PixelNear(screen, 102, 102, black)) << "a rounded corner";
    EXPECT_TRUE(PixelNear(screen, 450, 150, {0.5f, 0.5f, 0.5f, 1}, 3));
    EXPECT_TRUE(PixelNear(screen, 360, 105, black)) << "a radius too large makes a pill";
}

TEST_F(RenderDrawing, ATranslucentPanelFillsEvenlyWithoutSeams) {
    // Triangles of the fill that overlapped would blend twice along their shared edges, and gaps would show through.
    struct Case {
        Rect place;
        float radius;
    };
    // The first place has fractional coordinates, so its edges do not fall on whole pixels. In the
    // last, the radius is half the side, which leaves no straight edge and makes a circle.
    for (const Case& shape :
         {Case{{100.5f, 100.25f, 300, 120}, 30}, Case{{50, 60, 500, 80}, 0}, Case{{200, 50, 120, 120}, 60}}) {
        const PixelBuffer screen = Draw([&](Renderer& graphics) {
            graphics.DrawPanel(Quad::FromRect(shape.place), {.radius = shape.radius, .fill = {1, 1, 1, 0.5f}});
        });
        // Reads the red channel of the stored bytes, four to a pixel. Since the fill is white, one
        // channel is enough.
        const auto value = [&](int x, int y) { return screen.rgba[(std::size_t(y) * screen.width + x) * 4]; };
        const float centreX = shape.place.x + shape.place.width / 2, centreY = shape.place.y + shape.place.height / 2;
        const int expected = value(int(centreX), int(centreY));
        // Half of 255 is 127.5. The exact centre value then serves as the reference, so the other
        // pixels are compared with no tolerance at all.
        EXPECT_NEAR(expected, 128, 2);
        int uneven = 0;
        for (int y = int(shape.place.y) + 3; y < int(shape.place.Bottom()) - 3; ++y) {
            for (int x = int(shape.place.x) + 3; x < int(shape.place.Right()) - 3; ++x) {
                // Inside the rounded outline by at least three pixels.
                const float cornerX =
                    std::clamp(x + 0.5f, shape.place.x + shape.radius, shape.place.Right() - shape.radius);
                // The clamped point is the nearest one on the rectangle between the centres of the
                // corners. A pixel further from it than the radius less 3 is skipped: at radius
                // 30, anything beyond 27. That keeps softened edge pixels out of the count.
                const float cornerY =
                    std::clamp(y + 0.5f, shape.place.y + shape.radius, shape.place.Bottom() - shape.radius);
                if (std::hypot(x + 0.5f - cornerX, y + 0.5f - cornerY) > shape.radius - 3)
                    continue;
                uneven += value(x, y) != expected;
            }
        }
        EXPECT_EQ(uneven, 0) << "radius " << shape.radius;
    }
}

TEST_F(RenderDrawing, APanelRedrawnWithAnyChangeShowsTheChange) {
    // Each frame draws the panel changed in one way from the frame before, whose vertices the renderer still holds.
    struct Case {
        Rect place;
        PanelStyle style;
        float opacity;
        int x, y;
        Color expected;
    };
    const PanelStyle redPanel{.radius = 10, .fill = red};
    for (const Case& frame : {
             // The order matters, as each panel is compared with the one before it. The probes lie
             // where old vertices would show: x 350 is past the first width, which ended at 300,
             // and x 420 past the place that ended at 400. At opacity 0.5 red over black gives
             // 0.5, and x 153 is within the 6-pixel border that starts at 150.
             Case{{100, 100, 200, 100}, redPanel, 1, 200, 150, red},
             Case{{100, 100, 200, 100}, {.radius = 10, .fill = green}, 1, 200, 150, green},
             Case{{100, 100, 300, 100}, {.radius = 10, .fill = green}, 1, 350, 150, green},
             Case{{150, 100, 300, 100}, redPanel, 1, 420, 150, red},
             Case{{150, 100, 300, 100}, redPanel, 0.5f, 420, 150, {0.5f, 0, 0, 1}},
             Case{{150, 100, 300, 100},
                  {.radius = 10, .fill = red, .borderWidth = 6, .border = green},
                  1,
                  153,
                  150,
                  green},
         }) {
        const PixelBuffer screen = Draw(
            [&](Renderer& graphics) { graphics.DrawPanel(Quad::FromRect(frame.place), frame.style, frame.opacity); });
        EXPECT_TRUE(PixelNear(screen, frame.x, frame.y, frame.expected, 3))
            << frame.place.x << "," << frame.place.width << " opacity " << frame.opacity;
    }
}

TEST_F(RenderDrawing, ResizesAHeadlessScreenAndTellsListeners) {
    struct Owner : Tracked {};
    std::vector<std::pair<int, int>> sizes;
    auto owner = std::make_unique<Owner>();
    // The listener is tied to the owner's life. It writes to a local vector, so the window must
    // drop it once the owner has gone.
    window->OnResized(*owner, [&](int width, int height) { sizes.emplace_back(width, height); });
    window->Resize(800, 600);
    // The same size again is no change and tells nobody.
    window->Resize(800, 600);
    owner.reset();
    window->Resize(640, 360);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{800, 600}})) << "told once, and not after its owner went";
    window->Resize(800, 600);
    EXPECT_EQ(window->Width(), 800);
    EXPECT_EQ(window->Screenshot().height, 600);
    EXPECT_EQ(Graphics().TargetSize(), (Vector2{800, 600}));
    EXPECT_FALSE(window->Poll()) << "a headless screen changes only when asked";
}

TEST_F(RenderDrawing, DrawsAtAFractionOfTheWindowsPixelsWithTheRenderScale) {
    EXPECT_EQ(Window::Open(), window.get());
    struct Owner : Tracked {};
    std::vector<std::pair<int, int>> sizes;
    Owner owner;
    window->OnResized(owner, [&](int width, int height) { sizes.emplace_back(width, height); });
    window->SetRenderScale(0.5f);
    EXPECT_EQ(std::pair(window->Width(), window->Height()), std::pair(320, 180));
    EXPECT_EQ(window->Screenshot().width, 320);
    // Half of 333 x 201 is 166.5 x 100.5, and halves round up to 167 x 101.
    window->Resize(333, 201);
    EXPECT_EQ(std::pair(window->Width(), window->Height()), std::pair(167, 101)) << "a resize keeps the scale";
    // A scale is kept between 0.01 and 1, and a NaN, which no comparison would catch, becomes 1.
    for (const auto& [asked, kept] : {std::pair(0.0f, 0.01f), std::pair(3.0f, 1.0f), std::pair(NAN, 1.0f)}) {
        window->SetRenderScale(asked);
        EXPECT_EQ(window->RenderScale(), kept) << asked;
    }
    EXPECT_EQ(std::pair(window->Width(), window->Height()), std::pair(333, 201)) << "scale 1 is every pixel";
    window->SetRenderScale(1);
    // Only changes of the pixel size are told. The scale 0.01 gives 3 x 2, the scale 3 counts as 1
    // and gives 333 x 201, and the NaN and the final 1 change nothing.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{320, 180}, {167, 101}, {3, 2}, {333, 201}}));
}

TEST_F(RenderDrawing, KeepsTheScreenOnWhenAsked) {
    window->SetKeepScreenOn(true);
    EXPECT_TRUE(window->KeepsScreenOn());
    window->SetKeepScreenOn(false);
    EXPECT_FALSE(window->KeepsScreenOn());
}

// The smaller of the two side ratios sets the scale, and the space left over is split evenly.
// Content of 200 x 100 in a box of 100 x 200 is scaled by 0.5 to 100 x 50, with (200 - 50) / 2 =
// 75 above it.
TEST(PreserveAspect, FitsTheContentInTheBoxCentred) {
    EXPECT_EQ(PreserveAspect({0, 0, 200, 100}, {100, 100}), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(PreserveAspect({0, 0, 100, 200}, {200, 100}), (Rect{0, 75, 100, 50}));
    EXPECT_EQ(PreserveAspect({10, 10, 160, 90}, {1920, 1080}), (Rect{10, 10, 160, 90}));
    // Content without a size has no proportions to keep, so the box is returned whole and nothing
    // is divided by zero.
    EXPECT_EQ(PreserveAspect({0, 0, 100, 100}, {0, 0}), (Rect{0, 0, 100, 100}));
}

}  // namespace
}  // namespace Reelplot::Engine
