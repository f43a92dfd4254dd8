/*
 * Checks who hears a publication on the story player's event bus when the listeners change during
 * it, what a checkpoint request carries, and that listeners do not outlast a run. Each test keeps
 * an EngineRun alive while it subscribes and publishes.
 */
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "player/story_player_event_bus.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace Reelplot::Testing {
namespace {

struct Listener : Component {
    // A null node is recorded as "null" rather than dereferenced.
    void Heard(NodeRef<VideoNode> node) { heard.push_back(node ? node->nodeId : "null"); }
    std::vector<std::string> heard;
};

TEST(StoryPlayerEventBusTest, ListenersRunOverTheListThePublicationStartedWith) {
    EngineRun run;
    auto node = std::make_shared<VideoNode>();
    node->nodeId = "clip";
    StoryPlayerEventBus::PublishVideoNodePlayed(node);  // Nobody listens: nothing happens.

    GameObject& object = GameObject::Create("Listeners");
    Listener& first = object.AddComponent<Listener>();
    Listener& late = object.AddComponent<Listener>();
    auto& played = StoryPlayerEventBus::OnVideoNodePlayed();
    played.Add(&first, &Listener::Heard);
    // The same listener added twice is kept twice, so one publication reaches it two times.
    played.Add(&first, &Listener::Heard);
    StoryPlayerEventBus::PublishVideoNodePlayed(node);
    EXPECT_EQ(first.heard.size(), 2u);

    // Takes away one of the two registrations, which is why the next publication is heard exactly
    // once.
    played.Remove(&first, &Listener::Heard);
    first.heard.clear();
    // One listener removes the other and adds a third: the removed one still hears this one, the new one does not.
    Listener& second = object.AddComponent<Listener>();
    played.Add(nullptr, [&](NodeRef<VideoNode>) {
        played.Remove(&second, &Listener::Heard);
        played.Add(&late, &Listener::Heard);
    });
    // Added after the lambda, so its turn comes when the lambda has already removed it; it still
    // hears "clip" because the publication keeps to its starting list.
    played.Add(&second, &Listener::Heard);
    StoryPlayerEventBus::PublishVideoNodePlayed(node);
    EXPECT_EQ(first.heard, std::vector<std::string>{"clip"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"clip"});
    EXPECT_TRUE(late.heard.empty());
}

TEST(StoryPlayerEventBusTest, ACheckpointRequestCarriesBothNodesAndTheBusEndsWithTheRun) {
    {
        EngineRun run;
        auto checkpoint = std::make_shared<VideoNode>();
        checkpoint->nodeId = "cp";
        auto choice = std::make_shared<ChoiceNode>();
        choice->nodeId = "pick";
        std::string seen;
        // The lambda refers to a local of this block, so it must not be called after the block
        // ends.
        StoryPlayerEventBus::OnCheckpointNodeRequested().Add(
            nullptr,
            [&](NodeRef<VideoNode> target, NodeRef<BaseNode> source) { seen = target->nodeId + "<" + source->nodeId; });
        StoryPlayerEventBus::PublishCheckpointNodeRequested(checkpoint, choice);
        EXPECT_EQ(seen, "cp<pick");
    }
    // Starts after the first run has been destroyed; a count of 0 shows that the subscription went
    // with that run.
    EngineRun next;
    EXPECT_EQ(StoryPlayerEventBus::OnCheckpointNodeRequested().Count(), 0);
}

}  // namespace
}  // namespace Reelplot::Testing
