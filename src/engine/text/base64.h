#pragma once

#include "engine/base/names.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// The standard Base64 form of the bytes, padded with "=".
std::string EncodeBase64(std::string_view bytes);

}  // namespace Reelplot::Engine
