#pragma once

#include "engine/base/color.h"

namespace Reelplot::Theme {

// Dark and cinematic: the picture comes first, panels are translucent with rounded corners, one accent colour.
// Sizes are canvas units of the 1920 x 1080 reference screen.

inline constexpr Engine::Color background{0.04f, 0.04f, 0.06f, 1};
inline constexpr Engine::Color panel{0.08f, 0.08f, 0.11f, 0.88f};
/// A window over other screens (a dialog, a hub panel): nearly opaque, so that the texts and lines it covers don't
/// read through it.
inline constexpr Engine::Color window{0.08f, 0.08f, 0.11f, 0.97f};
inline constexpr Engine::Color panelBorder{1, 1, 1, 0.12f};
inline constexpr Engine::Color scrim{0, 0, 0, 0.6f};
inline constexpr Engine::Color accent{1, 0.8f, 0, 1};
inline constexpr Engine::Color textPrimary{1, 1, 1, 1};
inline constexpr Engine::Color textSecondary{0.82f, 0.83f, 0.88f, 1};
inline constexpr Engine::Color textOnAccent{0.1f, 0.08f, 0.02f, 1};
inline constexpr Engine::Color disabled{0.45f, 0.45f, 0.47f, 1};
inline constexpr Engine::Color danger{0.90f, 0.32f, 0.30f, 1};

inline constexpr float titleSize = 56;
inline constexpr float headingSize = 40;
inline constexpr float bodySize = 32;
inline constexpr float captionSize = 26;

inline constexpr float panelRadius = 28;
inline constexpr float buttonRadius = 22;
inline constexpr float borderWidth = 2;

inline constexpr float spacingSmall = 12;
inline constexpr float spacing = 24;
inline constexpr float spacingLarge = 40;

/// The least a finger should have to aim at.
inline constexpr float tapTarget = 88;
inline constexpr float buttonWidth = 360;

}  // namespace Reelplot::Theme
