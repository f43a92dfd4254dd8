/*
 * Animates values over time. MakeTween and MakeSequence put a state in the registry, which owns
 * it, while a Tween is only a weak handle. UpdateTweens advances the playing states: Advance uses
 * up the delay, runs Startup and calls RenderAt, which turns elapsed time into loop and progress
 * and calls the setter, or RenderSequence for a sequence. A tween put in a sequence leaves the
 * registry and is driven by that sequence instead. Killing only marks a state; the next
 * UpdateTweens drops it from the registry.
 */
#include "engine/scene/tween.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Reelplot::Engine {

namespace Detail {

// Holds a child tween or a callback; RenderSequence goes by whether `callback` is set. `at` counts
// seconds from the start of one loop of the sequence.
struct SequenceItem {
    float at = 0;
    std::shared_ptr<TweenState> tween;
    std::function<void()> callback;
};

struct TweenState {
    Lifeline target;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    // -1 repeats without end; SetLoops keeps other values at 1 or more.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;

    std::function<void()> startup;
    std::function<void(float)> apply;
    bool isSequence = false;
    std::vector<SequenceItem> items;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Counts down in Advance, while `delay` keeps the full value for Restart and for sequences.
    float delayLeft = 0;
    float elapsed = 0;  // Loops included, delay excluded.
    bool startedUp = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool sequenced = false;

    bool TargetGone() const { return target.IsTied() && !target.IsAlive(); }

    // Infinity for endless loops lets the clamping and completion tests work without a special
    // case.
    float TotalDuration() const {
        if (loops < 0)
            return std::numeric_limits<float>::infinity();
        return duration * static_cast<float>(loops);
    }
};

}  // namespace Detail

namespace {

using Detail::TweenState;

struct TweenRegistry {
    std::vector<std::shared_ptr<TweenState>> playing;
};

TweenRegistry& Registry() {
    return RunState<TweenRegistry>();
}

/// Runs a piece of a tween, logging an exception that leaves it; tells whether it ran through.
bool RunLogged(const char* what, const std::function<void()>& run) {
    try {
        run();
        return true;
    } catch (const std::exception& error) {
        WriteLog(LogKind::Exception, fmt::format("tween {} ended by an exception: {}", what, error.what()));
    } catch (...) {
        WriteLog(LogKind::Exception, fmt::format("tween {} ended by an unknown exception", what));
    }
    return false;
}

// A callback that throws is logged and the tween carries on, unlike a startup or setter run
// through RunStep.
void CallSafely(const std::function<void()>& callback) {
    if (callback)
        RunLogged("callback", callback);
}

void Kill(TweenState& tween) {
    if (tween.killed)
        return;
    // Set before onKill, so a kill from within that callback returns at once.
    tween.killed = true;
    tween.playing = false;
    if (!tween.TargetGone())
        CallSafely(tween.onKill);
}

/// A startup or setter that throws (through a null handle, most often) ends its tween rather than the frame.
void RunStep(TweenState& tween, const char* what, const std::function<void()>& step) {
    if (!RunLogged(what, step))
        Kill(tween);
}

void Startup(TweenState& tween) {
    if (tween.startedUp)
        return;
    // Set before the call and not cleared by Restart, so the startup runs once in a tween's life.
    tween.startedUp = true;
    if (tween.startup && !tween.TargetGone())
        RunStep(tween, "startup", tween.startup);
    if (!tween.killed)
        CallSafely(tween.onStart);
}

void RenderAt(TweenState& tween, float previous, float position);

/// Shows a sequence at a time within one loop, firing the callbacks passed on the way from `previous`.
void RenderSequence(TweenState& sequence, float previous, float position) {
    for (Detail::SequenceItem& item : sequence.items) {
        if (item.callback) {
            // The range leaves out `previous` and includes `position`, so steps that meet at a
            // callback fire it once: one at 0.5 fires on the step from 0.4 to 0.5, not on that
            // from 0.5 to 0.6.
            if (previous < item.at && item.at <= position)
                CallSafely(item.callback);
            continue;
        }
        TweenState& child = *item.tween;
        // A child does not go through Advance, so its delay is added to its start here.
        const float start = item.at + child.delay;
        if (position < start || child.TargetGone() || child.killed)
            continue;
        Startup(child);
        if (child.killed)
            continue;
        const float childPrevious = std::max(0.0f, previous - start);
        // Past its end a child is held at its final position. Completing does not kill it here, so
        // a further loop can show it again.
        RenderAt(child, childPrevious, std::min(position - start, child.TotalDuration()));
    }
}

// Returns the progress from 0 to 1 within the current loop and puts that loop's index in `loop`.
// With a duration of 2 and 3 loops, position 5 gives loop 2 and progress 0.5.
float LoopProgress(const TweenState& tween, float position, int& loop) {
    if (tween.duration <= 0) {
        loop = std::max(0, tween.loops - 1);
        return 1;
    }
    loop = static_cast<int>(std::floor(position / tween.duration));
    // With a duration of 2 and 3 loops, position 6 would give loop 3; held at 2, its progress is 1
    // rather than 0, so the tween rests at its end.
    if (tween.loops >= 0)
        loop = std::min(loop, tween.loops - 1);
    float local = std::clamp((position - static_cast<float>(loop) * tween.duration) / tween.duration, 0.0f, 1.0f);
    // Odd loops run backwards, so a Yoyo tween with 2 loops ends at progress 0.
    if (tween.loopType == LoopType::Yoyo && loop % 2 == 1)
        local = 1 - local;
    return local;
}

/// Shows a tween at a time, loops included, and runs its loop and completion callbacks.
void RenderAt(TweenState& tween, float previous, float position) {
    int loop = 0;
    const float local = LoopProgress(tween, position, loop);
    int previousLoop = 0;
    LoopProgress(tween, previous, previousLoop);
    if (tween.isSequence) {
        // Seconds into the loop. Within one loop `previous` is shifted to match: at a duration of
        // 2, a Restart-type step from 2.5 to 2.75 becomes 0.5 to 0.75.
        const float inLoop = local * tween.duration;
        if (loop != previousLoop)
            RenderSequence(tween, -1, inLoop);  // A new loop replays the sequence from its start.
        else
            RenderSequence(tween, previous - static_cast<float>(loop) * tween.duration, inLoop);
    } else if (tween.apply && !tween.TargetGone()) {
        const float eased = Evaluate(tween.ease, local);
        RunStep(tween, "setter", [&tween, eased] { tween.apply(eased); });
        // The setter threw or killed its own tween; onUpdate and onComplete are then left out.
        if (tween.killed)
            return;
    }
    CallSafely(tween.onUpdate);

    if (!tween.complete && position >= tween.TotalDuration()) {
        // Set before the callback, so that a Restart inside onComplete can clear it again; Advance
        // then finds it false and lets the tween play on.
        tween.complete = true;
        CallSafely(tween.onComplete);
    }
}

void Advance(TweenState& tween, float deltaTime) {
    if (tween.delayLeft > 0) {
        tween.delayLeft -= deltaTime;
        if (tween.delayLeft > 0)
            return;
        // The part of the step beyond the delay goes to the tween: with 0.25 left and a step of 1,
        // it advances by 0.75.
        deltaTime = -tween.delayLeft;
        tween.delayLeft = 0;
    }
    Startup(tween);
    if (tween.killed)
        return;
    const float previous = tween.elapsed;
    tween.elapsed = std::min(tween.elapsed + deltaTime, tween.TotalDuration());
    RenderAt(tween, previous, tween.elapsed);
    if (tween.complete && !tween.killed) {
        tween.playing = false;
        Kill(tween);
    }
}

void KillState(TweenState& tween, bool complete) {
    if (tween.killed)
        return;
    // An endless tween has no end to jump to, so it is just killed.
    if (complete && !tween.complete && tween.loops >= 0) {
        Startup(tween);
        const float previous = tween.elapsed;
        tween.elapsed = tween.TotalDuration();
        RenderAt(tween, previous, tween.elapsed);
    }
    Kill(tween);
}

std::shared_ptr<TweenState> Add(std::shared_ptr<TweenState> tween) {
    Registry().playing.push_back(tween);
    return tween;
}

// Moves a tween from the registry into the sequence. The length is worked out from the delay and
// loops it has now; changing them later does not extend the sequence.
void PutInSequence(TweenState& sequence, float at, TweenState* tween) {
    if (!tween || tween->sequenced || tween->killed) {
        LogWarning("a tween that is gone or already in a sequence cannot join another");
        return;
    }
    tween->sequenced = true;
    auto& playing = Registry().playing;
    const auto found = std::find_if(playing.begin(), playing.end(),
                                    [tween](const std::shared_ptr<TweenState>& held) { return held.get() == tween; });
    if (found == playing.end())
        return;
    // Comes before the erase, because the registry's pointer may be the only one keeping the tween
    // alive.
    sequence.items.push_back({at, *found, {}});
    sequence.duration = std::max(sequence.duration, at + tween->delay + tween->TotalDuration());
    playing.erase(found);
}

}  // namespace

// Null for a state that has been freed or killed; the setters then change nothing and still return
// the tween for chaining.
TweenState* Tween::Live() const {
    const std::shared_ptr<TweenState> held = state.lock();
    return held && !held->killed ? held.get() : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenState* tween = Live();
    return tween && tween->playing && !tween->complete;
}

bool Tween::IsComplete() const {
    // Reads the state directly, because completion is normally followed by a kill and Live would
    // hide it.
    const std::shared_ptr<TweenState> held = state.lock();
    return held && held->complete;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* tween = Live())
        tween->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* tween = Live())
        tween->delay = tween->delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* tween = Live()) {
        tween->loops = loops < 0 ? -1 : std::max(1, loops);
        tween->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenState* tween = Live())
        tween->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Observed target) {
    if (TweenState* tween = Live())
        tween->target = std::move(target.life);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenState* tween = Live())
        tween->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* tween = Live())
        tween->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* tween = Live())
        tween->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenState* tween = Live())
        tween->onKill = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween tween) {
    if (TweenState* sequence = Live())
        PutInSequence(*sequence, sequence->duration, tween.Live());
    return *this;
}

Tween& Tween::Join(Tween tween) {
    if (TweenState* sequence = Live()) {
        float at = 0;
        // Looks back past callbacks to the tween added last and starts with it, or at 0 without
        // one. After appending tweens of 2 and 1 seconds to an empty sequence, a joined one starts
        // at 2.
        for (auto item = sequence->items.rbegin(); item != sequence->items.rend(); ++item) {
            if (item->tween) {
                at = item->at;
                break;
            }
        }
        PutInSequence(*sequence, at, tween.Live());
    }
    return *this;
}

Tween& Tween::Insert(float at, Tween tween) {
    if (TweenState* sequence = Live())
        PutInSequence(*sequence, std::max(0.0f, at), tween.Live());
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    if (TweenState* sequence = Live())
        sequence->duration += std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
    if (TweenState* sequence = Live())
        sequence->items.push_back({sequence->duration, nullptr, std::move(callback)});
    return *this;
}

void Tween::Play() {
    if (TweenState* tween = Live(); tween && !tween->complete)
        tween->playing = true;
}

void Tween::Pause() {
    if (TweenState* tween = Live())
        tween->playing = false;
}

void Tween::Kill(bool complete) {
    if (const std::shared_ptr<TweenState> held = state.lock())
        KillState(*held, complete);
}

void Tween::Complete() {
    const std::shared_ptr<TweenState> held = state.lock();
    if (!held || held->killed || held->complete || held->loops < 0)
        return;
    // The tween may still be in its delay, so the startup has to run before the setter is called
    // for the end.
    Startup(*held);
    const float previous = held->elapsed;
    held->elapsed = held->TotalDuration();
    RenderAt(*held, previous, held->elapsed);
    held->playing = false;
    // Qualified, because the member function Kill hides the free one.
    Engine::Kill(*held);
}

void Tween::Restart() {
    if (TweenState* tween = Live()) {
        tween->elapsed = 0;
        tween->complete = false;
        tween->delayLeft = tween->delay;
        tween->playing = true;
        // Shows the start at once, but only if the startup has run, as the setter may depend on
        // it. The -1 makes sequence callbacks at 0 count as passed.
        if (tween->startedUp)
            RenderAt(*tween, -1, 0);
    }
}

float Tween::Duration(bool includeLoops) const {
    const TweenState* tween = Live();
    if (!tween)
        return 0;
    return includeLoops ? tween->TotalDuration() : tween->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenState* tween = Live();
    if (!tween)
        return 0;
    if (includeLoops || tween->duration <= 0)
        return tween->elapsed;
    return std::fmod(tween->elapsed, tween->duration);
}

Tween MakeSequence() {
    auto sequence = std::make_shared<TweenState>();
    sequence->isSequence = true;
    sequence->ease = Ease::Linear;
    return Tween(Add(std::move(sequence)));
}

// Nothing runs here: the startup waits for the first advance past the delay, so what it reads is
// read then.
Tween MakeTween(Observed target, float duration, std::function<void()> startup, std::function<void(float)> apply) {
    auto tween = std::make_shared<TweenState>();
    tween->target = std::move(target.life);
    tween->duration = std::max(0.0f, duration);
    tween->startup = std::move(startup);
    tween->apply = std::move(apply);
    return Tween(Add(std::move(tween)));
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    // With no length, the tween completes in the first update that gets past the delay.
    Tween call = MakeTween(nullptr, 0, nullptr, nullptr);
    call.SetDelay(seconds).SetUnscaled(unscaled).OnComplete(std::move(callback));
    return call;
}

int KillTweensOf(Observed target, bool complete) {
    std::vector<std::shared_ptr<TweenState>> matching;
    // Collected first, because kill callbacks may change the registry. Tweens inside a sequence
    // are no longer listed there and are not matched.
    for (const auto& tween : Registry().playing)
        if (!tween->killed && tween->target.IsTied() && tween->target == target.life)
            matching.push_back(tween);
    for (const auto& tween : matching)
        KillState(*tween, complete);
    return static_cast<int>(matching.size());
}

void KillAllTweens(bool complete) {
    const auto all = Registry().playing;
    for (const auto& tween : all)
        KillState(*tween, complete);
}

int ActiveTweenCount() {
    const TweenRegistry* registry = ExistingRunState<TweenRegistry>();
    if (!registry)
        return 0;
    // Killed tweens stay listed until the next update, so they are left out of the count.
    return static_cast<int>(std::count_if(registry->playing.begin(), registry->playing.end(),
                                          [](const auto& tween) { return !tween->killed; }));
}

void UpdateTweens(float deltaTime, float unscaledDeltaTime) {
    TweenRegistry& registry = Registry();
    // The copy keeps the states alive and the walk valid while callbacks start, kill or sequence
    // tweens. Those started meanwhile first advance in the next call.
    const auto snapshot = registry.playing;
    for (const auto& tween : snapshot) {
        if (tween->killed || tween->sequenced)
            continue;
        if (tween->TargetGone()) {
            tween->killed = true;  // Silently: its callbacks would reach for the target.
            continue;
        }
        if (tween->playing && !tween->complete)
            Advance(*tween, tween->unscaled ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(registry.playing, [](const auto& tween) { return tween->killed || tween->sequenced; });
}

}  // namespace Reelplot::Engine
