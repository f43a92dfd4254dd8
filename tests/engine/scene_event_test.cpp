/*
 * Checks the bookkeeping of an event: how often a listener is called, what takes it off the list,
 * and how a running raise copes with changes to that list. Each test gets its own event and two
 * live components, and the objects of those components are the owners that listeners are tied to.
 * Members are built in order of declaration, so the engine run exists before the objects are
 * created.
 */
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/scene.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

using Testing::EngineRun;

struct Listener : Component {
    int heard = 0;
    void Hear(int value) { heard += value; }
};

class Events : public ::testing::Test {
protected:
    EngineRun run;
    Event<int> changed;
    Listener& first = GameObject::Create("First").AddComponent<Listener>();
    Listener& second = GameObject::Create("Second").AddComponent<Listener>();
};

TEST_F(Events, AListenerAddedTwiceHearsTwiceAndIsRemovedByItsIdentity) {
    changed.Add(&first, &Listener::Hear);
    changed.Add(&first, &Listener::Hear);
    changed.Add(&second, &Listener::Hear);
    EXPECT_EQ(changed.Count(), 3);
    changed.Raise(1);
    // Two entries add 1 each, giving 2. Remove takes off a single entry, so the second raise adds
    // just 1 more and the sum is 3.
    EXPECT_EQ(first.heard, 2);
    EXPECT_TRUE(changed.Remove(&first, &Listener::Hear));
    changed.Raise(1);
    EXPECT_EQ(first.heard, 3);
    EXPECT_EQ(second.heard, 2);
}

TEST_F(Events, AListenerGoesWithItsOwnerEvenDuringARaise) {
    const Handle<Listener> victim = second;
    // The handle reads null once its object is gone, so the second raise passes over this branch.
    changed.Add(&first, [victim](int) {
        if (victim)
            DestroyImmediate(&victim->Object());
    });
    changed.Add(&second, &Listener::Hear);
    changed.Raise(5);
    // The second listener's entry has already gone here, before a frame has ended, which leaves
    // just the lambda above.
    EXPECT_EQ(changed.Count(), 1);
    run.Frames(1);
    changed.Raise(5);  // Would reach freed memory if the listener stayed.
}

TEST_F(Events, ARaiseCallsTheListenersPresentWhenItBegan) {
    int late = 0;
    // A null owner ties the inner listener to no object. The first raise adds one without calling
    // it; the second calls that one and adds another, so late ends at 1.
    changed.Add(&first, [this, &late](int) { changed.Add(nullptr, [&late](int) { ++late; }); });
    changed.Raise(1);
    EXPECT_EQ(late, 0);
    changed.Raise(1);
    EXPECT_EQ(late, 1);
}

TEST_F(Events, RemovingAllKeepsTheScenesOwnListeners) {
    // An entry made with AddBound survives RemoveAll, while one made with Add does not.
    changed.AddBound(&first, [this](int value) { first.Hear(value); });
    changed.Add(&second, &Listener::Hear);
    changed.RemoveAll();
    changed.Raise(1);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(second.heard, 0);
}

TEST_F(Events, RemovingFromAnEventThatNeverHadAListenerDoesNothing) {
    Event<int> untouched;
    untouched.RemoveAllOf(&first);
    untouched.RemoveAll();
    EXPECT_FALSE(untouched.Remove(&first, &Listener::Hear));
    EXPECT_EQ(untouched.Count(), 0);
}

TEST_F(Events, ACallbackThatOutlivesItsObjectDoesNothing) {
    int calls = 0;
    auto callback = WhileAlive(&first, [&calls](int) { ++calls; });
    callback(1);
    DestroyImmediate(&first.Object());
    callback(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(Events, AListenerMayRemoveItselfAndRaiseAgainInsideARaise) {
    std::vector<std::string> heard;
    // Declared ahead of the lambda and captured by reference, because the id is known only after
    // Add returns. A copy would hold 0.
    ListenerId once = 0;
    once = changed.Add(&first, [this, &heard, &once](int value) {
        heard.push_back("once " + std::to_string(value));
        // The body goes on using its captures after this call, so the event must keep the callable
        // alive until it returns.
        changed.Remove(once);
        if (value == 1)
            changed.Raise(2);  // Re-entrant: a fresh snapshot, without this listener.
    });
    changed.Add(&second, [&heard](int value) { heard.push_back("always " + std::to_string(value)); });
    changed.Raise(1);
    // The inner raise finishes first: "once 1" starts it, it reaches just the other listener with
    // 2, and then the outer raise carries on with 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"once 1", "always 2", "always 1"}));
    changed.Raise(3);
    EXPECT_EQ(heard.back(), "always 3");
    EXPECT_EQ(changed.Count(), 1);
}

}  // namespace
}  // namespace Reelplot
