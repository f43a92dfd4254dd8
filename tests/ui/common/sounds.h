/*
 * Makes sounds for the audio tests in memory, either as a ready clip or as the bytes of a WAV file
 * to be written out and loaded.
 */
#pragma once

#include "engine/media/audio_clip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// A quiet sound of that length, in the mix format.
inline std::shared_ptr<const AudioClip> QuietClip(float seconds) {
    const auto frames = static_cast<size_t>(seconds * 48000);
    // Each frame holds two samples, one per channel, so one second takes 96000 values.
    return std::make_shared<const AudioClip>(std::vector<float>(frames * 2, 0.01f), 48000, 2);
}

/// A mono 16-bit WAV file of that length.
inline std::string WavFile(float seconds, int rate = 8000) {
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::string bytes;
    // Writes the lowest byte first, as WAV needs: 3000 (0x0bb8) in two bytes becomes b8 0b.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int index = 0; index < size; ++index)
            bytes.push_back(static_cast<char>((value >> (8 * index)) & 0xff));
    };
    bytes += "RIFF";
    // Counts what follows this field: 36 header bytes and two bytes a sample. At 0.2 s and 8000 Hz
    // that is 36 + 3200 = 3236.
    put(36 + samples * 2, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(samples * 2, 4);
    // A square wave of 40 samples a cycle, 200 Hz at the default rate. The low half, 0xffff -
    // 3000, reads as -3001 in signed 16 bits.
    for (std::uint32_t index = 0; index < samples; ++index)
        put(index % 40 < 20 ? 3000 : 0xffff - 3000, 2);
    return bytes;
}

}  // namespace Reelplot::Testing
