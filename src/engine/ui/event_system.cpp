/*
 * Turns the frame's input events into calls on UI handlers. RunEventStep walks the events in
 * order: each pointer event first updates that pointer's position and raycast, then goes through
 * hover, press, drag, release or scroll, while keys and text go straight to the selected object.
 * What a press found is kept in the pointer's data until the release, so the later steps depend on
 * the earlier ones having filled it. Handlers are game code that may destroy objects or change the
 * selection, which is why objects are mostly held by handle across the calls.
 */
#include "engine/ui/event_system.h"

#include "engine/base/run_state.h"
#include "engine/input/input.h"
#include "engine/scene/time.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_state.h"

#include <map>

namespace Reelplot::Engine {
namespace {

// Kept from event to event. `pressed` is true from a primary press to its release, even when
// nothing was under the pointer, and gates dragging and repeated presses.
struct PointerState {
    PointerEventData data;
    bool pressed = false;
};

/// How far, in pixels, a press moves before it becomes a drag.
constexpr float DragThreshold = 10;

struct EventState {
    // A map keeps its entries in place when others are added, so references held while handlers
    // run, and the address Pointer returns, survive a new pointer's arrival.
    std::map<int, PointerState> pointers;
    Handle<GameObject> selected;
    bool selecting = false;
    bool enabled = true;
};

EventState& State() {
    Detail::Ui();
    return RunState<EventState>();
}

/// Runs the handler on the nearest object up from `object` that has one, and returns that object.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* object, Call call) {
    GameObject* target = ExecuteEvents::GetEventHandler<Handler>(object);
    ExecuteEvents::Execute<Handler>(target, call);
    return target;
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (; object; object = object->Parent())
        if (object == ancestor)
            return true;
    return false;
}

GameObject* CommonRoot(GameObject* first, GameObject* second) {
    // Climbs from the first object and stops at the deepest one that also holds the second: for
    // two buttons on one panel, the panel. Null when they share no root.
    for (GameObject* candidate = first; candidate; candidate = candidate->Parent())
        if (IsAncestorOrSelf(candidate, second))
            return candidate;
    return nullptr;
}

/// Tells each object on the way out of the old chain that the pointer left, and each on the way into the new one
/// that it came, leaving the objects the two share alone.
void HandleEnterAndExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.pointerEnter.Get();
    if (old == target)
        return;
    GameObject* common = target && old ? CommonRoot(old, target) : nullptr;
    // Both chains are collected as handles before any of their handlers run, and the target is
    // read again after the exits, because a handler may destroy or move objects. Going from a
    // label in button A to button B on the same panel, the label and A hear the exit, B hears the
    // enter, and the panel hears nothing.
    const Handle<GameObject> newTarget(target);
    std::vector<Handle<GameObject>> leaving;
    for (GameObject* object = old; object && object != common; object = object->Parent())
        leaving.emplace_back(object);
    for (const Handle<GameObject>& object : leaving)
        ExecuteEvents::Execute<PointerExitHandler>(
            object.Get(), [&data](PointerExitHandler& handler) { handler.OnPointerExit(data); });
    data.pointerEnter = newTarget;
    std::vector<Handle<GameObject>> entering;
    for (GameObject* object = newTarget.Get(); object && object != common; object = object->Parent())
        entering.emplace_back(object);
    for (const Handle<GameObject>& object : entering)
        ExecuteEvents::Execute<PointerEnterHandler>(
            object.Get(), [&data](PointerEnterHandler& handler) { handler.OnPointerEnter(data); });
}

void Locate(PointerEventData& data, Vector2 position) {
    // Must come before the position is overwritten: from (100, 50) to (104, 47) the delta is (4,
    // -3). It covers one event, not the whole frame.
    data.delta = position - data.position;
    data.position = position;
    data.currentRaycast = UiRaycast::Raycast(position);
}

void DeselectIfSelectionChanged(GameObject* pressed) {
    // Compares the nearest object that can be selected, so pressing a child of the selected object
    // keeps the selection. Pressing empty space finds null and clears it. Nothing is selected
    // here.
    GameObject* selectable = ExecuteEvents::GetEventHandler<SelectHandler>(pressed);
    if (selectable != State().selected.Get())
        EventSystem::SetSelectedObject(nullptr);
}

void ProcessDrag(PointerState& pointer) {
    PointerEventData& data = pointer.data;
    if (!pointer.pressed || !data.pointerDrag)
        return;
    const float threshold = DragThreshold;
    const Vector2 moved = data.position - data.pressPosition;
    // Measured from where the press began, not from the last event, and in squares to spare a
    // root: a move of (6, 8) gives 100 and starts the drag, (6, 7) gives 85 and does not. Once
    // begun, the drag goes on even if the pointer returns.
    if (!data.dragging && (!data.useDragThreshold || moved.x * moved.x + moved.y * moved.y >= threshold * threshold)) {
        ExecuteEvents::Execute<BeginDragHandler>(data.pointerDrag.Get(),
                                                 [&data](BeginDragHandler& handler) { handler.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging)
        return;
    // The drag takes over from the press: whatever was pressed is let go, and will not be clicked.
    if (data.pointerPress && data.pointerPress != data.pointerDrag) {
        // Sent after the drag has begun and before its first OnDrag. An object that takes both the
        // press and the drag skips this and stays eligible for a click.
        ExecuteEvents::Execute<PointerUpHandler>(data.pointerPress.Get(),
                                                 [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<DragHandler>(data.pointerDrag.Get(),
                                        [&data](DragHandler& handler) { handler.OnDrag(data); });
}

void ProcessPress(PointerState& pointer) {
    PointerEventData& data = pointer.data;
    pointer.pressed = true;
    data.eligibleForClick = true;
    // Drops the step that brought the pointer here, which is not movement of this press.
    data.delta = {};
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pressRaycast = data.currentRaycast;
    data.used = false;

    GameObject* current = data.currentRaycast.object.Get();
    DeselectIfSelectionChanged(current);
    const Handle<GameObject> hit(current);
    GameObject* press = ExecuteHierarchy<PointerDownHandler>(
        hit.Get(), [&data](PointerDownHandler& handler) { handler.OnPointerDown(data); });
    // An object that handles clicks but not presses must still be remembered, or the release would
    // have nothing to match.
    if (!press)
        press = ExecuteEvents::GetEventHandler<PointerClickHandler>(hit.Get());

    const float now = Time().unscaledTime;
    if (press && press == data.pointerPress.Get() && now - data.clickTime < 0.3f)
        ++data.clickCount;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = press;
    data.rawPointerPress = hit;
    data.pointerDrag = ExecuteEvents::GetEventHandler<DragHandler>(hit.Get());
    // Comes after `useDragThreshold` was reset above, so that a handler clearing it here has
    // effect for this press.
    if (data.pointerDrag)
        ExecuteEvents::Execute<InitializePotentialDragHandler>(
            data.pointerDrag.Get(),
            [&data](InitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(data); });
}

void ProcessRelease(PointerState& pointer) {
    PointerEventData& data = pointer.data;
    pointer.pressed = false;
    GameObject* current = data.currentRaycast.object.Get();
    const Handle<GameObject> press = data.pointerPress;
    ExecuteEvents::Execute<PointerUpHandler>(press.Get(),
                                             [&data](PointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Both ends are resolved upwards to a handler, so pressing a button's label and releasing on
    // its icon still clicks. A pressed object that has since been destroyed reads as null and gets
    // no click.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(current);
    if (press && press.Get() == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<PointerClickHandler>(
            press.Get(), [&data](PointerClickHandler& handler) { handler.OnPointerClick(data); });
    if (data.pointerDrag && data.dragging)
        ExecuteEvents::Execute<EndDragHandler>(data.pointerDrag.Get(),
                                               [&data](EndDragHandler& handler) { handler.OnEndDrag(data); });
    // Cleared last, because the handlers above are given this data and may read the press and the
    // drag from it.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.dragging = false;
    data.pointerDrag = nullptr;
}

void ProcessScroll(PointerState& pointer, Vector2 steps) {
    PointerEventData& data = pointer.data;
    data.scrollDelta = steps;
    ExecuteHierarchy<ScrollHandler>(data.currentRaycast.object.Get(),
                                    [&data](ScrollHandler& handler) { handler.OnScroll(data); });
    // The steps hold only during the call, so nobody reads them later as a new scroll.
    data.scrollDelta = {};
}

void ProcessPointer(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    PointerState& pointer = State().pointers[event.pointerId];
    pointer.data.pointerId = event.pointerId;
    Locate(pointer.data, event.position);
    // Only the primary button (and a finger) presses, clicks and drags.
    const bool primary = event.button == 0;
    switch (event.kind) {
    case Kind::PointerMove:
        HandleEnterAndExit(pointer.data, pointer.data.currentRaycast.object.Get());
        ProcessDrag(pointer);
        break;
    case Kind::PointerDown:
        // Hover is brought up to date before the press, as a pointer can land without a move
        // first.
        HandleEnterAndExit(pointer.data, pointer.data.currentRaycast.object.Get());
        if (primary && !pointer.pressed)
            ProcessPress(pointer);
        break;
    case Kind::PointerUp:
        if (primary && pointer.pressed)
            ProcessRelease(pointer);
        HandleEnterAndExit(pointer.data, pointer.data.currentRaycast.object.Get());
        break;
    case Kind::Scroll: ProcessScroll(pointer, event.scroll); break;
    default: break;
    }
}

void ProcessKeyboard(const InputEvent& event) {
    // Only the selected object itself is asked, not its parents; with none selected the event is
    // dropped. The selection is read for each event, so a change made by one key applies to the
    // next.
    ExecuteEvents::Execute<KeyboardHandler>(State().selected.Get(),
                                            [&event](KeyboardHandler& handler) { handler.OnKeyboard(event); });
}

}  // namespace

namespace Detail {

void RunEventStep() {
    EventState& state = State();
    if (!state.enabled)
        return;
    // A copy: a handler may inject events, which wait for the next frame.
    const std::vector<InputEvent> events(Input::FrameEvents().begin(), Input::FrameEvents().end());
    using Kind = InputEvent::Kind;
    for (const InputEvent& event : events) {
        switch (event.kind) {
        case Kind::PointerMove:
        case Kind::PointerDown:
        case Kind::PointerUp:
        case Kind::Scroll:
            // SDL turns the first finger into the mouse as well; handling fingers too would press twice.
            if (event.pointerId < 0)
                ProcessPointer(event);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
        case Kind::Text:
        case Kind::Composition: ProcessKeyboard(event); break;
        default: break;
        }
    }
}

}  // namespace Detail

GameObject* EventSystem::SelectedObject() {
    return State().selected.Get();
}

void EventSystem::SetSelectedObject(GameObject* object) {
    EventState& state = State();
    // A handler that selects something else while selection changes would recurse without end.
    if (state.selecting || state.selected.Get() == object)
        return;
    state.selecting = true;
    const Handle<GameObject> old = state.selected;
    // Changed before the handlers run, so OnDeselect already finds the new object selected.
    // Selecting from inside either handler is ignored.
    state.selected = object;
    ExecuteEvents::Execute<DeselectHandler>(old.Get(), [](DeselectHandler& handler) { handler.OnDeselect(); });
    ExecuteEvents::Execute<SelectHandler>(state.selected.Get(), [](SelectHandler& handler) { handler.OnSelect(); });
    state.selecting = false;
}

bool EventSystem::IsPointerOverUi(int pointerId) {
    // Casts at the present position instead of using stored state, so the answer does not wait for
    // the event step.
    if (pointerId < 0)
        return static_cast<bool>(UiRaycast::Raycast(Input::PointerPosition()));
    for (int index = 0; index < Input::TouchCount(); ++index)
        if (const Touch touch = Input::GetTouch(index); touch.fingerId == pointerId)
            return static_cast<bool>(UiRaycast::Raycast(touch.position));
    return false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) {
    const auto& pointers = State().pointers;
    // Only negative ids reach ProcessPointer, so a finger's id finds no entry here.
    const auto found = pointers.find(pointerId);
    return found == pointers.end() ? nullptr : &found->second.data;
}

bool EventSystem::IsEnabled() {
    return State().enabled;
}

void EventSystem::SetEnabled(bool enabled) {
    State().enabled = enabled;
}

}  // namespace Reelplot::Engine
