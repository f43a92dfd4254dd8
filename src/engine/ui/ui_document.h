#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_element.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A screen written as a document: a root of named elements, built from a template, whose controls are found by
/// name: `document.Query<Button>("start")`. The elements are the same widgets as everywhere else.
class UiDocument final : public Component {
public:
    /// The root element, which covers the document's rectangle.
    GameObject& Root();
    /// Replaces what the root holds with a copy of the template.
    void SetContent(const ObjectTemplate& content);

    /// The first element of that name below the root (hidden ones included); null for none.
    GameObject* Query(std::string_view name);
    /// Its `T`, or null when there is no such element or it has none.
    template <class T>
    T* Query(std::string_view name) {
        GameObject* element = Query(name);
        return element ? element->GetComponent<T>() : nullptr;
    }
    /// Every `T` below the root, with that name, or any name when it is empty, in hierarchy order.
    template <class T>
    std::vector<T*> QueryAll(std::string_view name = {}) {
        std::vector<T*> found;
        for (T* component : Root().GetComponentsInChildren<T>(true))
            if (name.empty() || component->Object().Name() == name)
                found.push_back(component);
        return found;
    }

    /// The style of a class, which its elements take as they gain it (`UiElement::AddToClassList`).
    void AddStyle(std::string className, UiStyle style);
    /// Null for a class without a style.
    const UiStyle* FindStyle(std::string_view className) const;

    bool IsVisible() { return Root().ActiveSelf(); }
    void SetVisible(bool visible) { Root().SetActive(visible); }

private:
    Handle<GameObject> root;
    std::map<std::string, UiStyle, std::less<>> styles;
};

}  // namespace Reelplot::Engine
