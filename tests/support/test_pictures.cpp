/*
 * Draws small test images pixel by pixel and can save them for viewing. The disc and the rounded
 * square share one scheme: the signed distance from a pixel's centre to the shape's edge becomes
 * the alpha of a white pixel.
 */
#include "support/test_pictures.h"

#include "engine/render/image_codec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace Reelplot::Testing {
namespace {

/// Coverage of a pixel by a shape, from its signed distance to the edge (negative inside).
float Coverage(float distance) {
    // A ramp one pixel wide centred on the edge: a distance of -0.5 gives 1, 0 gives 0.5 and 0.5
    // gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

}  // namespace

Engine::PixelBuffer DiscPicture(int size) {
    Engine::PixelBuffer picture(size, size);
    const float radius = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Adding 0.5 measures from the pixel's centre. With size 4 the corner pixel lies 2.12
            // from the middle, 0.12 outside the radius of 2, so its alpha is about 0.38.
            const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) - radius;
            picture.SetColor(x, y, {1, 1, 1, Coverage(distance)});
        }
    return picture;
}

Engine::PixelBuffer RoundedSquarePicture(int size, float radius) {
    Engine::PixelBuffer picture(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The nearest point of the inner square that holds the corner centres. The radius may
            // be at most half the size, or the clamp's bounds would cross.
            const float px = std::clamp(x + 0.5f, radius, size - radius);
            const float py = std::clamp(y + 0.5f, radius, size - radius);
            const float distance = std::hypot(x + 0.5f - px, y + 0.5f - py) - radius;
            picture.SetColor(x, y, {1, 1, 1, Coverage(distance)});
        }
    return picture;
}

Engine::PixelBuffer StripesPicture(int width, int height, int stripe, Engine::Color first, Engine::Color second) {
    Engine::PixelBuffer picture(width, height);
    // With a stripe of 3, columns 0 to 2 take the first colour, 3 to 5 the second, and so on.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetColor(x, y, (x / stripe) % 2 ? second : first);
    return picture;
}

std::string KeepPicture(const Engine::PixelBuffer& picture, const std::string& name) {
    const char* folder = std::getenv("REELPLOT_TEST_PICTURES");
    if (!folder || !*folder)
        return "";
    std::filesystem::create_directories(folder);
    const std::string path = (std::filesystem::path(folder) / (name + ".png")).string();
    // An empty result therefore means either that saving is switched off or that it failed.
    return Engine::SavePng(picture, path) ? path : "";
}

}  // namespace Reelplot::Testing
