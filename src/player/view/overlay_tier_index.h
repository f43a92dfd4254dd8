#pragma once

#include "engine/scene/component.h"

#include <cstdint>

namespace Reelplot {

/// The layer of an image-overlay choice: a higher tier is drawn later, on top.
class OverlayTierIndex : public Component {
public:
    std::int32_t TierIndex() const { return tierIndex; }
    void SetTierIndex(std::int32_t value) { tierIndex = value; }

    std::int32_t tierIndex = 0;
};

}  // namespace Reelplot
