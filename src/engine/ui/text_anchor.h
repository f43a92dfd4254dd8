#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// Where something sits in a box: a text's alignment, or a layout's children in the space left over.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace Reelplot::Engine
