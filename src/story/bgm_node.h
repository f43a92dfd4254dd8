#pragma once

#include "story/base_node.h"

#include <string>

namespace Reelplot {

/// What a background-music node does to the music.
enum class BGMNodeAction : int {
    PlayAudio = 0,
    PausePlayback = 1,
    ResumePlayback = 2,
    StopPlayback = 3,
};

/// The fields of a background-music node, all of which its `Initialize` resets.
struct BGMNodeContent {
    BGMNodeAction action = BGMNodeAction::PlayAudio;
    /// The author's control mode.
    int controlMode = 0;
    std::string audioClipPath;
    float volume = 1;
    bool isLoop = false;
    /// Seconds.
    float fadeInTime = 0;
    float fadeOutTime = 0;
    bool autoFadeOut = false;
};

/// Controls the background music.
class BGMNode final : public BaseNode, public BGMNodeContent {
public:
    BGMNode();

    /// Resets the music fields; unlike most kinds it leaves `nodeName` absent.
    void Initialize() override;

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("action", action);
        f("controlMode", controlMode);
        f("audioClipPath", audioClipPath);
        f("volume", volume);
        f("isLoop", isLoop);
        f("fadeInTime", fadeInTime);
        f("fadeOutTime", fadeOutTime);
        f("autoFadeOut", autoFadeOut);
    }
};

}  // namespace Reelplot
