/*
 * Adds the sign-in manager to the managers' object unless it is already there, so repeated calls
 * add one.
 */
#include "economy/sign_in_manager_installer.h"

#include "economy/sign_in_system_manager.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

void SignInManagerInstaller::EnsureSignInManager(GameObject& managers) {
    if (!managers.GetComponent<SignInSystemManager>())
        managers.AddComponent<SignInSystemManager>();
}

}  // namespace Reelplot
