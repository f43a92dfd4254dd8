#include "player/handlers/random_time_handler.h"

#include "engine/platform/random.h"
#include "engine/scene/time.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Reelplot {

namespace {

float Now() {
    return Engine::Time().time;
}

/// Whether the screen's clip plays, through whichever player the platform gives it.
bool ClipPlaying(const StoryPlayerView* screen) {
    return screen && screen->IsPlaying();
}

/// The drawn moment: bounds below 0 count as 0 and reversed bounds are swapped; nothing when no moment is positive.
std::optional<float> DrawTarget(float first, float second) {
    const float lower = std::min(std::max(first, 0.0f), std::max(second, 0.0f));
    const float upper = std::max(std::max(first, 0.0f), std::max(second, 0.0f));
    if (upper <= 0) {
        LogManager::Warning(LogTag::StoryPlayer, "随机时间事件的最大值无效: {0}，跳过此事件", upper);
        return std::nullopt;
    }
    const float tolerance = std::max(upper * 1e-6f, std::numeric_limits<float>::denorm_min() * 8);
    if (upper - lower < tolerance)
        return lower;
    return Engine::RandomFloat(lower, upper);
}

}  // namespace

void RandomTimeHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                   Handle<StoryPlayer> player) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
}

void RandomTimeHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &RandomTimeHandler::OnVideoNodePlayed);
    if (view) {
        view->OnVideoStarted.Add(this, &RandomTimeHandler::OnVideoStarted);
        subscribedView = view;
    }
}

void RandomTimeHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &RandomTimeHandler::OnVideoNodePlayed);
    if (StoryPlayerView* screen = subscribedView.Get())
        screen->OnVideoStarted.Remove(this, &RandomTimeHandler::OnVideoStarted);
    subscribedView = {};
}

std::string RandomTimeHandler::HandlerNodeId() const {
    const StoryPlayer* player = storyPlayer.Get();
    return player ? player->currentNodeId : currentNodeId;
}

std::shared_ptr<StoryData> RandomTimeHandler::CurrentStory() const {
    // A jump into another chapter replaces the player's document; the one received at wiring is the old chapter's.
    const StoryPlayer* player = storyPlayer.Get();
    return player && player->storyData ? player->storyData : storyData;
}

void RandomTimeHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (!node)
        return;
    if (node->GetActualDisplayType() != VideoNodeDisplayType::Video || !node->hasRandomTimeEvent) {
        StopRandomTimeTimer();
        return;
    }
    const std::optional<float> target = DrawTarget(node->randomTimeMinSeconds, node->randomTimeMaxSeconds);
    if (!target) {
        randomTimerArmed = false;
        return;
    }
    currentRandomTargetSeconds = *target;
    randomTimerArmed = true;
    pausedElapsedTime = 0;
}

void RandomTimeHandler::OnVideoStarted(Engine::VideoPlayer* /*player*/) {
    if (!storyPlayer)
        return;
    const std::shared_ptr<StoryData> story = CurrentStory();
    const std::string nodeId = HandlerNodeId();
    if (!story || nodeId.empty())
        return;
    const VideoNode* node = story->FindNode<VideoNode>(nodeId);
    if (!node || !randomTimerArmed || !node->hasRandomTimeEvent)
        return;
    if (randomTimeRoutine) {
        // A restart of the same clip goes on from what the node has played so far.
        if (watcherCounting)
            pausedElapsedTime = watcherElapsed;
        StopRoutine(randomTimeRoutine);
    }
    randomStartRealTime = Now();
    watcherCounting = false;
    watcherElapsed = pausedElapsedTime;
    randomTimeRoutine = StartRoutine(RandomTimeRoutine(nodeId, currentRandomTargetSeconds));
}

Routine RandomTimeHandler::RandomTimeRoutine(std::string nodeId, float target) {
    RoutineWait clipUp = WaitUntil([this] { return ClipPlaying(view.Get()); });
    co_await clipUp;
    watcherElapsed = pausedElapsedTime;
    watcherCounting = true;
    float lastFrame = Now();
    while (true) {
        if (nodeId != HandlerNodeId() || !view || !view->currentVideoPlayer) {
            randomTimeRoutine = {};
            watcherCounting = false;
            co_return;
        }
        const StoryPlayer* player = storyPlayer.Get();
        if ((player && player->isPaused) || !ClipPlaying(view.Get())) {
            lastFrame = Now();
        } else {
            watcherElapsed += Now() - lastFrame;
            lastFrame = Now();
            if (target <= watcherElapsed) {
                Fire();
                co_return;
            }
        }
        co_await NextFrame();
    }
}

void RandomTimeHandler::Fire() {
    if (StoryPlayerView* screen = view.Get())
        if (DialogPopup* dialog = screen->currentDialogPopup.Get())
            dialog->ForceClose();
    // The watcher ends here; what the successor arms or starts is the next node's.
    randomTimeRoutine = {};
    StopRandomTimeTimer();
    StoryPlayer* player = storyPlayer.Get();
    const NodeRef<VideoNode> node = FindNodeRef<VideoNode>(CurrentStory(), HandlerNodeId());
    if (!node || !player)
        return;
    // A plain end request is dropped while a clip that does not loop still plays; the drawn moment must end it.
    player->ProcessNextNode(node, true, "RandomTimeHandler");
}

void RandomTimeHandler::StopRandomTimeTimer() {
    if (randomTimeRoutine)
        StopRoutine(randomTimeRoutine);
    randomTimeRoutine = {};
    randomTimerArmed = false;
    watcherCounting = false;
    watcherElapsed = 0;
    randomStartRealTime = 0;
    pausedElapsedTime = 0;
    currentRandomTargetSeconds = 0;
}

void RandomTimeHandler::OnPause() {
    if (!randomTimerArmed || !randomTimeRoutine || randomStartRealTime <= 0)
        return;
    // The whole unpaused playing time of the node, not only the stretch since the last resume: a later clip
    // restart begins from it.
    if (watcherCounting)
        pausedElapsedTime = watcherElapsed;
}

void RandomTimeHandler::OnResume() {
    if (randomTimerArmed && randomTimeRoutine)
        randomStartRealTime = Now();
}

}  // namespace Reelplot
