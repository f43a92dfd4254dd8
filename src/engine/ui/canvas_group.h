#pragma once

#include "engine/scene/component.h"

namespace Reelplot::Engine {

/// Settings for an object and all below it: an alpha that multiplies theirs, whether their controls can be used,
/// and whether they stop taps. Groups nest, multiplying and combining, unless one ignores the groups above it.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    void OnEnable() override;
    void OnDisable() override;

    /// What the enabled groups at and above an object make of it.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);

private:
    void Changed(bool controls);

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace Reelplot::Engine
