#pragma once

#include "engine/base/handle.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

class Component;
class RectTransform;

/// An object of the scene: a name, a tag, an active switch, a rectangle transform, components and children. A parent
/// owns its children and an object its components; everything else holds `Handle`s. Objects are made with
/// `GameObject::Create` or `Instantiate` and go with `Destroy`.
class GameObject final : public Tracked {
public:
    /// Makes an active object at the root of the scene, or as the last child of `parent`.
    static GameObject& Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject();

    const std::string& Name() const { return name; }
    void SetName(std::string newName);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string newTag);
    bool CompareTag(std::string_view other) const { return tag == other; }

    bool ActiveSelf() const { return activeSelf; }
    /// Active itself, under active parents, and fully built.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the enable (and, the first time, creation) hooks of the newly active components inside this call, or the
    /// disable hooks and the end of their routines.
    void SetActive(bool active);

    GameObject* Parent() const { return parent; }
    /// Moves this object to the end of `newParent`'s children (or to the root). With `keepWorldPlace`, its position,
    /// rotation and scale on screen stay as they are.
    void SetParent(GameObject* newParent, bool keepWorldPlace = true);
    bool IsChildOf(const GameObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(children.size()); }
    GameObject& Child(int index) const { return *children.at(index); }
    /// A descendant by a path of names, "Panel/Title"; inactive objects included.
    GameObject* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// The object at the top of this one's parents.
    GameObject& Root();

    RectTransform& Transform() const { return *transform; }

    template <std::derived_from<Component> T, class... Arguments>
    T& AddComponent(Arguments&&... arguments) {
        auto component = std::make_unique<T>(std::forward<Arguments>(arguments)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }

    /// The first component of type `T` (or derived from it) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !IsGone(*component))
                return match;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components)
            if (auto* match = dynamic_cast<T*>(component.get()); match && !IsGone(*component))
                found.push_back(match);
        return found;
    }

    /// This object and its descendants, depth first, in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&found](const GameObject& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitSubtree(includeInactive, [&found](const GameObject& object) {
            for (T* match : object.GetComponents<T>())
                found.push_back(match);
            return true;
        });
        return found;
    }

    /// This object and its parents, nearest first.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* object = this; object; object = object->parent)
            if (includeInactive || object->activeInHierarchy)
                if (T* match = object->GetComponent<T>())
                    return match;
        return nullptr;
    }

    /// Marked by `Destroy`, and gone at the end of the frame.
    bool IsMarkedForDestruction() const { return markedForDestruction; }
    /// Kept when another scene is loaded.
    bool IsPersistent() const { return persistent; }

    /// The first object of that name, in creation order: active ones only, or inactive ones too (objects still being
    /// built included).
    static GameObject* Find(std::string_view name, bool includeInactive = false);
    static GameObject* FindWithTag(std::string_view tag, bool includeInactive = false);
    /// In creation order.
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false);

private:
    friend class Lifecycle;
    friend class SceneObjects;

    GameObject(std::string name, GameObject* parent);
    void Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component& component);
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

    std::string name;
    std::string tag = "Untagged";
    std::uint64_t serial = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool underConstruction = false;
    bool markedForDestruction = false;
    bool destroying = false;
    bool persistent = false;
    GameObject* parent = nullptr;
    RectTransform* transform = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

/// Destroys an object, with its children and components, or a single component, at the end of this frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
/// The same after `seconds` of game time.
void Destroy(GameObject* object, float seconds);
/// Runs the disable and destroy hooks now and takes the object out of the scene at once; its memory goes at the end
/// of the frame, so that a hook may do this to its own object.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

/// Keeps a root object, and all below it, when another scene is loaded.
void DontDestroyOnLoad(GameObject& object);

/// How to build an object: a name and a function that adds its components and children. Copying the template runs
/// the function with the engine's hooks held back, then activates the whole object at once, as a scene is loaded.
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

GameObject& Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent = nullptr);

/// Holds the engine's hooks back while a scene or a template is built; on leaving, activates what was built, in
/// creation order, so that every creation hook sees its siblings' settings.
class ConstructionScope {
public:
    ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
    ~ConstructionScope();

private:
    size_t firstBuilt;
};

}  // namespace Reelplot::Engine
