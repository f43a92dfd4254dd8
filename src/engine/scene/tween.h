#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/ease.h"

#include <functional>
#include <memory>

namespace Reelplot::Engine {

namespace Detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo };

/// A value animated over time, or a sequence of such tweens. A tween starts playing at the next tween step of the
/// frame, reads its starting value then, and outlives the deactivation of its target's object; it ends silently when
/// its target is destroyed. Each setter returns the tween, so that settings chain:
/// `FadeTo(group, 0, 0.3f).SetEase(Ease::InQuad).OnComplete(...)`. A copy is another handle to the same tween.
class Tween {
public:
    Tween() = default;

    /// Not yet killed; a tween is killed as it completes.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time, whatever the game's time scale.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetTarget(Observed target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Sequences. A tween put into a sequence is played by it and no longer on its own.
    Tween& Append(Tween tween);
    /// Plays with the tween appended last.
    Tween& Join(Tween tween);
    Tween& Insert(float at, Tween tween);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(std::function<void()> callback);

    void Play();
    void Pause();
    /// Stops the tween for good; with `complete`, it first jumps to its end and calls its completion.
    void Kill(bool complete = false);
    void Complete();
    void Restart();

    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;

private:
    friend Tween MakeSequence();
    friend Tween MakeTween(Observed target, float duration, std::function<void()> startup,
                           std::function<void(float)> apply);
    explicit Tween(std::shared_ptr<Detail::TweenState> state) : state(std::move(state)) {}
    Detail::TweenState* Live() const;

    std::weak_ptr<Detail::TweenState> state;
};

/// An empty sequence, to fill with `Append`, `Join` and the like.
Tween MakeSequence();

/// The general tween: `startup` runs when it first plays (to read the starting value), then `apply` gets the eased
/// progress from 0 to 1 (overshooting for back and elastic curves) each step.
Tween MakeTween(Observed target, float duration, std::function<void()> startup, std::function<void(float)> apply);

/// Animates a value from whatever `get` reads when the tween starts to `end`.
template <class Value>
Tween TweenTo(Observed target, std::function<Value()> get, std::function<void(Value)> set, Value end, float duration) {
    auto from = std::make_shared<Value>();
    return MakeTween(
        std::move(target), duration, [from, get = std::move(get)] { *from = get(); },
        [from, set = std::move(set), end](float progress) { set(*from + (end - *from) * progress); });
}

/// Calls `callback` after `seconds`.
Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

/// Kills the tweens that target this thing; returns how many.
int KillTweensOf(Observed target, bool complete = false);
/// Stops every tween of the program.
void KillAllTweens(bool complete = false);
int ActiveTweenCount();

/// The frame loop's tween step.
void UpdateTweens(float deltaTime, float unscaledDeltaTime);

}  // namespace Reelplot::Engine
