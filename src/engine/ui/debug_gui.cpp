/*
 * Offers immediate-mode debug panels built on retained UI objects. In the layout step, each
 * registered drawer makes its calls on a fresh `DebugGuiFrame`, and each control takes the next
 * element of one shared list, matched by position and kind, so a panel that keeps its shape
 * creates no new objects. A click sets a flag on the element, which the next `Button` call at that
 * position reads and clears. Elements left over once all drawers have run are hidden and stay
 * available for later frames.
 */
#include "engine/ui/debug_gui.h"

#include "engine/base/run_state.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_state.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Engine {
namespace {

enum class Kind { Label, Box, Button, Area };

struct Element {
    Kind kind = Kind::Label;
    // Handles, because the object can be destroyed while its element is still listed; code that
    // walks the list tests them before use.
    Handle<GameObject> object;
    Handle<Text> text;
    /// Shared with the button's listener, which may outlive the element by a frame.
    std::shared_ptr<bool> clicked = std::make_shared<bool>(false);
};

struct Drawer {
    Lifeline owner;
    std::function<void(DebugGuiFrame&)> draw;
};

struct DebugGuiState {
    DebugGuiState();

    std::vector<Drawer> drawers;
    // Held by pointer, so that an `Element&` from `NextElement` stays valid when the vector grows.
    std::vector<std::unique_ptr<Element>> elements;
    // How many elements this frame has taken so far, and so the index of the next one to reuse.
    size_t used = 0;
    Handle<GameObject> canvas;
    float fontSize = 24;
};

DebugGuiState& State() {
    return RunState<DebugGuiState>();
}

constexpr float padding = 6;
/// As the game's own canvases: between the reference's width and height, so that a panel keeps its look on a small
/// window and stays within a portrait one.
constexpr float canvasMatch = 0.5f;
constexpr float gap = 4;
/// Between the columns of an area that its controls overflow.
constexpr float columnGap = 3 * padding;

// Makes the canvas on first use, and again if the handle no longer finds its object.
GameObject& OverlayCanvas() {
    DebugGuiState& state = State();
    if (!state.canvas) {
        GameObject& made = GameObject::Create("Debug GUI");
        Canvas& canvas = made.AddComponent<Canvas>();
        canvas.SetSortOrder(32000);
        made.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(canvasMatch);
        made.AddComponent<GraphicRaycaster>();
        DontDestroyOnLoad(made);
        state.canvas = &made;
    }
    return *state.canvas;
}

Element& MakeElement(Kind kind) {
    auto element = std::make_unique<Element>();
    element->kind = kind;
    GameObject& object = GameObject::Create("Debug Control", &OverlayCanvas());
    RectTransform& place = object.Transform();
    // Anchors and pivot at the top left let `Place` position a control by its top left corner.
    place.SetAnchors({0, 1}, {0, 1});
    place.SetPivot({0, 1});
    if (kind == Kind::Area) {
        // Under the area's controls, so that they read over whatever the game shows there; taps go through it.
        Panel& backdrop = object.AddComponent<Panel>();
        backdrop.SetStyle({8, Color{0, 0, 0, 0.88f}, 0, Color{1, 1, 1, 1}});
        backdrop.SetRaycastTarget(false);
        element->object = &object;
        Element& made = *element;
        State().elements.push_back(std::move(element));
        return made;
    }
    GameObject* labelHolder = &object;
    if (kind != Kind::Label) {
        Panel& panel = object.AddComponent<Panel>();
        panel.SetStyle(
            {6, kind == Kind::Button ? Color{0.25f, 0.25f, 0.3f, 0.9f} : Color{1, 1, 1, 0.14f}, 0, Color{1, 1, 1, 1}});
        labelHolder = &GameObject::Create("Label", &object);
        labelHolder->Transform().Stretch();
        // On stretched anchors the size delta adds to the parent's size, so -12 leaves 6 units
        // free on each side. `Box` and `Button` measure their text at that same reduced width.
        labelHolder->Transform().SetSizeDelta({-2 * padding, -2 * padding});
    }
    Text& text = labelHolder->AddComponent<Text>();
    text.SetRaycastTarget(kind == Kind::Label ? false : true);
    text.SetRichText(false);
    text.SetAlignment(kind == Kind::Label ? TextAnchor::UpperLeft : TextAnchor::MiddleCenter);
    element->object = &object;
    element->text = &text;
    Element& made = *element;
    if (kind == Kind::Button) {
        object.AddComponent<Engine::Button>().onClick.AddBound(&object,
                                                               [clicked = element->clicked] { *clicked = true; });
    }
    State().elements.push_back(std::move(element));
    return made;
}

/// The next element of this kind, reused from the last frame when it is the same kind at the same place.
Element& NextElement(Kind kind) {
    DebugGuiState& state = State();
    if (state.used < state.elements.size()) {
        Element& existing = *state.elements[state.used];
        // Going from Area, Label, Button to Area, Button keeps element 0; the kinds differ at 1,
        // so elements 1 and 2 go. An object destroyed in the meantime ends the reuse in the same
        // way.
        if (existing.kind == kind && existing.object) {
            ++state.used;
            existing.object->SetActive(true);
            return existing;
        }
        // The panel changed shape from here on: drop the rest and build anew.
        for (size_t index = state.used; index < state.elements.size(); ++index)
            if (GameObject* object = state.elements[index]->object.Get())
                Destroy(object);
        state.elements.resize(state.used);
    }
    Element& made = MakeElement(kind);
    ++state.used;
    return made;
}

void RunDebugGui() {
    DebugGuiState& state = State();
    // A drawer tied to an owner goes once that owner is dead; an untied one stays.
    std::erase_if(state.drawers, [](const Drawer& drawer) { return drawer.owner.IsTied() && !drawer.owner.IsAlive(); });
    state.used = 0;
    if (!state.drawers.empty()) {
        // Drawing walks a copy, as a drawer may call `DebugGui::Add` and so reallocate the vector;
        // what it adds first draws on the next run. The owner is tested again in the loop because
        // an earlier drawer may have ended it.
        const std::vector<Drawer> drawers = state.drawers;
        for (const Drawer& drawer : drawers) {
            if (drawer.owner.IsTied() && !drawer.owner.IsAlive())
                continue;
            DebugGuiFrame frame;
            // Called for the defaults it sets: a drawer can place controls without `BeginArea`, in
            // an area that is the screen less its padding.
            frame.EndArea();
            drawer.draw(frame);
        }
    }
    for (size_t index = state.used; index < state.elements.size(); ++index)
        if (GameObject* object = state.elements[index]->object.Get())
            object->SetActive(false);
}

DebugGuiState::DebugGuiState() {
    Detail::Ui();
    // Added along with the state, so the step is hooked in once, however many drawers are
    // registered.
    FrameLoop::AddStep(FrameStep::Layout, RunDebugGui);
}

// Areas measure y downwards while anchored positions go upwards, hence the sign: y 40 in an area
// that starts at 6 becomes -46.
void Place(Element& element, const Rect& area, Vector2 at, float height) {
    RectTransform& place = element.object->Transform();
    place.SetAnchoredPosition({area.x + at.x, -(area.y + at.y)});
    place.SetSizeDelta({area.width, height});
}

// Font size and text must be set before measuring, since the preferred height depends on both. The
// lower bound, 28.8 at size 24, keeps a line's height for an empty text.
float TextHeight(Element& element, std::string_view text, float width) {
    Text& label = *element.text;
    label.SetFontSize(State().fontSize);
    label.SetText(std::string(text));
    return std::max(State().fontSize * 1.2f, label.PreferredHeightAt(width));
}

}  // namespace

// Expects the previous area to have been ended: `EndArea` resets the column and the tallest
// height, this does not.
void DebugGuiFrame::BeginArea(const Rect& newArea) {
    area = newArea;
    cursor = 0;
    // Read before `NextElement` advances the count, so it is the index of the very element taken
    // next, whether reused or new.
    backdrop = State().used;
    Element& element = NextElement(Kind::Area);
    element.object->Transform().SetAnchoredPosition({area.x - padding, -(area.y - padding)});
}

void DebugGuiFrame::EndArea() {
    // The backdrop covers what the area holds, which is known only now.
    if (backdrop < State().elements.size())
        if (GameObject* object = State().elements[backdrop]->object.Get()) {
            // Two columns of width 200 with the 18 unit gap make 418, and the padding on both
            // sides brings the backdrop to 430.
            const float width = (column + 1) * area.width + column * columnGap;
            // The cursor stands one gap past the last control, so that gap comes off. For an empty
            // area this would be -4, and `tallest` keeps it at 0.
            const float height = std::max(tallest, cursor - gap);
            object->Transform().SetSizeDelta({width + 2 * padding, std::max(0.0f, height) + 2 * padding});
        }
    backdrop = noBackdrop;
    column = 0;
    tallest = 0;
    const ScreenSize screen = Screen();
    const Vector2 pixels{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Asks the scaler directly for the current screen size, so the result doesn't depend on the
    // canvas having been placed yet. At 1920x1080 the factor is 1 and the area becomes 1908 by
    // 1068.
    const Vector2 units = pixels / OverlayCanvas().GetComponent<CanvasScaler>()->ScaleFor(pixels);
    area = {padding, padding, units.x - 2 * padding, units.y - 2 * padding};
    cursor = 0;
}

Vector2 DebugGuiFrame::Advance(float height) {
    // In an area 100 high, controls of height 40 go to 0 and 44; the third would reach 128, so it
    // opens column 1 and `tallest` becomes 84. Testing the cursor first lets a control taller than
    // the area stay at the top of its column instead of leaving an empty one behind.
    if (cursor > 0 && cursor + height > area.height) {
        tallest = std::max(tallest, cursor - gap);
        ++column;
        cursor = 0;
    }
    const Vector2 at{column * (area.width + columnGap), cursor};
    cursor += height + gap;
    return at;
}

void DebugGuiFrame::Label(std::string_view text) {
    Element& element = NextElement(Kind::Label);
    const float height = TextHeight(element, text, area.width);
    Place(element, area, Advance(height), height);
}

void DebugGuiFrame::Box(std::string_view text) {
    Element& element = NextElement(Kind::Box);
    const float height = TextHeight(element, text, area.width - 2 * padding) + 2 * padding;
    Place(element, area, Advance(height), height);
}

bool DebugGuiFrame::Button(std::string_view text) {
    Element& element = NextElement(Kind::Button);
    const float height = TextHeight(element, text, area.width - 2 * padding) + 2 * padding;
    Place(element, area, Advance(height), height);
    // Read and then cleared, so a click is reported once; several clicks between two calls count
    // as one.
    const bool clicked = *element.clicked;
    *element.clicked = false;
    return clicked;
}

void DebugGuiFrame::Space(float pixels) {
    // Never opens a column itself; the next control wraps if the added space leaves it no room.
    cursor += std::max(0.0f, pixels);
}

void DebugGui::Add(Observed owner, std::function<void(DebugGuiFrame&)> draw) {
    State().drawers.push_back({std::move(owner.life), std::move(draw)});
}

void DebugGui::SetFontSize(float pixels) {
    State().fontSize = std::clamp(pixels, 6.0f, 200.0f);
}

}  // namespace Reelplot::Engine
