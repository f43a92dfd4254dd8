#pragma once

#include <string_view>

namespace Reelplot {

/// The one-line trace of how a choice was routed, written under StoryPlayer.
class ChoiceRouteTrace {
public:
    static bool Enabled();
    static void SetEnabled(bool enabled);

    static void Write(std::string_view detail);
};

}  // namespace Reelplot
