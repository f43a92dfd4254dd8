#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"

#include <vector>

namespace Reelplot {

/// Keeps the children of a mask the size of the mask.
class MaskChangedToChild : public Component {
public:
    /// The object's own rectangle first, then those of its active descendants, as found at creation.
    std::vector<Handle<RectTransform>> Childs;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ResizeChildren();

    Vector2 lastSize;
};

}  // namespace Reelplot
