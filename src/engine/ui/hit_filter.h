#pragma once

#include "engine/base/vector2.h"

namespace Reelplot::Engine {

/// A component that narrows where taps land on its object and those below it: a hit counts only where every
/// filter from the hit graphic up to its canvas allows it. Points are screen pixels, Y up.
class HitFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screen) const = 0;

protected:
    ~HitFilter() = default;
};

}  // namespace Reelplot::Engine
