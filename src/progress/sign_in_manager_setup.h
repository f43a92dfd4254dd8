#pragma once

namespace Reelplot {

namespace Engine {
class GameObject;
}

/// Puts the daily sign-in manager on the object of the core managers as the game starts, beside the managers of
/// this layer. The economy implements it and the app connects it through `Port<SignInManagerSetup>` before the
/// managers' object is built; while it is not connected, no sign-in manager is added there.
class SignInManagerSetup {
public:
    virtual ~SignInManagerSetup() = default;

    /// Adds the manager to `managers` unless the object carries one already.
    virtual void EnsureSignInManager(Engine::GameObject& managers) = 0;
};

}  // namespace Reelplot
