/*
 * Shows and withdraws choice buttons while a video node plays, by comparing the clip time and the
 * conditions of the node's successors with a set of ids already on screen. The display pass reads
 * the current node from the player, shows due choices one by one and removes withdrawn ones
 * together at the end. Two id sets carry state between passes, one for displayed choices and one
 * for lost probability draws, so a repeated pass changes nothing until the time or the variables
 * do. A choice that is itself the node to show takes a separate path with achievement, system and
 * tip updates.
 */
#include "foundation/log_manager.h"
#include "player/handlers/achievement_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/system_activation_handler.h"
#include "player/handlers/tip_handler.h"
#include "player/probability_choice_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

namespace Reelplot {

void ChoiceHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                               Handle<StoryPlayer> player, Handle<AdIntegrationService> ads, Handle<TipHandler> tips) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    adService = std::move(ads);
    tipHandler = std::move(tips);
}

// Needs the view to be set already: with an empty view just the bus subscription is made.
// UnsubscribeEvents names the same object and method pairs, so a change here needs its twin there.
void ChoiceHandler::SubscribeEvents() {
    if (StoryPlayerView* screen = view.Get())
        screen->OnChoiceSelected.Add(this, &ChoiceHandler::OnChoiceSelected);
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &ChoiceHandler::OnVideoNodePlayed);
}

void ChoiceHandler::UnsubscribeEvents() {
    if (StoryPlayerView* screen = view.Get())
        screen->OnChoiceSelected.Remove(this, &ChoiceHandler::OnChoiceSelected);
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &ChoiceHandler::OnVideoNodePlayed);
}

// Touches the bookkeeping and not the buttons: a choice forgotten here counts as not displayed in
// the next pass, and a lost probability draw may be drawn again.
void ChoiceHandler::ClearDisplayedChoiceNodes() {
    displayedChoiceNodes.clear();
    lostProbabilityDraws.clear();
}

void ChoiceHandler::UpdateChoiceDisplay() {
    StoryPlayerView* screen = view.Get();
    // The player's document: after a jump into another chapter the one of the wiring is the previous chapter's.
    const std::shared_ptr<StoryData> story = ActiveStoryData();
    if (!screen || !screen->IsPlaying() || !storyPlayer || storyPlayer->currentNodeId.empty() || !story)
        return;
    const NodeRef<VideoNode> current = FindNodeRef<VideoNode>(story, storyPlayer->currentNodeId);
    if (!current)
        return;
    if (probabilityDrawNodeId != current->nodeId) {
        // Another node plays: its timed probability choices get their own draw.
        probabilityDrawNodeId = current->nodeId;
        lostProbabilityDraws.clear();
    }
    const float clipTime = static_cast<float>(screen->CurrentTime());
    VariableManager* variables = VariableManager::Instance();
    std::vector<std::string> removals;
    // The loop runs over a copy, so a change to the node's successor list while choices are shown
    // cannot invalidate the iteration.
    const std::vector<std::string> successors = current->nextNodeIds;
    for (const std::string& id : successors) {
        const NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(story, id);
        if (!choice)
            continue;
        const bool displayed = displayedChoiceNodes.contains(choice->nodeId);
        const bool conditionsHold = choice->CheckConditions(variables);
        const bool available = conditionsHold || choice->showWhenUnavailable;
        // With appearTime 5, a clip time of 4.9 is too soon and 5.0 is in time. An appearTime of 0
        // or less never counts as timed, so such a choice can come up in this pass just through
        // showEarly with realtime checking.
        const bool timedIn = choice->appearTime > 0 && clipTime >= choice->appearTime;
        const bool due = choice->showEarly || timedIn;
        // Realtime choices follow their conditions both ways. One with showWhenUnavailable stays
        // available when its conditions fail, so it is not withdrawn.
        if (choice->realtimeConditionCheck) {
            if (displayed && !available) {
                removals.push_back(choice->nodeId);
                continue;
            }
            if (!displayed && available && due) {
                ShowChoiceAlone(choice, current->nodeId);
                continue;
            }
        }
        // From here on failing conditions hide the choice even with showWhenUnavailable. They are
        // tested again in later passes, so a choice due at 5 seconds whose conditions first hold
        // at 8 appears at 8.
        if (choice->showEarly || !timedIn || displayed || !conditionsHold)
            continue;  // Early choices are the video playback's to show.
        if (choice->isProbabilityChoice)
            ShowTimedProbabilityChoice(choice, current->nodeId);
        else
            ShowChoiceAlone(choice, current->nodeId);
    }
    RemoveRealtimeChoices(removals);
}

// The id is recorded after the view was found, so without a view the choice stays undisplayed and
// a later pass tries again.
void ChoiceHandler::ShowChoiceAlone(const NodeRef<ChoiceNode>& choice, const std::string& videoNodeId) {
    StoryPlayerView* screen = view.Get();
    if (!screen)
        return;
    screen->ShowChoices({choice}, videoNodeId, "UpdateChoiceDisplay");
    displayedChoiceNodes.insert(choice->nodeId);
}

void ChoiceHandler::ShowTimedProbabilityChoice(const NodeRef<ChoiceNode>& choice, const std::string& videoNodeId) {
    // One draw per playing of the node: drawing again every frame would show even a rare choice almost surely.
    if (lostProbabilityDraws.contains(choice->nodeId))
        return;
    ProbabilityChoiceManager* probabilities = ProbabilityChoiceManager::Instance();
    if (!probabilities)
        return;
    const ProbabilityChoiceManager::Choices drawn = probabilities->ProcessProbabilityChoices({choice});
    // An empty result is a lost draw, remembered until another node plays or the sets are cleared.
    // A missing manager records nothing, which leaves the draw open for the next pass.
    if (drawn.empty()) {
        lostProbabilityDraws.insert(choice->nodeId);
        return;
    }
    StoryPlayerView* screen = view.Get();
    if (!screen)
        return;
    screen->ShowChoices(drawn, videoNodeId, "UpdateChoiceDisplay");
    for (const NodeRef<ChoiceNode>& shown : drawn)
        displayedChoiceNodes.insert(shown->nodeId);
}

// The ids are forgotten even without a view. Once erased, a realtime choice can return as soon as
// it is available and due again.
void ChoiceHandler::RemoveRealtimeChoices(const std::vector<std::string>& ids) {
    if (ids.empty())
        return;
    if (StoryPlayerView* screen = view.Get())
        screen->RemoveChoiceNodesByIds(ids);
    for (const std::string& id : ids)
        displayedChoiceNodes.erase(id);
}

// A deadpoint choice ends here before any achievement, system change or button. For other choices
// the shown event comes last and is published even when there is no view.
void ChoiceHandler::ShowChoiceNode(const NodeRef<ChoiceNode>& node) {
    if (!node) {
        LogManager::LogError("选择节点为空", LogTag::StoryPlayer);
        return;
    }
    if (EnterIfDeadpoint(*node))
        return;
    if (storyPlayer && storyPlayer->achievementHandler)
        storyPlayer->achievementHandler->TryUnlockAchievement(node);
    if (storyPlayer && storyPlayer->systemActivationHandler)
        storyPlayer->systemActivationHandler->TryActivateDeactivateSystems(node);
    if (StoryPlayerView* screen = view.Get()) {
        const std::string videoNodeId = storyPlayer ? storyPlayer->currentNodeId : std::string();
        screen->ShowChoices({node}, videoNodeId, "ShowChoiceNode");
        // Recording the id keeps UpdateChoiceDisplay from showing the same choice a second time.
        displayedChoiceNodes.insert(node->nodeId);
    }
    if (tipHandler)
        tipHandler->UpdateTipButtonForChoiceNode(node, storyPlayer);
    StoryPlayerEventBus::PublishChoiceNodeShown(node);
}

}  // namespace Reelplot
