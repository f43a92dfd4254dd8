#pragma once

#include "engine/base/names.h"

#include <memory>
#include <string>

namespace Reelplot::Engine {

/// A named output that audio sources send their sound to, with a volume of its own that scales theirs. Shared by the
/// sources that use it, as an asset is.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1);
    static std::shared_ptr<AudioMixerGroup> Make(std::string name, float volume = 1);

    const std::string& Name() const { return name; }
    float Volume() const { return volume; }
    /// 0 to 1; the sources that use the group are heard at the new volume at once.
    void SetVolume(float volume);

private:
    std::string name;
    float volume;
};

}  // namespace Reelplot::Engine
