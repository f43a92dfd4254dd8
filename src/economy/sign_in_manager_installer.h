#pragma once

#include "engine/scene/component.h"
#include "progress/sign_in_manager_setup.h"

namespace Reelplot {

/// Puts the sign-in manager on the core managers' object as the game starts.
class SignInManagerInstaller : public Component, public SignInManagerSetup {
public:
    void EnsureSignInManager(GameObject& managers) override;
};

}  // namespace Reelplot
