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

void DestroyPersistentObjects() {
    std::vector<Handle<GameObject>> persistent;
    for (GameObject* root : Engine::SceneObjects::Roots())
        if (root->IsPersistent())
            persistent.emplace_back(root);
    // Handles: destroying one manager may take another with it.
    for (const Handle<GameObject>& object : persistent)
        if (object)
            DestroyImmediate(object.Get());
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
    DestroyPersistentObjects();
    StorageManager::DeleteAll();
    StorageManager::Save();
    DeletePlayerFiles();
}

}  // namespace Reelplot
