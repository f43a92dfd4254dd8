// Effects marked to show early start as their clip plays, once in each visit of the clip's node.

#include "player/handlers/effect_runtime_manager.h"
#include "player/video/video_playback_handler.h"
#include "story/variable_manager.h"

namespace Reelplot {

void VideoPlaybackHandler::PlayEarlyEffects(const VideoNode& node, const std::shared_ptr<StoryData>& document) {
    VariableManager* variables = VariableManager::Instance();
    std::vector<NodeRef<EffectNode>> effects;
    for (const std::string& id : node.nextNodeIds) {
        NodeRef<EffectNode> effect = FindNodeRef<EffectNode>(document, id);
        if (!effect || !effect->isActive || !effect->showEarly || displayedEarlyEffectNodeIds.contains(id))
            continue;
        if (effect->conditions.empty() || effect->CheckConditions(variables))
            effects.push_back(effect);
    }
    if (effects.empty())
        return;
    EffectRuntimeManager* effectRuntime = EffectRuntimeManager::Ensure(&Object());
    for (const NodeRef<EffectNode>& effect : effects) {
        // An early effect is not applied again when its clip ends, so its variable changes go with it here.
        if (variables && !effect->effects.empty()) {
            if (effect->effects.size() == 1)
                variables->ApplyEffect(effect->effects.front());
            else
                variables->ApplyEffectsBatch(effect->effects);
        }
        if (effectRuntime)
            effectRuntime->Play(effect, view);
        displayedEarlyEffectNodeIds.insert(effect->nodeId);
    }
}

}  // namespace Reelplot
