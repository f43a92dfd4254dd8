#include "player/handlers/effect_runtime_manager.h"

#include "engine/ui/image.h"

namespace Reelplot {

EffectRuntimeManager* EffectRuntimeManager::Ensure(GameObject* host) {
    if (!host)
        return nullptr;
    if (auto* existing = host->GetComponent<EffectRuntimeManager>())
        return existing;
    return &host->AddComponent<EffectRuntimeManager>();
}

// Switched off with the story player's object, the routines stop where they stand: an effect left as it was would
// stay frozen on the canvas over whatever comes next, so every playing one goes back to its pool.
void EffectRuntimeManager::OnDisable() {
    for (auto& [nodeId, active] : activeByNodeId) {
        for (Handle<GameObject>& go : active)
            if (go)
                ReturnToPool(*go);
        active.clear();
    }
    clearOnNodeChangeEffects.clear();
    effectStartedAt.clear();
    for (const std::shared_ptr<std::vector<SpriteRef>>& sprites : disposablesInFlight)
        DestroyRuntimeSprites(*sprites);
    disposablesInFlight.clear();
}

void EffectRuntimeManager::ReturnToPool(GameObject& go) {
    auto* token = go.GetComponent<EffectPlayToken>();
    if (token)
        ++token->Token;
    if (auto* image = go.GetComponent<Image>()) {
        image->SetSprite({});
        image->SetEnabled(false);
    }
    go.SetActive(false);
    effectStartedAt.erase(&go);
    if (token && !token->EffectNodeId.empty())
        poolByNodeId[token->EffectNodeId].push_back(&go);
}

void EffectRuntimeManager::DestroyRuntimeSprites(std::vector<SpriteRef>& sprites) {
    sprites.clear();
}

}  // namespace Reelplot
