#pragma once

namespace Reelplot {

namespace Engine {}

// The game speaks the engine's words without a prefix.
using namespace Engine;

}  // namespace Reelplot
