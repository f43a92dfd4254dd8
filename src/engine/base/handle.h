#pragma once

#include "engine/base/names.h"

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

namespace Reelplot::Engine {

class Tracked;

/// Tells whether a `Tracked` thing still exists, and may outlive it. Main thread only.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline& other) : cell(other.cell) {
        if (cell)
            ++cell->holders;
    }
    Lifeline(Lifeline&& other) noexcept : cell(std::exchange(other.cell, nullptr)) {}
    Lifeline& operator=(Lifeline other) noexcept {
        std::swap(cell, other.cell);
        return *this;
    }
    ~Lifeline() {
        if (cell)
            Release();
    }

    bool IsAlive() const { return cell && cell->alive; }
    /// False for a lifeline that never had a target.
    bool IsTied() const { return cell != nullptr; }
    bool operator==(const Lifeline&) const = default;

private:
    friend class Tracked;

    struct Cell {
        int holders = 1;
        bool alive = true;
    };

    void Release();

    Cell* cell = nullptr;
};

/// The base of everything that handles, listeners and callbacks can observe.
class Tracked {
public:
    Tracked();
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const Lifeline& Life() const { return life; }
    bool IsAlive() const { return life.IsAlive(); }

protected:
    ~Tracked() { Expire(); }

    /// Makes every observer read null from now on.
    void Expire() { life.cell->alive = false; }

private:
    Lifeline life;
};

[[noreturn]] void ThrowNullHandle(const std::type_info& pointerType);

/// A weak reference that reads as null once its target is destroyed. Going through a null handle throws, which the
/// frame loop logs. `T` may be incomplete where a handle is only stored, copied or tested.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* pointer) : target(pointer), life(pointer ? pointer->Life() : Lifeline()) {}
    Handle(T& reference) : Handle(&reference) {}

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Handle(const Handle<Derived>& other)
        : target(other.Get()), life(other.Life()) {}

    /// For an interface that is not `Tracked` itself but is part of something that is.
    Handle(T* part, Lifeline whole) : target(part), life(std::move(whole)) {}

    /// The pointer is good until the end of the frame.
    T* Get() const { return life.IsAlive() ? target : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!life.IsAlive() || !target)
            ThrowNullHandle(typeid(T*));
        return *target;
    }

    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    const Lifeline& Life() const { return life; }

    /// Null unless the target is a `Derived`.
    template <class Derived>
    Handle<Derived> As() const {
        return {dynamic_cast<Derived*>(Get()), life};
    }

private:
    T* target = nullptr;
    Lifeline life;
};

/// Names the thing whose life bounds a listener, a callback or a tween: pass `this`, a reference or a handle.
class Observed {
public:
    Observed(const Tracked* thing) : life(thing ? thing->Life() : Lifeline()) {}
    Observed(const Tracked& thing) : life(thing.Life()) {}
    template <class T>
    Observed(const Handle<T>& thing) : life(thing.Life()) {}

    Lifeline life;
};

/// Wraps a callback so that it does nothing once its owner is gone. This is what makes capturing `this` safe:
/// `LoadAsync(path, WhileAlive(this, [this](SpriteRef sprite) { ... }))`.
template <class Function>
auto WhileAlive(Observed owner, Function function) {
    return [life = std::move(owner.life), function = std::move(function)](auto&&... arguments) mutable {
        if (life.IsAlive())
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

/// The same for a method: `WhileAlive(this, &Tile::OnClipLoaded)`.
template <class Owner, class Class, class Result, class... Parameters>
auto WhileAlive(Owner* owner, Result (Class::*method)(Parameters...)) {
    return [owner = Handle<Owner>(owner), method](Parameters... arguments) {
        if (owner)
            (owner.Get()->*method)(std::forward<Parameters>(arguments)...);
    };
}

}  // namespace Reelplot::Engine
