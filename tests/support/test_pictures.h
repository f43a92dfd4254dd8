#pragma once

#include "engine/render/pixel_buffer.h"

#include <string>

namespace Reelplot::Testing {

/// A white disc on transparency, smoothed at its edge: a mask or a round sprite.
Engine::PixelBuffer DiscPicture(int size);
/// A white rounded square on transparency, for a sliced sprite with borders of `radius`.
Engine::PixelBuffer RoundedSquarePicture(int size, float radius);
/// Vertical stripes of two colours, each `width` pixels wide.
Engine::PixelBuffer StripesPicture(int width, int height, int stripe, Engine::Color first, Engine::Color second);

/// Saves a picture for a person to look at, when REELPLOT_TEST_PICTURES names a folder; returns the path or "".
std::string KeepPicture(const Engine::PixelBuffer& picture, const std::string& name);

}  // namespace Reelplot::Testing
