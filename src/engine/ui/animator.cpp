/*
 * Looks up the action registered for a trigger, stops the tween that the previous trigger left
 * running, and keeps the one the action returns, so that at most one tween is held.
 */
#include "engine/ui/animator.h"

namespace Reelplot::Engine {

void Animator::SetAction(std::string trigger, Action action) {
    actions[std::move(trigger)] = std::move(action);
}

void Animator::SetTrigger(std::string_view trigger) {
    if (!IsActiveAndEnabled())
        return;
    const auto found = actions.find(trigger);
    if (found == actions.end())
        return;
    playing.Kill();
    // Set before the action runs, so that the action already finds its own trigger in
    // `CurrentState()`.
    current = found->first;
    // A copy: the action may register others, or replace itself.
    const Action action = found->second;
    playing = action ? action(*this) : Tween{};
}

void Animator::Stop() {
    playing.Kill();
}

bool Animator::IsPlaying() const {
    return playing.IsActive() && !playing.IsComplete();
}

void Animator::OnDestroy() {
    playing.Kill();
}

}  // namespace Reelplot::Engine
