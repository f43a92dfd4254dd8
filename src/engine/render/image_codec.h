#pragma once

#include "engine/base/names.h"
#include "engine/render/pixel_buffer.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace Reelplot::Engine {

/// Decodes PNG, JPEG or WebP bytes to straight-alpha RGBA. Empty, with a logged reason, when they are not an image.
std::optional<PixelBuffer> DecodeImage(std::span<const std::byte> encoded);

/// Writes the pixels as a PNG file. False, with a logged reason, when that fails.
bool SavePng(const PixelBuffer& pixels, const std::string& path);

}  // namespace Reelplot::Engine
