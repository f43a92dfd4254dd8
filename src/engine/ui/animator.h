#pragma once

#include "engine/scene/component.h"
#include "engine/scene/tween.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// Plays what the scene registered for named triggers ("Close", "Highlight", "Complete"...): usually a tween built
/// on the spot. A new trigger stops what the last one started. Triggers nobody registered do nothing.
class Animator final : public Component {
public:
    /// Starts the animation and returns it; an empty tween for an action that is over at once.
    using Action = std::function<Tween(Animator& animator)>;

    void SetAction(std::string trigger, Action action);
    /// Plays the trigger's action, if this animator is active.
    void SetTrigger(std::string_view trigger);
    /// Stops what is playing, where it is.
    void Stop();

    bool IsPlaying() const;
    /// The trigger played last.
    const std::string& CurrentState() const { return current; }

    void OnDestroy() override;

private:
    std::map<std::string, Action, std::less<>> actions;
    Tween playing;
    std::string current;
};

}  // namespace Reelplot::Engine
