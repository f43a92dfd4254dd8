/*
 * Reaching the transform, switching and activity checks go through the owner, which is set only
 * after construction, so a component's constructor must not use them.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/rect_transform.h"

namespace Reelplot::Engine {

Component::~Component() = default;

RectTransform& Component::Transform() const {
    return owner->Transform();
}

void Component::SetEnabled(bool enable) {
    if (enabled == enable)
        return;
    // Stored before the lifecycle is told, so that code run from there reads the new state.
    enabled = enable;
    owner->Transform().MarkStructureChanged();
    Lifecycle::EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner->ActiveInHierarchy();
}

}  // namespace Reelplot::Engine
