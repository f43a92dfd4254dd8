#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/ui/event_handlers.h"

namespace Reelplot::Engine {

class Graphic;
class Image;

/// The base of the controls: whether it can be used, and how it shows its state, normal, highlighted (the pointer
/// over it), pressed, selected or disabled, by tinting its target graphic. A control out of use by its own switch or by
/// a canvas group above it shows as disabled and takes no input.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color selected{0.96f, 0.96f, 0.96f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Its own switch and every canvas group above it allow input.
    bool IsInteractable() const;

    Transition GetTransition() const { return transition; }
    void SetTransition(Transition value);
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value);

    /// The graphic the transition shows on: by default the first graphic of its object.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    Image* GetImage() const;

    State CurrentState() const;
    void Select();
    /// Shows the current state again, after something the control cannot see (a canvas group) changed.
    void RefreshState();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    virtual void DoStateTransition(State state, bool instant);
    bool IsPointerInside() const { return pointerInside; }
    bool IsPointerDown() const { return pointerDown; }
    bool HasSelection() const { return hasSelection; }

private:
    void Show(bool instant);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;
    bool targetChosen = false;

    bool pointerInside = false;
    bool pointerDown = false;
    bool hasSelection = false;
};

}  // namespace Reelplot::Engine
