#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

#include <vector>

namespace Reelplot::Engine {

class ToggleGroup;

/// An on/off control. Its graphic (a checkmark) shows while it is on; in a group, turning one on turns the others
/// off.
class Toggle : public Selectable, public PointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Graphic* CheckGraphic() const { return graphic.Get(); }
    void SetCheckGraphic(Graphic* value);

    ToggleGroup* Group() const { return group.Get(); }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& event) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowCheck(bool instant);

    bool isOn = false;
    Handle<Graphic> graphic;
    Handle<ToggleGroup> group;
};

/// Toggles of which exactly one is on.
class ToggleGroup final : public Component {
public:
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    /// Turns the others off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    /// Turns the first on when none is.
    void EnsureValidState();

    void Start() override;
    void OnEnable() override;

private:
    friend class Toggle;

    void Enlist(Toggle& toggle);
    void Dismiss(const Toggle& toggle);

    std::vector<Handle<Toggle>> toggles;
};

}  // namespace Reelplot::Engine
