/*
 * Builds a whole WAV file in memory: a 44-byte header, then two zero bytes for each sample.
 */
#include "support/silent_wav.h"

#include <cstdint>

namespace Reelplot::Testing {

std::string SilentWav(float seconds) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * rate);
    std::string wav;
    // Appends the lowest `bytes` bytes of the value, little-endian as RIFF needs.
    const auto put = [&wav](std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            wav.push_back(static_cast<char>((value >> (8 * index)) & 0xff));
    };
    wav += "RIFF";
    // Counts everything after this field: one second has 44100 data bytes, so 44136.
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    wav.append(samples * 2, '\0');
    return wav;
}

}  // namespace Reelplot::Testing
