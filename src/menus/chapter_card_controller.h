#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Reelplot {

namespace Engine {
class RectTransform;
}  // namespace Engine

/// Sizes its chapter tile to the carousel's viewport, so that each page holds one tile.
class ChapterCardController : public Component {
public:
    /// The viewport; by default the tile's grandparent (its parent is the row).
    Handle<Engine::RectTransform> view;
    /// The tile's rectangle; by default its own.
    Handle<Engine::RectTransform> self;

    void Awake() override;
    void Start() override;
};

}  // namespace Reelplot
