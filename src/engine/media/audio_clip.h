#pragma once

#include "engine/base/names.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A whole sound, decoded into memory in the mix format. Immutable, so that voices on the sound thread can share it.
class AudioClip {
public:
    /// `samples` are interleaved stereo at the mix rate; `frequency` and `channels` describe the source.
    AudioClip(std::vector<float> samples, int frequency, int channels, std::string name = {});

    /// What the clip was loaded as, for showing which sounds play.
    const std::string& Name() const { return name; }
    std::span<const float> Samples() const { return samples; }
    /// Stereo sample pairs at the mix rate.
    std::int64_t FrameCount() const { return static_cast<std::int64_t>(samples.size() / 2); }
    float Length() const;
    /// The source's sample rate and channel count, before it was brought to the mix format.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }

private:
    std::vector<float> samples;
    int frequency;
    int channels;
    std::string name;
};

struct AudioClipResult {
    std::shared_ptr<const AudioClip> clip;
    /// Why there is no clip.
    std::string error;
};

/// Decodes a whole MP3, Ogg (Vorbis or Opus), WAV or other audio file. Blocks; `AudioClipLoader` does it off the main
/// thread. The clip is named `name`, else the path.
AudioClipResult LoadAudioClip(const std::string& path, std::string_view name = {});
/// The same for a file already in memory, such as one read from a bundle; `name` names the clip and its messages.
AudioClipResult DecodeAudioClip(std::span<const std::byte> bytes, std::string_view name);

}  // namespace Reelplot::Engine
