/*
 * Holds a tree of named elements under a root made on first use, along with styles looked up by
 * class name. SetContent refills the root, and Query searches whatever it holds at that moment.
 */
#include "engine/ui/ui_document.h"

#include "engine/scene/rect_transform.h"

#include <functional>

namespace Reelplot::Engine {

GameObject& UiDocument::Root() {
    // Also makes a new root if the former one has been destroyed.
    if (!root) {
        GameObject& made = GameObject::Create("Root", &Object());
        made.Transform().Stretch();
        root = &made;
    }
    return *root;
}

void UiDocument::SetContent(const ObjectTemplate& content) {
    GameObject& holder = Root();
    // Destruction must be immediate, as the loop ends only once the child count reaches zero.
    while (holder.ChildCount() > 0)
        DestroyImmediate(&holder.Child(0));
    if (content) {
        GameObject& built = Instantiate(content, &holder);
        built.Transform().Stretch();
    }
}

// Searches depth first: a match nested in the first child wins over the second child itself.
GameObject* UiDocument::Query(std::string_view name) {
    GameObject* found = nullptr;
    std::function<void(GameObject&)> search = [&](GameObject& object) {
        for (int index = 0; index < object.ChildCount() && !found; ++index) {
            GameObject& child = object.Child(index);
            if (child.Name() == name)
                found = &child;
            else
                search(child);
        }
    };
    search(Root());
    return found;
}

void UiDocument::AddStyle(std::string className, UiStyle style) {
    // Adding a class again replaces its style.
    styles.insert_or_assign(std::move(className), std::move(style));
}

const UiStyle* UiDocument::FindStyle(std::string_view className) const {
    const auto found = styles.find(className);
    return found == styles.end() ? nullptr : &found->second;
}

}  // namespace Reelplot::Engine
