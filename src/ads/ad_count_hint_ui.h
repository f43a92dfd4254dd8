#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace Reelplot {

namespace Engine {
class Animator;
class GameObject;
class Text;
}  // namespace Engine

class AdManager;

/// How many rewarded ads are left today, shown while the ad manager holds a daily limit. Hidden at start-up until
/// the day's count is reset or raised, or a caller asks for a refresh.
class AdCountHintUI : public Component {
public:
    /// Its own object when unset.
    Handle<GameObject> hintContainer;
    Handle<Text> hintText;
    /// Looked up on its own object when unset; without one nothing animates.
    Handle<Animator> animator;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void RefreshDisplay();
    void ShowWithAnimation();
    bool IsInitialized() const { return isInitialized; }

private:
    Routine WaitForAdManager();
    void Initialize();
    void Subscribe();
    void Unsubscribe();
    void OnDailyAdCountChanged();
    void ReplayAnimation();

    bool isInitialized = false;
    ListenerId countListener = 0;
    Handle<AdManager> subscribedManager;
};

}  // namespace Reelplot
