#pragma once

#include <string>

namespace Reelplot::Testing {

/// A mono 16-bit PCM WAV file of silence, as bytes.
std::string SilentWav(float seconds);

}  // namespace Reelplot::Testing
