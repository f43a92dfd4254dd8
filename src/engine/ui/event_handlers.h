#pragma once

#include "engine/input/input_event.h"
#include "engine/ui/pointer_event.h"

namespace Reelplot::Engine {

// What a component implements to hear the UI's events: a pointer over its object or one below it (the nearest
// handler up from the object hit takes it), and the keyboard while its object is selected.

class PointerEnterHandler {
public:
    virtual void OnPointerEnter(PointerEventData& event) = 0;

protected:
    ~PointerEnterHandler() = default;
};

class PointerExitHandler {
public:
    virtual void OnPointerExit(PointerEventData& event) = 0;

protected:
    ~PointerExitHandler() = default;
};

class PointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& event) = 0;

protected:
    ~PointerDownHandler() = default;
};

class PointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& event) = 0;

protected:
    ~PointerUpHandler() = default;
};

/// A press and release over the same handler, without a drag taking over in between.
class PointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& event) = 0;

protected:
    ~PointerClickHandler() = default;
};

/// As a press lands on what could be dragged: the chance to clear `useDragThreshold`.
class InitializePotentialDragHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& event) = 0;

protected:
    ~InitializePotentialDragHandler() = default;
};

class BeginDragHandler {
public:
    virtual void OnBeginDrag(PointerEventData& event) = 0;

protected:
    ~BeginDragHandler() = default;
};

class DragHandler {
public:
    virtual void OnDrag(PointerEventData& event) = 0;

protected:
    ~DragHandler() = default;
};

class EndDragHandler {
public:
    virtual void OnEndDrag(PointerEventData& event) = 0;

protected:
    ~EndDragHandler() = default;
};

class ScrollHandler {
public:
    virtual void OnScroll(PointerEventData& event) = 0;

protected:
    ~ScrollHandler() = default;
};

class SelectHandler {
public:
    virtual void OnSelect() = 0;

protected:
    ~SelectHandler() = default;
};

class DeselectHandler {
public:
    virtual void OnDeselect() = 0;

protected:
    ~DeselectHandler() = default;
};

/// Keys, typed text and input-method compositions, for the selected object.
class KeyboardHandler {
public:
    virtual void OnKeyboard(const InputEvent& event) = 0;

protected:
    ~KeyboardHandler() = default;
};

}  // namespace Reelplot::Engine
