#include "engine/ui/layout_utility.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_element_source.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_state.h"

#include <algorithm>
#include <climits>

namespace Reelplot::Engine {
namespace {

using Getter = float (LayoutElementSource::*)() const;

/// The value the sources of an object give: the highest priority wins, and the largest value among equals.
float Property(const RectTransform& rect, Getter getter, float fallback) {
    float value = fallback;
    int best = INT_MIN;
    for (const Component* component : rect.Object().GetComponents<Component>()) {
        const auto* source = dynamic_cast<const LayoutElementSource*>(component);
        if (!source || !component->IsActiveAndEnabled())
            continue;
        const int priority = source->LayoutPriority();
        if (priority < best)
            continue;
        const float property = (source->*getter)();
        if (!(property >= 0))
            continue;
        if (priority > best) {
            value = property;
            best = priority;
        } else if (property > value) {
            value = property;
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Property(rect, axis == 0 ? &LayoutElementSource::MinWidth : &LayoutElementSource::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        Property(rect, axis == 0 ? &LayoutElementSource::PreferredWidth : &LayoutElementSource::PreferredHeight, 0);
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, axis == 0 ? &LayoutElementSource::FlexibleWidth : &LayoutElementSource::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (const LayoutElement* element : rect.Object().GetComponents<LayoutElement>())
        if (element->IsActiveAndEnabled() && element->IgnoreLayout())
            return true;
    return false;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    rect.MarkForLayout();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& /*rect*/) {
    // Layouts depend on each other up and down the tree, so all of them run; each costs little when nothing moved.
    Detail::RunLayouts();
}

void LayoutRebuilder::RebuildAll() {
    Detail::RunLayouts();
}

namespace Detail {
namespace {

struct Entry {
    Component* component;
    LayoutController* controller;
    LayoutElementSource* source;
    int depth;
    size_t order;
};

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* parent = object.Parent(); parent; parent = parent->Parent())
        ++depth;
    return depth;
}

/// Whether an active layout group places the object's children.
bool PlacesChildren(const GameObject& object) {
    for (const LayoutGroup* group : object.GetComponents<LayoutGroup>())
        if (group->IsActiveAndEnabled())
            return true;
    return false;
}

/// The highest object whose layout depends on this one's: up through the parents that place their children.
const GameObject& LayoutRoot(const GameObject& object) {
    const GameObject* root = &object;
    while (root->Parent() && PlacesChildren(*root->Parent()))
        root = root->Parent();
    return *root;
}

bool InScope(const GameObject& object, const LayoutScope& scope) {
    if (scope.objects.contains(&object))
        return true;
    for (const GameObject* current = &object; current; current = current->Parent())
        if (scope.subtrees.contains(current))
            return true;
    return false;
}

/// The layouts that run now, parents first; on one object, those that size the object itself go first.
std::vector<Entry> ActiveLayouts(const LayoutScope* scope) {
    std::vector<Entry> entries;
    const auto& registry = Ui().layoutControllers;
    for (size_t index = 0; index < registry.size(); ++index) {
        Component* component = registry[index].Get();
        if (!component || !component->IsActiveAndEnabled() || (scope && !InScope(component->Object(), *scope)))
            continue;
        entries.push_back({component, dynamic_cast<LayoutController*>(component),
                           dynamic_cast<LayoutElementSource*>(component), Depth(component->Object()), index});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        if (left.depth != right.depth)
            return left.depth < right.depth;
        return left.controller->ControlsSelf() && !right.controller->ControlsSelf();
    });
    return entries;
}

void Run(const LayoutScope* scope) {
    UiState& ui = Ui();
    if (ui.inLayout)
        return;
    ui.inLayout = true;
    std::vector<Entry> entries = ActiveLayouts(scope);
    // Sizes are gathered from the leaves up and set from the root down: widths first, since wrapped text asks for a
    // height that depends on its width.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->source && entry->component->IsActiveAndEnabled())
            entry->source->CalculateLayoutInputHorizontal();
    for (Entry& entry : entries)
        if (entry.component->IsActiveAndEnabled())
            entry.controller->SetLayoutHorizontal();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->source && entry->component->IsActiveAndEnabled())
            entry->source->CalculateLayoutInputVertical();
    for (Entry& entry : entries)
        if (entry.component->IsActiveAndEnabled())
            entry.controller->SetLayoutVertical();
    ui.inLayout = false;
    if (!scope)
        ui.layoutRequested = false;
    // What the layouts placed is laid out already: their own results ask for no further run.
    RectTransform::TakeChanges();
}

}  // namespace

LayoutScope ScopeOf(const RectTransform::Changes& changes) {
    LayoutScope scope;
    // A move changes no size: it concerns the layouts on the object itself and those that place it.
    for (const Handle<RectTransform>& moved : changes.moved) {
        if (!moved)
            continue;
        const GameObject& object = moved->Object();
        if (object.Parent() && PlacesChildren(*object.Parent()))
            scope.subtrees.insert(&LayoutRoot(object));
        else
            scope.objects.insert(&object);
    }
    // A new size or content also concerns the layouts below, which follow the object's rectangle.
    for (const Handle<RectTransform>& resized : changes.resized)
        if (resized)
            scope.subtrees.insert(&LayoutRoot(resized->Object()));
    return scope;
}

void RunLayouts() {
    Run(nullptr);
}

void RunLayouts(const LayoutScope& scope) {
    if (!scope.objects.empty() || !scope.subtrees.empty())
        Run(&scope);
}

}  // namespace Detail
}  // namespace Reelplot::Engine
