#include "devtools/persistent_state_discard.h"

#include "economy/sign_in_system_manager.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundation/storage_manager.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace {

/// Passes over what the teardown itself brings back: a manager that a destroy hook asks for is made again on demand.
constexpr int maxTeardownPasses = 4;

/// Tears the whole scene down now, persistent objects included, so that none of it survives into the reload and
/// nothing made on demand during the teardown collides with what the reloaded scene builds.
void DestroyEverything() {
    for (int pass = 0; pass < maxTeardownPasses; ++pass) {
        std::vector<Handle<GameObject>> roots;
        for (GameObject* root : Engine::SceneObjects::Roots())
            roots.emplace_back(root);
        if (roots.empty())
            return;
        // Handles: destroying one object may take another with it.
        for (const Handle<GameObject>& object : roots)
            if (object)
                DestroyImmediate(object.Get());
    }
}

void DeletePlayerFiles() {
    const std::string folder = Engine::Files::DataFolder();
    if (folder.empty())
        return;
    const std::string signIn = folder + "/" + std::string(SignInSystemManager::PersistentFileName);
    if (Engine::Files::Exists(signIn))
        Engine::Files::DeleteFile(signIn);
}

}  // namespace

void DiscardPersistentState() {
    DestroyEverything();
    StorageManager::DeleteAll();
    StorageManager::Save();
    DeletePlayerFiles();
}

}  // namespace Reelplot
