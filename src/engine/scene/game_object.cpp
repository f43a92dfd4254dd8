/*
 * Builds, finds, moves and destroys the objects of the scene tree. Ownership runs down from the
 * scene's root list through each object's children, while indexes by name and tag hold plain
 * pointers and must be kept in step with it. Changes to the tree or to an active switch are
 * written first, and then the lifecycle is asked to refresh, which works out activity. Ordinary
 * destruction only marks and queues; the frame loop carries it out later. Construction scopes hold
 * activation back until a whole group is built.
 */
#include "engine/scene/game_object.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Reelplot::Engine {

using Detail::Scene;

namespace Detail {

SceneState& Scene() {
    return RunState<SceneState>();
}

}  // namespace Detail

GameObject::GameObject(std::string name, GameObject* parent) : name(std::move(name)), parent(parent) {}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    Detail::SceneState& scene = Scene();
    auto created = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent));
    GameObject& object = *created;
    // Objects and components draw their serials from the same counter, so serials rise in order of
    // creation across both.
    object.serial = scene.nextSerial++;
    if (scene.tearingDown) {
        // Never activated, so that a manager made again by a destroy hook runs no hooks and goes with the rest.
        LogWarning("{} is made while the run ends; it stays inactive", object.name);
        object.underConstruction = true;
    } else if (scene.constructionDepth > 0) {
        object.underConstruction = true;
        scene.underConstruction.emplace_back(object);
    }
    if (parent)
        parent->children.push_back(std::move(created));
    else
        scene.roots.push_back(std::move(created));
    // Listed by name and tag even while under construction, so a lookup that includes inactive
    // objects can already find it.
    scene.objectsByName[object.name][object.serial] = &object;
    scene.objectsByTag[object.tag][object.serial] = &object;
    ++scene.objectCount;

    // The transform must be in place before the refresh and the structure change, as other methods
    // dereference it without a check.
    object.transform = &object.AddComponent<RectTransform>();
    Lifecycle::Refresh(object);
    object.transform->MarkStructureChanged();
    if (parent && !parent->IsAlive())
        Lifecycle::DestroyNow(object);  // Made on an object destroyed at once: it goes with it, at the frame's end.
    return object;
}

void GameObject::SetName(std::string newName) {
    auto& byName = Scene().objectsByName;
    // The old name is the key of the index entry, so the entry goes before the name is
    // overwritten.
    byName[name].erase(serial);
    name = std::move(newName);
    byName[name][serial] = this;
}

void GameObject::SetTag(std::string newTag) {
    auto& byTag = Scene().objectsByTag;
    byTag[tag].erase(serial);
    tag = std::move(newTag);
    byTag[tag][serial] = this;
}

// Changes only the object's own switch; whether it is active in the hierarchy also depends on its
// parents. Setting the same value again does nothing and marks no layout.
void GameObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    transform->MarkStructureChanged();
    Lifecycle::Refresh(*this);
}

// Starts at the parent, so an object is not a child of itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* object = parent; object; object = object->parent)
        if (object == &ancestor)
            return true;
    return false;
}

namespace {

/// The angle and scale of an object on the screen, read off its map.
struct ScreenPlacement {
    float rotation = 0;
    Vector2 scale{1, 1};
};

// Null stands for the root level and gives no rotation and a scale of 1. A map with a = 0 and b =
// 2 gives a rotation of 90 degrees and an x scale of 2.
ScreenPlacement PlacementOf(const GameObject* object) {
    if (!object)
        return {};
    const Affine2D& map = object->Transform().LocalToScreen();
    return {std::atan2(map.b, map.a) * 180 / std::numbers::pi_v<float>,
            {std::hypot(map.a, map.b), std::hypot(map.c, map.d)}};
}

}  // namespace

void GameObject::SetParent(GameObject* newParent, bool keepWorldPlace) {
    if (newParent == parent)
        return;
    if (destroying || (newParent && newParent->destroying)) {
        LogWarning("{} cannot move while it or its new parent is being destroyed", name);
        return;
    }
    // Such a move would close a loop of ownership, with no root left to hold the objects.
    if (newParent == this || (newParent && newParent->IsChildOf(*this))) {
        LogError("cannot put {} under its own descendant {}", name, newParent->name);
        return;
    }
    // Position, rotation and scale are read before the detach, while the map still comes from the
    // old parents.
    const Vector2 screenPosition = transform->ToScreen({0, 0});
    const ScreenPlacement before = PlacementOf(this);

    // The layouts of the old place lose a child and those of the new one gain it.
    if (parent)
        parent->transform->MarkStructureChanged();
    // Between the detach and the push below, `self` alone owns this object, so nothing in between
    // may return early.
    std::unique_ptr<GameObject> self = Lifecycle::Detach(*this);
    parent = newParent;
    if (newParent)
        newParent->children.push_back(std::move(self));
    else
        Scene().roots.push_back(std::move(self));
    transform->MarkStructureChanged();

    if (keepWorldPlace) {
        const ScreenPlacement parentPlacement = PlacementOf(newParent);
        // Local values are what remains after the new parent's share: 90 degrees on screen under a
        // parent at 30 becomes 60, and scale 2 under a parent at 4 becomes 0.5. A parent scale of
        // zero cannot be divided out, so that axis gets 1.
        transform->SetRotation(before.rotation - parentPlacement.rotation);
        transform->SetLocalScale({parentPlacement.scale.x != 0 ? before.scale.x / parentPlacement.scale.x : 1,
                                  parentPlacement.scale.y != 0 ? before.scale.y / parentPlacement.scale.y : 1});
        // Set last, so that the new rotation and scale cannot shift the restored position.
        transform->SetScreenPosition(screenPosition);
    }
    // The new parents may differ in activity. Refreshing at the end lets hooks see the object in
    // its final place.
    Lifecycle::Refresh(*this);
}

// Takes one name per round and goes down into the first matching child that is not marked for
// destruction. For "Panel/Title" it finds Panel, then looks for Title among that Panel's children
// only; a second Panel is not tried. An empty path leaves `current` at this object, which counts
// as nothing found.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == part && !child->markedForDestruction) {
                next = child.get();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

int GameObject::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : Scene().roots;
    for (size_t index = 0; index < siblings.size(); ++index)
        if (siblings[index].get() == this)
            return static_cast<int>(index);
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent ? parent->children : Scene().roots;
    const int current = SiblingIndex();
    if (current < 0)
        return;
    // The index means the place after the move. Moving A in A, B, C to 2 first leaves B, C, and
    // inserting at 2 then gives B, C, A. Values out of range go to the nearest end.
    const int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current)
        return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
    transform->MarkStructureChanged();
}

void GameObject::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>((parent ? parent->children : Scene().roots).size()) - 1);
}

GameObject& GameObject::Root() {
    GameObject* object = this;
    while (object->parent)
        object = object->parent;
    return *object;
}

// The owner and serial are set and the component is stored before the lifecycle hears of it, so
// hooks can already use the object and find the component on it.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.owner = this;
    attached.serial = Scene().nextSerial++;
    components.push_back(std::move(component));
    if (!IsAlive()) {
        // Added to an object destroyed at once: never listed, and freed with the object.
        Lifecycle::Discard(attached);
        return;
    }
    Lifecycle::Attached(attached);
}

// Kept out of the header because its templates see `Component` only as a forward declaration.
bool GameObject::IsGone(const Component& component) {
    return component.destroyed;
}

// Walks with its own stack rather than by recursion. A false result from `visit` ends the whole
// walk, not just that branch. Without inactive objects, an inactive child hides everything below
// it.
void GameObject::VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    if (!includeInactive && !activeInHierarchy)
        return;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* object = stack.back();
        stack.pop_back();
        if (!visit(*object))
            return;
        // Pushed in reverse because the stack hands back the last first: for children A, B it
        // pushes B, then A, and visits A with all its descendants before B.
        for (auto child = object->children.rbegin(); child != object->children.rend(); ++child)
            if (includeInactive || (*child)->activeInHierarchy)
                stack.push_back(child->get());
    }
}

namespace {

// A null list means that the key was never indexed; a list emptied by renaming also ends in null.
GameObject* First(const Detail::BySerial<GameObject>* objects, bool includeInactive) {
    if (objects)
        for (const auto& [serial, object] : *objects)
            if (includeInactive || object->ActiveInHierarchy())
                return object;
    return nullptr;
}

template <class Map>
const Detail::BySerial<GameObject>* Entry(const Map& map, std::string_view key) {
    const auto found = map.find(std::string(key));
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

GameObject* GameObject::Find(std::string_view name, bool includeInactive) {
    return First(Entry(Scene().objectsByName, name), includeInactive);
}

GameObject* GameObject::FindWithTag(std::string_view tag, bool includeInactive) {
    return First(Entry(Scene().objectsByTag, tag), includeInactive);
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag, bool includeInactive) {
    std::vector<GameObject*> found;
    if (const auto* objects = Entry(Scene().objectsByTag, tag))
        for (const auto& [serial, object] : *objects)
            if (includeInactive || object->ActiveInHierarchy())
                found.push_back(object);
    return found;
}

// The whole subtree is marked at once, so child lookups by path skip it from now on, but only the
// top object is queued, as its children go with it. The mark also makes a repeated call do
// nothing.
void Destroy(GameObject* object) {
    if (!object || object->IsMarkedForDestruction())
        return;
    Detail::SceneState& scene = Scene();
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* marked = stack.back();
        stack.pop_back();
        Lifecycle::MarkForDestruction(*marked);
        for (int index = 0; index < marked->ChildCount(); ++index)
            stack.push_back(&marked->Child(index));
    }
    scene.pendingDestruction.emplace_back(*object);
}

// Unlike an object, the component gets no mark here, so `GetComponent` can still return it until
// it is really destroyed.
void Destroy(Component* component) {
    if (component)
        Scene().pendingComponentDestruction.emplace_back(*component);
}

// The deadline is in scaled game time, so a time scale of 0 holds it off. The object is not marked
// meanwhile, and the handle allows for its going earlier.
void Destroy(GameObject* object, float seconds) {
    if (object)
        Scene().delayedDestruction.push_back({Handle<GameObject>(object), Time().time + seconds});
}

void DestroyImmediate(GameObject* object) {
    if (object)
        Lifecycle::DestroyNow(*object);
}

void DestroyImmediate(Component* component) {
    if (component)
        Lifecycle::DestroyNow(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    // A child is owned by its parent and would go with it, so only a root can be kept.
    if (object.Parent()) {
        LogWarning("{} is kept across scenes only as a root object", object.Name());
        return;
    }
    Lifecycle::MarkPersistent(object);
}

GameObject& Instantiate(const ObjectTemplate& objectTemplate, GameObject* parent) {
    // Declared first so that it ends last: the build function runs with activation held back, and
    // the activation happens on return, before the caller gets the object.
    ConstructionScope scope;
    GameObject& root = GameObject::Create(objectTemplate.name, parent);
    if (objectTemplate.build)
        objectTemplate.build(root);
    return root;
}

// Remembers where this scope's objects begin, so that scopes can nest. If an outer scope has
// queued three objects, an inner one records 3 and later takes only the entries from the fourth
// on.
ConstructionScope::ConstructionScope() : firstBuilt(Scene().underConstruction.size()) {
    ++Scene().constructionDepth;
}

ConstructionScope::~ConstructionScope() {
    Detail::SceneState& scene = Scene();
    --scene.constructionDepth;
    // The scope's share is copied out and cut from the queue before anything is activated, because
    // hooks may open scopes of their own and use the same queue.
    std::vector<Handle<GameObject>> built(scene.underConstruction.begin() + static_cast<std::ptrdiff_t>(firstBuilt),
                                          scene.underConstruction.end());
    scene.underConstruction.resize(firstBuilt);
    // All objects finish construction before any is refreshed, so the first hooks do not meet
    // siblings that still count as unbuilt. A handle is empty if its object went during the build.
    for (const auto& object : built)
        if (object)
            Lifecycle::FinishConstruction(*object);
    Lifecycle::RefreshAll(built);
}

}  // namespace Reelplot::Engine
