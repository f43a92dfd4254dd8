/*
 * Checks when BaseNodeHandler calls its subscribe and unsubscribe hooks as it is initialised,
 * switched off and on, and moved to another view. The listening handler attaches to one event
 * owned by a view and one on the static bus, and the tests count listeners on both, so a missed
 * removal or a double attachment shows up as a wrong number.
 */
#include "engine/scene/game_object.h"
#include "player/handlers/base_node_handler.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// Listens to the screen's choice event and to the bus, as the handlers do.
class ListeningHandler : public BaseNodeHandler {
public:
    void Picked(NodeRef<ChoiceNode>, std::string) {}
    void Played(NodeRef<VideoNode>) {}
    int unsubscribes = 0;

protected:
    // The view may be absent, so it is checked first; the bus does not depend on one.
    void SubscribeEvents() override {
        if (StoryPlayerView* screen = view.Get())
            screen->OnChoiceSelected.Add(this, &ListeningHandler::Picked);
        StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &ListeningHandler::Played);
    }
    void UnsubscribeEvents() override {
        // Counted even without a view, so tests can tell whether the base class called the hook at
        // all.
        ++unsubscribes;
        if (StoryPlayerView* screen = view.Get())
            screen->OnChoiceSelected.Remove(this, &ListeningHandler::Picked);
        StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &ListeningHandler::Played);
    }
};

class BaseNodeHandlerTest : public ::testing::Test {
protected:
    int BusListeners() const { return StoryPlayerEventBus::OnVideoNodePlayed().Count(); }

    // Declared first because members are built in order: the engine must run before the objects
    // below are created, and it is torn down after the other members.
    EngineRun run;
    StoryPlayerView& first = GameObject::Create("First").AddComponent<StoryPlayerView>();
    StoryPlayerView& second = GameObject::Create("Second").AddComponent<StoryPlayerView>();
    GameObject& object = GameObject::Create("Handlers");
    std::shared_ptr<StoryData> data = std::make_shared<StoryData>();
};

TEST_F(BaseNodeHandlerTest, RepeatedInitialisationAndReEnablingLeaveEachListenerAttachedOnce) {
    ListeningHandler& handler = object.AddComponent<ListeningHandler>();
    EXPECT_EQ(BusListeners(), 0);  // Enabled before its first initialisation: nothing attached.
    EXPECT_EQ(handler.unsubscribes, 0);

    handler.Initialize(data, &first);
    handler.Initialize(data, &first);
    EXPECT_EQ(first.OnChoiceSelected.Count(), 1);
    EXPECT_EQ(BusListeners(), 1);

    // The handler has to unsubscribe while it still holds the first view; with the view replaced
    // beforehand, the first screen would keep its listener.
    handler.Initialize(data, &second);
    EXPECT_EQ(first.OnChoiceSelected.Count(), 0);
    EXPECT_EQ(second.OnChoiceSelected.Count(), 1);
    EXPECT_EQ(BusListeners(), 1);

    object.SetActive(false);
    EXPECT_EQ(second.OnChoiceSelected.Count(), 0);
    EXPECT_EQ(BusListeners(), 0);
    object.SetActive(true);
    EXPECT_EQ(second.OnChoiceSelected.Count(), 1);
    EXPECT_EQ(BusListeners(), 1);
}

TEST_F(BaseNodeHandlerTest, AViewAloneCountsAsSetAndADestroyedOneIsNotResubscribed) {
    ListeningHandler& handler = object.AddComponent<ListeningHandler>();
    handler.Initialize(nullptr, &first);
    EXPECT_EQ(handler.unsubscribes, 0);  // Nothing was held yet.
    // The document is null both times, so holding a view is enough to make the handler unsubscribe
    // before it attaches again.
    handler.Initialize(nullptr, &first);
    EXPECT_EQ(handler.unsubscribes, 1);
    EXPECT_EQ(first.OnChoiceSelected.Count(), 1);

    handler.Initialize(data, &second);
    Destroy(&second.Object());
    // Lets the destruction take effect before the object is switched off and on.
    run.Frames(1);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(BusListeners(), 0);  // No present view: enabling does not subscribe.

    // Read only now, so that calls made by the switching above do not enter the comparison.
    const int before = handler.unsubscribes;
    handler.Initialize(data, &first);  // It still holds the document, so it unsubscribes first.
    EXPECT_EQ(handler.unsubscribes, before + 1);
    EXPECT_EQ(BusListeners(), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
