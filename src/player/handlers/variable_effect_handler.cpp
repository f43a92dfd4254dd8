/*
 * Runs the variable side of clip nodes as they are played. An announced node first has its bars
 * opened or closed and redrawn, then its rate effects replace those of another node. Update
 * gathers unpaused frame time and, as full seconds build up, changes the affected variables within
 * their bounds. The effect list, active flag, node id and timer describe one running set, so
 * StartVariableRateEffects and StopVariableRateEffects set or clear them together. Overrides of
 * bounds take a separate path, on request only.
 */
#include "player/handlers/variable_effect_handler.h"

#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/number_text.h"
#include "story/variable_bar_manager.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace Reelplot {

namespace {

/// Seconds of game time per step of a rate effect.
constexpr float StepSeconds = 1;

std::string TrimmedLower(std::string_view text) {
    // The cast matters because isspace is undefined for a negative char, which bytes of non-ASCII
    // text can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

/// The signed change of one effect over `steps` seconds: "Subtract" always lowers, "Add" always raises, anything
/// else follows the rate's own sign.
float SignedChange(const VariableRateEffect& effect, int steps) {
    // With a rate of -2 and 3 steps the change is -6: "subtract" gives -6, "add" gives 6, and any
    // other operation keeps -6.
    const float change = effect.ratePerSecond * static_cast<float>(steps);
    const std::string operation = TrimmedLower(effect.operation);
    if (operation == "subtract")
        return -std::fabs(change);
    if (operation == "add")
        return std::fabs(change);
    return change;
}

// Turns the computed number back into the variable's declared type. Integers are cut towards zero,
// so 2.9 becomes 2 and -2.9 becomes -2; a Boolean is true for anything but 0; remaining types get
// the number as text.
VariableValue AsType(float number, VariableType type) {
    switch (type) {
    case VariableType::Boolean: return number != 0;
    case VariableType::Integer: return static_cast<std::int32_t>(std::trunc(number));
    case VariableType::Float: return number;
    default: return Engine::FormatFloat(number);
    }
}

}  // namespace

void VariableEffectHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                       Handle<StoryPlayer> player) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
}

void VariableEffectHandler::SubscribeEvents() {
    // Removing first keeps a single listener even if this runs twice in a row.
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &VariableEffectHandler::OnVideoNodePlayed);
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &VariableEffectHandler::OnVideoNodePlayed);
}

void VariableEffectHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &VariableEffectHandler::OnVideoNodePlayed);
}

void VariableEffectHandler::OnDisable() {
    BaseNodeHandler::OnDisable();
    // Disabling forgets the effects instead of pausing them; enabling again brings none back until
    // StartVariableRateEffects runs.
    StopVariableRateEffects("OnDisable");
}

void VariableEffectHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (!node)
        return;
    if (view)
        UpdateVariableBars(*node);
    UpdateRateEffects(node);
}

void VariableEffectHandler::UpdateVariableBars(const VideoNode& node) {
    // The view is used unchecked here, so callers must have tested it, as OnVideoNodePlayed does.
    StoryPlayerView& screen = *view;
    VariableBarManager* registry = VariableBarManager::Instance();
    // A node's bar list takes precedence: showVariableBar counts only when the list is empty.
    if (!node.variableBars.empty()) {
        if (registry) {
            std::vector<VariableBarEntry> shown;
            std::vector<std::string> closed;
            for (const VariableBarEntry& entry : node.variableBars) {
                if (entry.variableName.empty())
                    continue;
                // Only the exact text "close" closes a bar; any other action, including an empty
                // one, shows it.
                if (entry.barAction == "close")
                    closed.push_back(entry.variableName);
                else
                    shown.push_back(entry);
            }
            if (!shown.empty())
                registry->ActivateVariableBars(shown);
            // For a variable listed both ways, the registry is told to close after it was told to
            // show.
            if (!closed.empty())
                registry->DeactivateVariableBars(closed);
        }
        screen.CreateAndShowVariableBarFromGlobalState();
        return;
    }
    if (registry) {
        if (node.showVariableBar)
            registry->ActivateVariableBar(&node);
        // Redrawn even when this node asks for no bar, because bars opened by earlier nodes may
        // still be registered.
        screen.CreateAndShowVariableBarFromGlobalState();
    } else if (node.showVariableBar) {
        // Without a registry there is no shared state to draw from, so the node's own bar is drawn
        // directly.
        screen.CreateAndShowVariableBar(&node);
    }
}

void VariableEffectHandler::UpdateRateEffects(const NodeRef<VideoNode>& node) {
    if (!node->rateEffects.empty()) {
        StartVariableRateEffects(node);
        return;
    }
    if (!isRateEffectActive)
        return;
    // A node announced late, after the story already moved on, must not stop the current node's effects.
    const StoryPlayer* player = storyPlayer.Get();
    // Without a player, or while it has no current node, the running effects are likewise left
    // alone.
    if (player && !player->currentNodeId.empty() && player->currentNodeId == node->nodeId)
        StopVariableRateEffects("OnVideoNodePlayed");
}

void VariableEffectHandler::StartVariableRateEffects(NodeRef<VideoNode> node) {
    // Announcing the same node again keeps the timer's gathered fraction of a second, which a
    // restart would throw away.
    if (isRateEffectActive && node && activeRateEffectNodeId == node->nodeId) {
        LogManager::LogDebug("【变量速率】节点" + node->nodeId + "的速率效果已在运行，跳过重复启动",
                             LogTag::StoryPlayer);
        return;
    }
    // Stopping comes before the check, so a null node or one without effects simply ends whatever
    // was running.
    StopVariableRateEffects("StartVariableRateEffects");
    if (!node || node->rateEffects.empty())
        return;
    activeRateEffects = node->rateEffects;
    isRateEffectActive = true;
    activeRateEffectNodeId = node->nodeId;
    rateEffectTimer = 0;
}

void VariableEffectHandler::StopVariableRateEffects(const std::string& /*caller*/) {
    activeRateEffects.clear();
    isRateEffectActive = false;
    activeRateEffectNodeId.clear();
    rateEffectTimer = 0;
}

void VariableEffectHandler::Update() {
    if (!isRateEffectActive || activeRateEffects.empty())
        return;
    // Paused frames add nothing, and the time gathered so far is kept for the resume. With no
    // player at all, time goes on counting.
    if (const StoryPlayer* player = storyPlayer.Get(); player && player->isPaused)
        return;
    rateEffectTimer += Engine::Time().deltaTime;
    // At most one step is applied per frame and the rest is carried over: from 0, a frame of 2.5
    // seconds applies one step and leaves 1.5, so the next unpaused frame applies another.
    if (rateEffectTimer >= StepSeconds) {
        rateEffectTimer -= StepSeconds;
        ApplyVariableRateSteps(1);
    }
}

void VariableEffectHandler::ApplyVariableRateSteps(int steps) {
    if (steps <= 0)
        return;
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    // A handler of the change event may stop or replace the effects: work on the list as it was.
    const std::vector<VariableRateEffect> effects = activeRateEffects;
    for (const VariableRateEffect& effect : effects) {
        const VariableManager::Definition definition = variables->FindVariableData(effect.variableName);
        if (!definition)
            continue;
        // Read afresh for each effect, so two effects on one variable build on each other. The
        // value goes through its text whatever its type, and text that is not a number counts as
        // 0.
        const float old = NarrowToFloat(ParseNumber(variables->GetVariable(effect.variableName).Text()).value_or(0));
        float value = old + SignedChange(effect, steps);
        // For example, 9 raised by 2.5 gives 11.5, which a maximum of 10 cuts to 10. The maximum
        // is checked last and so wins if the bounds ever cross: with minimum 5 and maximum 3, a
        // value of 0 becomes 5 and then 3.
        if (const float minimum = variables->GetResolvedMinValue(definition.get()); value < minimum)
            value = minimum;
        if (const float maximum = variables->GetResolvedMaxValue(definition.get()); value > maximum)
            value = maximum;
        variables->SetVariable(effect.variableName, AsType(value, definition->type));
    }
}

void VariableEffectHandler::ApplyNodeValueOverrides(const BaseNode* node) {
    // The two throws below are caught in this same method, so a null node, a missing manager and a
    // standard exception from storing the overrides all end in one logged error. Maxima already
    // stored stay in place if storing the minima fails.
    try {
        if (!node)
            throw std::invalid_argument("node is null");
        VariableManager* variables = VariableManager::Instance();
        if (!variables)
            throw std::runtime_error("VariableManager is null");
        SetOverriddenMaxima(*variables, node->maxDefaultValueOverrides);
        SetOverriddenMinima(*variables, node->minDefaultValueOverrides);
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("应用节点值覆盖时出错: ") + error.what(), LogTag::General);
    }
}

void VariableEffectHandler::CreateAndShowVariableBar(NodeRef<VideoNode> node) {
    // Draws straight from the node without going through the registry, and only if the node lists
    // bars or sets showVariableBar.
    if (view && node && (!node->variableBars.empty() || node->showVariableBar))
        view->CreateAndShowVariableBar(node.get());
}

void VariableEffectHandler::ClearVariableBar() {
    if (view)
        view->ClearVariableBar();
}

}  // namespace Reelplot
