#include "player/handlers/variable_effect_handler.h"

#include "player/story_player.h"

#include <utility>

namespace Reelplot {

void VariableEffectHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                       Handle<StoryPlayer> player) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
}

void VariableEffectHandler::SubscribeEvents() {}
void VariableEffectHandler::UnsubscribeEvents() {}
void VariableEffectHandler::OnVideoNodePlayed(NodeRef<VideoNode>) {}
void VariableEffectHandler::StartVariableRateEffects(NodeRef<VideoNode>) {}
void VariableEffectHandler::StopVariableRateEffects(const std::string&) {}
void VariableEffectHandler::ApplyVariableRateSteps(int) {}
void VariableEffectHandler::ApplyNodeValueOverrides(const BaseNode*) {}
void VariableEffectHandler::CreateAndShowVariableBar(NodeRef<VideoNode>) {}
void VariableEffectHandler::ClearVariableBar() {}
void VariableEffectHandler::Update() {}
void VariableEffectHandler::OnDisable() {
    BaseNodeHandler::OnDisable();
}

}  // namespace Reelplot
