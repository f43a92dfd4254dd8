/*
 * Checks routines, which are coroutines owned by a component, and the order of the steps in a
 * frame. A routine runs inside StartRoutine up to its first wait and is then resumed from the
 * frame loop until it ends, throws or loses its owner. The routines of one component write to a
 * shared list of steps, which the tests compare after a given number of frames. The last test puts
 * a witness through one whole frame to fix the order of hooks, routines, tweens and registered
 * steps.
 */
#include "engine/scene/component.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/scene/tween.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot {
namespace {

using Testing::EngineRun;

class Runner : public Component {
public:
    std::vector<std::string> steps;

    // There is a wait after each step, the last one included, so "done" comes a frame later.
    // Count(2) writes "step 0" in the starting call, "step 1" in the first frame and "done" in the
    // second.
    Routine Count(int times) {
        for (int step = 0; step < times; ++step) {
            steps.push_back("step " + std::to_string(step));
            co_await NextFrame();
        }
        steps.push_back("done");
    }

    Routine Inner() {
        steps.push_back("inner");
        co_return;
    }

    Routine Outer() {
        // Read before the nested routine, so that a frame spent on awaiting it would show as a
        // different number.
        const std::int64_t frame = Time().frameCount;
        co_await Inner();
        steps.push_back(Time().frameCount == frame ? "same frame" : "later frame");
        co_await WaitSeconds(0.5f);
        steps.push_back("after half a second");
    }

    Routine StopsItself() {
        steps.push_back("before");
        // Stopping cannot unwind a coroutine that is running. It goes on to its next suspension
        // and is simply not resumed from there.
        StopAllRoutines();
        steps.push_back("runs on to its next wait");
        co_await NextFrame();
        steps.push_back("never");
    }

    Routine HidesItsObject() {
        Object().SetActive(false);
        steps.push_back("still running");
        co_await NextFrame();
        steps.push_back("never");
    }

    Routine DestroysItsObject() {
        DestroyImmediate(&Object());
        // This writes to a member of the destroyed component, which relies on its memory staying
        // until the end of the frame.
        steps.push_back("runs on after its object went");
        co_await NextFrame();
        steps.push_back("never");
    }

    Routine WaitsOnAGoneHandle(Handle<Component> gone) {
        // With the object gone, the handle is null and the arrow throws when the predicate is
        // tested. That happens while the condition is being checked, not in a step of the routine.
        RoutineWait wait = WaitUntil([gone] { return gone->IsEnabled(); });
        co_await wait;
        steps.push_back("never");
    }

    Routine CountsFrames(int frames) {
        // Taken before the wait, so the difference counts the frames that the wait itself took.
        const std::int64_t start = Time().frameCount;
        co_await WaitFrames(frames);
        steps.push_back("after " + std::to_string(Time().frameCount - start) + " frames");
    }

    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }

    Routine CatchesNested() {
        try {
            // The exception is thrown a frame later, inside the nested routine, and comes out of
            // this co_await as it would from a plain call.
            co_await Throws();
        } catch (const std::runtime_error& error) {
            steps.push_back(error.what());
        }
    }
};

class Routines : public ::testing::Test {
protected:
    EngineRun run;
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
};

TEST_F(Routines, RunToTheFirstWaitInsideTheStartingCall) {
    runner.StartRoutine(runner.Count(2));
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"step 0"}));
    run.Frames(2);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"step 0", "step 1", "done"}));
}

TEST_F(Routines, ANestedRoutineCostsNoFrameAndSecondsAreGameTime) {
    const RoutineHandle handle = runner.StartRoutine(runner.Outer());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"inner", "same frame"}));
    // The pair of checks brackets the wait: after 29 frames half a second has not passed, and
    // after 31 it has.
    run.Frames(29);
    EXPECT_TRUE(handle.IsRunning());
    run.Frames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(runner.steps.back(), "after half a second");
}

TEST_F(Routines, ARoutineThatStopsItselfRunsToItsNextWaitAndEnds) {
    const RoutineHandle handle = runner.StartRoutine(runner.StopsItself());
    EXPECT_FALSE(handle.IsRunning());
    run.Frames(3);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"before", "runs on to its next wait"}));
    // The handle alone would not show a leftover, so the scheduler's own count is checked as well.
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}

TEST_F(Routines, DeactivatingTheObjectEndsItsRoutinesForGood) {
    runner.StartRoutine(runner.HidesItsObject());
    run.Frames(1);
    // Activation does not bring the routine back: its wait was dropped when the object was hidden,
    // so "never" stays unwritten.
    runner.Object().SetActive(true);
    run.Frames(2);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"still running"}));
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothing) {
    runner.Object().SetActive(false);
    // Calling Count only creates the routine. Its body has not begun when StartRoutine turns it
    // down, which is why the steps stay empty.
    EXPECT_FALSE(runner.StartRoutine(runner.Count(1)).IsRunning());
    EXPECT_TRUE(runner.steps.empty());
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutines) {
    runner.StartRoutine(runner.Count(100));
    Destroy(&runner.Object());
    run.Frames(3);
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}

TEST_F(Routines, AnExceptionReachesTheAwaitingRoutineOrEndsTheRoutineAlone) {
    // The first two routines wait before they write anything, so "step 0" from the third is the
    // first entry. Of the two that throw, one is caught by its awaiting routine and the other ends
    // alone.
    runner.StartRoutine(runner.CatchesNested());
    const RoutineHandle throwing = runner.StartRoutine(runner.Throws());
    const RoutineHandle counting = runner.StartRoutine(runner.Count(5));
    run.Frames(2);
    EXPECT_FALSE(throwing.IsRunning());
    EXPECT_TRUE(counting.IsRunning());
    EXPECT_EQ(runner.steps.front(), "step 0");
    EXPECT_NE(std::find(runner.steps.begin(), runner.steps.end(), "bad step"), runner.steps.end());
}

TEST_F(Routines, ConditionsAreTestedOnceAFrameAndHandlesCanBeAwaited) {
    bool open = false;
    struct Waiter : Component {
        // The flag is passed as a pointer so that the predicate reads its current value in each
        // frame; a copied bool would stay false.
        Routine WaitFor(bool* flag, RoutineHandle other, std::vector<std::string>* steps) {
            co_await WaitUntil([flag] { return *flag; });
            steps->push_back("opened");
            co_await other;
            steps->push_back("other ended");
        }
    };
    Waiter& waiter = runner.Object().AddComponent<Waiter>();
    // Count(3) ends in the third frame. The flag is set after the first, so the waiter opens in
    // the second and then still has a running routine to wait for.
    const RoutineHandle counting = runner.StartRoutine(runner.Count(3));
    waiter.StartRoutine(waiter.WaitFor(&open, counting, &runner.steps));
    run.Frames(1);
    open = true;
    run.Frames(1);
    EXPECT_NE(std::find(runner.steps.begin(), runner.steps.end(), "opened"), runner.steps.end());
    run.Frames(4);
    EXPECT_EQ(runner.steps.back(), "other ended");
}

TEST_F(Routines, ARoutineThatDestroysItsObjectRunsToItsNextWaitAndEnds) {
    // The steps are read before another frame runs, since the end of that frame frees the
    // component.
    Runner* alive = &runner;
    const RoutineHandle handle = runner.StartRoutine(runner.DestroysItsObject());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(alive->steps, (std::vector<std::string>{"runs on after its object went"}));
    run.Frames(2);
    EXPECT_EQ(RoutineScheduler::Count(), 0);
}

TEST_F(Routines, StartingOnADestroyedComponentDoesNothing) {
    DestroyImmediate(&runner);  // Its memory stays until the end of the frame.
    EXPECT_FALSE(runner.StartRoutine(runner.Count(3)).IsRunning());
    EXPECT_TRUE(runner.steps.empty());
}

TEST_F(Routines, APredicateThatThrowsIsLoggedAndEndsOnlyItsRoutine) {
    GameObject& other = GameObject::Create("Other");
    const Handle<Component> gone = other.AddComponent<Runner>();
    DestroyImmediate(&other);
    const RoutineHandle waiting = runner.StartRoutine(runner.WaitsOnAGoneHandle(gone));
    // After two frames this one has written "step 2" and is waiting, so it is still running; the
    // third frame writes "done".
    const RoutineHandle counting = runner.StartRoutine(runner.Count(3));
    EXPECT_NO_THROW(run.Frames(2));
    EXPECT_FALSE(waiting.IsRunning());
    EXPECT_TRUE(counting.IsRunning());
    run.Frames(2);
    EXPECT_EQ(runner.steps.back(), "done");
}

TEST_F(Routines, WaitingFramesCountsWholeFrames) {
    // Zero behaves like one, because a wait gives up the current frame at the least. Four frames
    // are enough for the longest case, three.
    for (const int frames : {0, 1, 3}) {
        runner.steps.clear();
        runner.StartRoutine(runner.CountsFrames(frames));
        run.Frames(4);
        EXPECT_EQ(runner.steps, (std::vector<std::string>{"after " + std::to_string(std::max(frames, 1)) + " frames"}))
            << frames;
    }
}

TEST_F(Routines, GameSecondsStandStillAtScaleZeroWhileRealSecondsRunOn) {
    struct Timed : Component {
        std::vector<std::string>* steps = nullptr;
        // Taken by value because a coroutine keeps its parameters in its own frame; references to
        // the caller's temporaries would dangle after the first wait.
        Routine After(RoutineWait wait, std::string label) {
            co_await wait;
            steps->push_back(std::move(label));
        }
    };
    Timed& timed = runner.Object().AddComponent<Timed>();
    timed.steps = &runner.steps;
    timed.StartRoutine(timed.After(WaitSeconds(0.5f), "game"));
    timed.StartRoutine(timed.After(WaitRealSeconds(0.5f), "real"));
    // Both waits have started but no frame has run yet. At scale zero one real second finishes the
    // real wait and adds nothing to the game wait, which then needs its full half second.
    Time().timeScale = 0;
    run.Seconds(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real"}));
    Time().timeScale = 1;
    run.Seconds(0.6f);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"real", "game"}));
}

/// Writes every step of a frame it takes part in into one journal.
struct FrameWitness : Component {
    std::vector<std::string>* journal = nullptr;
    float value = 0;

    // Awake runs inside AddComponent, before the test has set the journal. The routine started
    // here must therefore wait before it writes, or it would go through a null pointer.
    void Awake() override { StartRoutine(EachFrame()); }
    void Start() override {
        // The tween lasts 10 seconds, far longer than the test, so it is still running when the
        // frame reaches the tweens.
        journal->push_back("start");
        TweenTo<float>(
            this, [this] { return value; }, [this](float next) { value = next; }, 1, 10)
            .OnUpdate([this] { journal->push_back("tween"); });
    }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override {
        journal->push_back("late update");
        // Started late in the frame, yet the end of the same frame is still ahead, so the wait
        // finishes without another frame.
        StartRoutine(AtTheEnd());
    }
    void OnDestroy() override { journal->push_back("destruction"); }

    Routine EachFrame() {
        for (;;) {
            co_await NextFrame();
            journal->push_back("routine");
        }
    }
    Routine AtTheEnd() {
        co_await EndOfFrame();
        journal->push_back("end of frame");
        // Even a request made this late is carried out in the same frame, which is why
        // "destruction" is the last entry.
        Destroy(&Object());
    }
};

TEST_F(Routines, AFrameRunsItsStepsInOrder) {
    std::vector<std::string> journal;
    FrameLoop::AddStep(FrameStep::Input, [&journal] { journal.push_back("input"); });
    FrameLoop::AddStep(FrameStep::Notices, [&journal] { journal.push_back("notices"); });
    FrameLoop::AddStep(FrameStep::Layout, [&journal] { journal.push_back("layout"); });
    FrameLoop::AddStep(FrameStep::Draw, [&journal] { journal.push_back("draw"); });
    FrameWitness& witness = GameObject::Create("Witness").AddComponent<FrameWitness>();
    witness.journal = &journal;
    run.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "notices", "start", "update", "routine", "tween",
                                                 "late update", "layout", "draw", "end of frame", "destruction"}));
    journal.clear();
    run.Frames(1);
    // The witness is gone, so the second frame holds just the four registered steps.
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "notices", "layout", "draw"}));
}

}  // namespace
}  // namespace Reelplot
