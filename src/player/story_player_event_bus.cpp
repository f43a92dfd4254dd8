/*
 * Holds the story's events in one shared struct and hands out references to its fields. A part
 * that subscribes and a part that raises meet because both go through the same accessor to the
 * same field, so neither needs a handle to the other. The inline Publish helpers in the header
 * raise through these accessors too.
 */
#include "player/story_player_event_bus.h"

#include "engine/base/run_state.h"

namespace Reelplot {

namespace {

// One field backs one accessor below. A new event needs a field here, an accessor that returns it,
// and a declaration in the header.
struct Events {
    Event<NodeRef<VideoNode>> videoNodePlayed;
    // Carries the id alone, so a listener that needs the node itself must look it up in a story
    // document.
    Event<std::string> nodeComplete;
    Event<NodeRef<VideoNode>> processNextNodeRequested;
    Event<std::string> dialogStarted;
    Event<std::string> dialogTypingComplete;
    Event<std::string> dialogClick;
    Event<std::string> dialogComplete;
    Event<std::string> dialogAllSegmentsComplete;
    Event<NodeRef<ChoiceNode>> choiceNodeShown;
    Event<std::string> variableEffectApplied;
    Event<std::string> deadpointTriggered;
    Event<NodeRef<VideoNode>, NodeRef<BaseNode>> checkpointNodeRequested;
    Event<std::string> checkpointSaved;
    Event<std::string> checkpointLoaded;
    // Image nodes travel as VideoNode references, the same type as videoNodePlayed, so the
    // compiler won't notice if the two events are mixed up.
    Event<NodeRef<VideoNode>> imageNodePlayed;
    Event<NodeRef<VideoNode>> imageNodeComplete;
};

// Returns a reference, so that subscriptions and raises act on the shared events and not on a
// copy.
Events& Bus() {
    return RunState<Events>();
}

}  // namespace

Event<NodeRef<VideoNode>>& StoryPlayerEventBus::OnVideoNodePlayed() {
    return Bus().videoNodePlayed;
}
Event<std::string>& StoryPlayerEventBus::OnNodeComplete() {
    return Bus().nodeComplete;
}
Event<NodeRef<VideoNode>>& StoryPlayerEventBus::OnProcessNextNodeRequested() {
    return Bus().processNextNodeRequested;
}
Event<std::string>& StoryPlayerEventBus::OnDialogStarted() {
    return Bus().dialogStarted;
}
Event<std::string>& StoryPlayerEventBus::OnDialogTypingComplete() {
    return Bus().dialogTypingComplete;
}
Event<std::string>& StoryPlayerEventBus::OnDialogClick() {
    return Bus().dialogClick;
}
Event<std::string>& StoryPlayerEventBus::OnDialogComplete() {
    return Bus().dialogComplete;
}
Event<std::string>& StoryPlayerEventBus::OnDialogAllSegmentsComplete() {
    return Bus().dialogAllSegmentsComplete;
}
Event<NodeRef<ChoiceNode>>& StoryPlayerEventBus::OnChoiceNodeShown() {
    return Bus().choiceNodeShown;
}
Event<std::string>& StoryPlayerEventBus::OnVariableEffectApplied() {
    return Bus().variableEffectApplied;
}
Event<std::string>& StoryPlayerEventBus::OnDeadpointTriggered() {
    return Bus().deadpointTriggered;
}
Event<NodeRef<VideoNode>, NodeRef<BaseNode>>& StoryPlayerEventBus::OnCheckpointNodeRequested() {
    return Bus().checkpointNodeRequested;
}
Event<std::string>& StoryPlayerEventBus::OnCheckpointSaved() {
    return Bus().checkpointSaved;
}
Event<std::string>& StoryPlayerEventBus::OnCheckpointLoaded() {
    return Bus().checkpointLoaded;
}
Event<NodeRef<VideoNode>>& StoryPlayerEventBus::OnImageNodePlayed() {
    return Bus().imageNodePlayed;
}
Event<NodeRef<VideoNode>>& StoryPlayerEventBus::OnImageNodeComplete() {
    return Bus().imageNodeComplete;
}

}  // namespace Reelplot
