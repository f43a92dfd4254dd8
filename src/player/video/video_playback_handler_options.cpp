// Choices during a clip: those marked to show early, those of a looping clip at each loop point, and the watch that
// lets a looping clip move on as soon as a conditional successor video becomes eligible.

#include "engine/scene/time.h"
#include "foundation/choice_route_trace.h"
#include "foundation/log_manager.h"
#include "player/handlers/card_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/probability_choice_manager.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

namespace Reelplot {
namespace {

// Seconds of frame time gathered between two looks at the successors, so the conditions are not
// evaluated on each frame.
constexpr float loopRoutingInterval = 0.1f;

bool Holds(const ChoiceNode& choice) {
    return choice.CheckConditions(VariableManager::Instance());
}

bool Holds(const CardNode& card) {
    return card.CheckConditions(VariableManager::Instance());
}

}  // namespace

// The set of early effects already shown belongs to one clip. Asking again for the same node keeps
// the set, so the early check and the starting check of one clip share it; a different node
// empties it. Both checks call this before PlayEarlyEffects for that reason.
void VideoPlaybackHandler::EnsureEarlyEffectCacheForNode(const std::string& nodeId) {
    if (nodeId == earlyEffectCacheNodeId)
        return;
    earlyEffectCacheNodeId = nodeId;
    displayedEarlyEffectNodeIds.clear();
}

// Gives each choice a single early draw, however often the checks run. earlyDrawnIds remembers who
// took part and earlyDrawWinners who won. If A and B are drawn first and A wins, a later call with
// A, B and C draws C alone and returns A, plus C if it wins.
std::vector<NodeRef<ChoiceNode>>
VideoPlaybackHandler::DrawEarlyProbabilityChoices(const std::vector<NodeRef<ChoiceNode>>& candidates) {
    ProbabilityChoiceManager::Choices undrawn;
    for (const NodeRef<ChoiceNode>& choice : candidates)
        if (!earlyDrawnIds.contains(choice->nodeId))
            undrawn.push_back(choice);
    if (!undrawn.empty()) {
        ProbabilityChoiceManager::AssignGroupIds(undrawn);
        if (ProbabilityChoiceManager* draws = ProbabilityChoiceManager::Instance())
            for (const NodeRef<ChoiceNode>& winner : draws->ProcessProbabilityChoices(undrawn))
                earlyDrawWinners.insert(winner->nodeId);
        // Losers are recorded as well as winners; otherwise a losing choice would get a new draw
        // at the next check.
        for (const NodeRef<ChoiceNode>& choice : undrawn)
            earlyDrawnIds.insert(choice->nodeId);
    }
    std::vector<NodeRef<ChoiceNode>> winners;
    // Walks the candidates, not the fresh winners, so that winners of earlier draws come back too,
    // in the candidates' order. A past winner the caller left out this time, because its
    // conditions no longer hold, stays hidden.
    for (const NodeRef<ChoiceNode>& choice : candidates)
        if (earlyDrawWinners.contains(choice->nodeId))
            winners.push_back(choice);
    return winners;
}

// Ordinary choices appear when their conditions hold or when they are marked to show while
// unavailable. Probability choices need their conditions to hold and then have to win the draw;
// the showWhenUnavailable mark does not help them. Winners are listed after the ordinary choices.
void VideoPlaybackHandler::ShowEarlyChoicesOf(const VideoNode& node, const std::vector<NodeRef<ChoiceNode>>& candidates,
                                              const std::string& caller) {
    std::vector<NodeRef<ChoiceNode>> choices;
    std::vector<NodeRef<ChoiceNode>> probabilityChoices;
    for (const NodeRef<ChoiceNode>& choice : candidates) {
        if (choice->isProbabilityChoice) {
            // A choice failing here is not noted as drawn, so it can still enter a draw at a later
            // check once its conditions hold.
            if (Holds(*choice))
                probabilityChoices.push_back(choice);
        } else if (choice->showWhenUnavailable || Holds(*choice)) {
            choices.push_back(choice);
        }
    }
    for (NodeRef<ChoiceNode>& winner : DrawEarlyProbabilityChoices(probabilityChoices))
        choices.push_back(std::move(winner));
    ShowChoicesOf(node, std::move(choices), caller);
}

// The last step for early and loop-point choices alike. The ids recorded in displayedChoiceNodes
// are what CheckForStartingOptions and ShowEndOfVideoChoicesForLoopNode consult to avoid offering
// a choice twice, so a choice shown by another route would have to be recorded there too.
void VideoPlaybackHandler::ShowChoicesOf(const VideoNode& node, std::vector<NodeRef<ChoiceNode>> choices,
                                         const std::string& caller) {
    StoryPlayerView* screen = view.Get();
    if (choices.empty() || !screen) {
        LogManager::Log("[VideoPlaybackHandler] 没有需要显示的选项 nodeId=" + node.nodeId, LogTag::StoryPlayer);
        return;
    }
    screen->ShowChoices(choices, node.nodeId, caller);
    if (ChoiceHandler* handler = choiceHandler.Get())
        for (const NodeRef<ChoiceNode>& choice : choices)
            handler->displayedChoiceNodes.insert(choice->nodeId);
}

void VideoPlaybackHandler::CheckForEarlyOptions(NodeRef<VideoNode> currentNode) {
    if (!currentNode || currentNode->nextNodeIds.empty())
        return;
    // The check may have been scheduled for a clip that has since been replaced; its choices must
    // not appear over the new one. An empty current id does not block the check.
    if (!currentNodeId.empty() && currentNodeId != currentNode->nodeId) {
        ChoiceRouteTrace::Write("CheckForEarlyOptions skip stale scheduledFor=" + currentNode->nodeId +
                                " current=" + currentNodeId);
        return;
    }
    const std::shared_ptr<StoryData> document = Document();
    if (!document) {
        LogManager::LogWarning("[VideoPlaybackHandler] CheckForEarlyOptions 缺少故事数据", LogTag::StoryPlayer);
        return;
    }
    EnsureEarlyEffectCacheForNode(currentNode->nodeId);
    std::vector<NodeRef<ChoiceNode>> choices;
    std::vector<NodeRef<CardNode>> cards;
    for (const std::string& id : currentNode->nextNodeIds) {
        // Successor ids do not tell their type, so each is looked up as a card and then as a
        // choice; a lookup that does not match gives an empty reference.
        if (NodeRef<CardNode> card = FindNodeRef<CardNode>(document, id);
            card && card->isActive && card->showEarly && (Holds(*card) || card->showWhenUnavailable))
            cards.push_back(std::move(card));
        if (NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(document, id); choice && choice->showEarly)
            choices.push_back(std::move(choice));
    }
    ShowEarlyChoicesOf(*currentNode, choices, "CheckForEarlyOptions");
    if (!cards.empty())
        if (CardHandler* handler = cardHandler.Get())
            handler->ShowCardNodes(cards);
    // With false, hacks already on display are run as well; CheckForStartingOptions passes true
    // and leaves them out.
    RunEarlyHacksOf(*currentNode, document, false);
    PlayEarlyEffects(*currentNode, document);
}

// Runs the early offer again at a start of the clip, which lets in choices whose conditions have
// come true since the last check. Early cards are not handled here, only choices, hacks and
// effects.
void VideoPlaybackHandler::CheckForStartingOptions(NodeRef<VideoNode> currentNode) {
    if (!currentNode || currentNode->nextNodeIds.empty())
        return;
    const std::shared_ptr<StoryData> document = Document();
    if (!document) {
        LogManager::LogWarning("[VideoPlaybackHandler] CheckForStartingOptions 缺少故事数据", LogTag::StoryPlayer);
        return;
    }
    EnsureEarlyEffectCacheForNode(currentNode->nodeId);
    const ChoiceHandler* handler = choiceHandler.Get();
    std::vector<NodeRef<ChoiceNode>> choices;
    for (const std::string& id : currentNode->nextNodeIds) {
        NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(document, id);
        if (!choice || !choice->showEarly || !choice->isActive)
            continue;
        // Without this a choice still on screen would be offered again at each start. With no
        // choice handler there is no record to consult and nothing is held back.
        if (handler && handler->displayedChoiceNodes.contains(id)) {
            LogManager::Log("[VideoPlaybackHandler] 提前选项已显示，跳过 choiceNodeId=" + id, LogTag::StoryPlayer);
            continue;
        }
        choices.push_back(std::move(choice));
    }
    ShowEarlyChoicesOf(*currentNode, choices, "CheckForStartingOptions");
    RunEarlyHacksOf(*currentNode, document, true);
    PlayEarlyEffects(*currentNode, document);
}

// Offers what a looping clip shows at its loop point: active successors not marked to show early,
// since those belong to the two early checks.
void VideoPlaybackHandler::ShowEndOfVideoChoicesForLoopNode(NodeRef<VideoNode> finishedNode,
                                                            std::shared_ptr<StoryData> document) {
    if (!finishedNode || !document || finishedNode->nextNodeIds.empty()) {
        LogManager::Log("[VideoPlaybackHandler] 循环点没有可显示的选项", LogTag::StoryPlayer);
        return;
    }
    const ChoiceHandler* handler = choiceHandler.Get();
    std::vector<NodeRef<ChoiceNode>> choices;
    ProbabilityChoiceManager::Choices probabilityChoices;
    std::vector<NodeRef<CardNode>> cards;
    for (const std::string& id : finishedNode->nextNodeIds) {
        NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(document, id);
        // An id that yields no usable choice is tried as a card. Unlike in CheckForEarlyOptions, a
        // card must meet its conditions here; showWhenUnavailable is not considered.
        if (!choice || choice->showEarly || !choice->isActive) {
            if (NodeRef<CardNode> card = FindNodeRef<CardNode>(document, id);
                card && !card->showEarly && card->isActive && Holds(*card))
                cards.push_back(std::move(card));
            continue;
        }
        if (choice->appearTime > 0 || (handler && handler->displayedChoiceNodes.contains(id)))
            continue;
        if (choice->isProbabilityChoice) {
            if (Holds(*choice))
                probabilityChoices.push_back(choice);
        } else if (Holds(*choice) || choice->showWhenUnavailable) {
            choices.push_back(choice);
        }
    }
    // This draw is not remembered, unlike the early one: a loser takes part again at the next loop
    // point, while a winner that was shown is kept out by displayedChoiceNodes.
    if (!probabilityChoices.empty()) {
        ProbabilityChoiceManager::AssignGroupIds(probabilityChoices);
        if (ProbabilityChoiceManager* draws = ProbabilityChoiceManager::Instance())
            for (NodeRef<ChoiceNode>& winner : draws->ProcessProbabilityChoices(probabilityChoices))
                choices.push_back(std::move(winner));
    }
    if (!choices.empty() && view)
        ShowChoicesOf(*finishedNode, std::move(choices), "ShowEndOfVideoChoicesForLoopNode");
    // The screen passes over cards it already shows, so a clip looping on does not pile up copies.
    if (!cards.empty())
        if (StoryPlayerView* screen = view.Get())
            screen->ShowMultipleCardNodes(cards);
}

// Only successors with conditions count. For a loop L followed by L itself, A without conditions
// and B with one, B alone can end the loop; counting A would end it at the first look.
bool VideoPlaybackHandler::HasEligibleNextVideoForLoopNode(const VideoNode* loopNode, const StoryData* document) const {
    if (!loopNode || !document || loopNode->nextNodeIds.empty())
        return false;
    for (const std::string& id : loopNode->nextNodeIds) {
        const VideoNode* next = document->FindNode<VideoNode>(id);
        if (next && next != loopNode && next->nodeId != loopNode->nodeId && !next->conditions.empty() &&
            next->CheckConditions(VariableManager::Instance()))
            return true;
    }
    return false;
}

// Polls while the clip stays current and hands over to TryTriggerCompleteByMonitor once a
// conditional successor is eligible, so the move goes through the usual completion path.
Routine VideoPlaybackHandler::MonitorLoopingVideoRealtimeRouting(NodeRef<VideoNode> node) {
    if (!node || !node->loop)
        co_return;
    const std::string nodeId = node->nodeId;
    float timer = 0;
    while (true) {
        if (currentNodeId != nodeId) {
            loopingRealtimeRouteRoutine = {};
            co_return;
        }
        StoryPlayer* player = storyPlayer.Get();
        StoryPlayerView* screen = view.Get();
        if (!player || !screen)
            co_return;
        VideoPlayer* engine = screen->GetVideoPlayer();
        // Paused or stopped time does not advance the timer, and no move is triggered then. Either
        // the screen or its player reporting playback is enough.
        if (player->isPaused || !(screen->IsPlaying() || (engine && engine->IsPlaying()))) {
            co_await NextFrame();
            continue;
        }
        timer += Time().deltaTime;
        // The timer restarts from zero and drops the excess: with frames of 0.04 s the sums are
        // 0.04, 0.08 and 0.12, so every third frame looks.
        if (timer < loopRoutingInterval) {
            co_await NextFrame();
            continue;
        }
        timer = 0;
        const std::shared_ptr<StoryData> document = Document();
        // Looked up by id each time, so the check follows the story data as it is now and ends
        // when the node is gone or no longer loops.
        const VideoNode* looping = document ? document->FindNode<VideoNode>(nodeId) : nullptr;
        if (!looping || !looping->loop)
            co_return;
        if (!HasEligibleNextVideoForLoopNode(looping, document.get())) {
            co_await NextFrame();
            continue;
        }
        LogManager::Log(
            "[VideoPlaybackHandler] MonitorLoopingVideoRealtimeRouting 检测到条件命中，触发统一完播链路 nodeId=" +
                nodeId,
            LogTag::StoryPlayer);
        // A refusal is not final: one more try follows on the next frame, and after that the watch
        // goes on and asks again at a later interval.
        if (TryTriggerCompleteByMonitor(nodeId)) {
            loopingRealtimeRouteRoutine = {};
            co_return;
        }
        co_await NextFrame();
        if (TryTriggerCompleteByMonitor(nodeId)) {
            loopingRealtimeRouteRoutine = {};
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace Reelplot
