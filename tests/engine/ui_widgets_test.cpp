/*
 * Drives the UI through an EngineRun: the tests build panels on a canvas, inject taps, keys and
 * screen sizes, advance time by frames or seconds, then check what is visible, hit or called. The
 * fixture makes a new run, pointer and canvas for each test. Injected input, tweens and scheduled
 * actions take effect while frames run, so a test injects first, runs frames next and checks last.
 * Dropdowns and buttons have already reacted when a tap returns, whereas the debug panel needs one
 * more frame.
 */
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/debug_gui.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_query.h"
#include "ui_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot {
namespace {

using namespace Testing;

class UiWidgets : public ::testing::Test {
protected:
    // Declared first because the pointer is built from it and the canvas is made with the run
    // already in place; members are destroyed in reverse order, so the run also goes last.
    EngineRun run;
    Pointer pointer{run};
    GameObject& canvas = MakeCanvas();

    // Looks the object up by its text and taps the middle of its visible area, so a test follows
    // the layout instead of fixed coordinates. ASSERT_NE returns from this helper and not from the
    // test: a missing text is recorded as a failure and the calling test goes on.
    void TapText(const std::string& text) {
        GameObject* target = UiQuery::FindVisibleText(text);
        ASSERT_NE(target, nullptr) << text;
        pointer.Tap(UiQuery::VisibleArea(*target).Center());
    }
};

TEST_F(UiWidgets, ADropdownOpensAboveEverythingAndClosesOnAnOutsideTap) {
    GameObject& object = MakePanel("Quality", canvas, {0, 250}, {300, 60});
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.SetCaptionText(&MakeBox("Caption", object, {0, 0}, {300, 60}).AddComponent<Text>());
    dropdown.AddOptions(std::vector<std::string>{"流畅", "高清", "超清"});
    std::vector<int> chosen;
    // The callback holds a reference to the local vector, which later shows both how often a
    // choice was reported and which index it carried.
    dropdown.onValueChanged.Add(nullptr, [&chosen](int value) { chosen.push_back(value); });
    // A panel on a canvas sorted higher covers where the list opens.
    GameObject& top = MakeCanvas("Top");
    top.GetComponent<Canvas>()->SetSortOrder(100);
    // Centred with a side of 400, the cover ends at y 200. The dropdown spans y 220 to 280, so the
    // dropdown itself stays free for the tap.
    MakePanel("Cover", top, {0, 0}, {400, 400});
    EXPECT_EQ(UiQuery::VisibleTexts(), (std::vector<std::string>{"流畅"}));

    // The dropdown spans x -150 to 150, so this point lies 10 units inside its left edge.
    pointer.Tap(FromCenter({-140, 250}));
    ASSERT_TRUE(dropdown.IsExpanded());
    run.Frames(1);
    // Being drawn is not enough: the option must also be the topmost target at its own centre, in
    // spite of the canvas with order 100. The object's name joins the zero-based index and the
    // option's text.
    EXPECT_EQ(UiQuery::HitTest(UiQuery::VisibleArea(*UiQuery::FindVisibleText("超清")).Center())->Name(),
              "Item 2: 超清");
    TapText("超清");
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_NE(UiQuery::FindVisibleText("超清"), nullptr);  // Now the caption.

    // Open again, then tap outside: closed, nothing chosen, and the tap does not reach what is below.
    Button& behind = MakePanel("Behind", canvas, {-500, -300}, {100, 100}).AddComponent<Button>();
    int behindClicks = 0;
    behind.onClick.Add(nullptr, [&behindClicks] { ++behindClicks; });
    pointer.Tap(FromCenter({-140, 250}));
    ASSERT_TRUE(dropdown.IsExpanded());
    // This is the centre of the panel named Behind, so a tap that went through the open list would
    // raise behindClicks to 1.
    pointer.Tap(FromCenter({-500, -300}));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(chosen, (std::vector<int>{2}));

    // The value was 2, which a list of one entry does not have; it falls back to 0 and the caption
    // takes the new text.
    dropdown.SetOptions({{"只有一个", {}}});
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_NE(UiQuery::FindVisibleText("只有一个"), nullptr);
}

TEST_F(UiWidgets, AnAnimatorPlaysTheActionOfATrigger) {
    GameObject& panel = MakePanel("Panel", canvas, {0, 0}, {100, 100});
    Animator& animator = panel.AddComponent<Animator>();
    RectTransform* place = &panel.Transform();
    // An action is a function called when its trigger is set. It returns the tween to play, here
    // one that reads and writes the panel's scale and takes half a second.
    animator.SetAction("Highlight", [place](Animator& owner) {
        return TweenTo<Vector2>(
            &owner, [place] { return place->LocalScale(); }, [place](Vector2 scale) { place->SetLocalScale(scale); },
            Vector2{1.2f, 1.2f}, 0.5f);
    });
    int closed = 0;
    // Returning an empty tween makes a trigger that has a side effect and nothing to play, so
    // IsPlaying stays false after it.
    animator.SetAction("Close", [&closed](Animator&) {
        ++closed;
        return Tween{};
    });
    animator.SetTrigger("Highlight");
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentState(), "Highlight");
    // Runs 0.1 seconds past the tween's length of 0.5, so the scale must have landed on its
    // target.
    run.Seconds(0.6f);
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_FLOAT_EQ(place->LocalScale().x, 1.2f);

    // A trigger without an action is ignored: it starts nothing and does not get in the way of the
    // next one.
    animator.SetTrigger("Nothing");
    animator.SetTrigger("Close");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(animator.IsPlaying());
    // On an inactive object even a known trigger does not run its action, so the count stays at 1.
    panel.SetActive(false);
    animator.SetTrigger("Close");
    EXPECT_EQ(closed, 1);
}

TEST_F(UiWidgets, ADocumentFindsItsElementsByName) {
    GameObject& screen = MakeBox("Menu", canvas, {0, 0}, {800, 600});
    UiDocument& document = screen.AddComponent<UiDocument>();
    // The content is a name and a function that builds the element tree under the document's root;
    // the object names given here are the names Query looks for.
    document.SetContent({"Menu", [](GameObject& root) {
                             GameObject& start = GameObject::Create("start", &root);
                             start.AddComponent<Image>();
                             start.AddComponent<Button>();
                             GameObject& options = GameObject::Create("options", &root);
                             options.SetActive(false);
                             options.AddComponent<Button>();
                         }});
    ASSERT_NE(document.Query<Button>("start"), nullptr);
    EXPECT_NE(document.Query<Button>("options"), nullptr);  // Hidden elements are found too.
    EXPECT_EQ(document.Query<Button>("missing"), nullptr);
    // Counts the button on the hidden element as well, so there are two.
    EXPECT_EQ(document.QueryAll<Button>().size(), 2u);
    int clicks = 0;
    document.Query<Button>("start")->onClick.Add(nullptr, [&clicks] { ++clicks; });
    pointer.Tap(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 1);
    // Hiding the document also takes its elements out of hit testing: the point that was just
    // clicked now hits nothing.
    document.SetVisible(false);
    EXPECT_EQ(UiQuery::HitTest(FromCenter({0, 0})), nullptr);
}

TEST_F(UiWidgets, DocumentElementsTakeTheirClassStyleFadeAndRunScheduledActions) {
    GameObject& screen = MakeBox("Menu", canvas, {0, 0}, {800, 600});
    UiDocument& document = screen.AddComponent<UiDocument>();
    // A style pairs a set-up function, run on an element that gets the class, with a transition
    // time in seconds for its opacity.
    document.AddStyle("overlay", {[](GameObject& element) { element.AddComponent<Text>().SetText("styled"); }, 0.5f});
    document.SetContent({"Menu", [](GameObject& root) { GameObject::Create("fade", &root); }});
    UiElement& fade = UiElement::Of(*document.Query("fade"));
    // Asking twice for the element of one object must give the same instance, since opacity, class
    // list and pending actions are reached through it.
    EXPECT_EQ(&UiElement::Of(fade.Object()), &fade);

    fade.SetOpacity(0);
    EXPECT_FLOAT_EQ(fade.Opacity(), 0);  // No class with a transition yet: at once.
    fade.AddToClassList("overlay");
    // Adding a class the element already has changes nothing; the list keeps one entry.
    fade.AddToClassList("overlay");
    EXPECT_EQ(fade.ClassList().size(), 1u);
    ASSERT_NE(fade.GetComponent<Text>(), nullptr);
    fade.SetOpacity(1);
    // Half of the 0.5 second transition: the glide from 0 to 1 should stand near 0.5, give or take
    // 0.05 for the frame steps.
    run.Seconds(0.25f);
    EXPECT_NEAR(fade.Opacity(), 0.5f, 0.05f);
    // Makes 0.55 seconds in total, just past the end of the transition.
    run.Seconds(0.3f);
    EXPECT_FLOAT_EQ(fade.Opacity(), 1);

    std::vector<std::string> ran;
    // Delays are in milliseconds. A delay of 0 still waits for the next frame and does not run
    // inside the call, hence the check that nothing ran yet.
    fade.Schedule([&ran] { ran.push_back("now"); }, 0);
    fade.Schedule([&ran] { ran.push_back("later"); }, 500);
    EXPECT_TRUE(ran.empty());
    run.Frames(1);
    EXPECT_EQ(ran, std::vector<std::string>{"now"});
    // About 0.4 seconds in, the 500 millisecond action must still wait; the 0.2 seconds that
    // follow carry it past its time.
    run.Seconds(0.4f);
    EXPECT_EQ(ran.size(), 1u);
    run.Seconds(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "later"}));

    // Due after 100 milliseconds, well within the 0.3 seconds run below, so only the hiding in
    // between can keep it from running.
    fade.Schedule([&ran] { ran.push_back("hidden"); }, 100);
    fade.SetDisplay(false);
    EXPECT_FALSE(fade.Display());
    fade.SetDisplay(true);
    fade.SetOpacity(0);
    EXPECT_FLOAT_EQ(fade.Opacity(), 0);  // Shown in this frame: no glide from where it was.
    run.Seconds(0.3f);
    EXPECT_EQ(ran.size(), 2u);  // Hiding the element dropped its pending action.
}

TEST_F(UiWidgets, TheDebugPanelIsRebuiltEachFrameFromRetainedWidgets) {
    int skips = 0;
    bool showExtra = true;
    GameObject& owner = GameObject::Create("Owner");
    // The callback is called again in later frames and captures locals by reference, so changing
    // showExtra between frames changes what the panel shows.
    DebugGui::Add(&owner, [&](DebugGuiFrame& gui) {
        gui.BeginArea({20, 20, 300, 400});
        gui.Label("节点 B");
        gui.Space(10);
        if (gui.Button("跳过"))
            ++skips;
        if (showExtra)
            gui.Box("额外");
        gui.EndArea();
    });
    run.Frames(2);
    EXPECT_EQ(UiQuery::VisibleTexts(), (std::vector<std::string>{"节点 B", "跳过", "额外"}));
    // The version changes when a rect transform does, so an equal number after three frames shows
    // that the widgets were reused without touching the layout.
    const std::uint64_t still = RectTransform::Version();
    run.Frames(3);
    EXPECT_EQ(RectTransform::Version(), still);  // The same panel each frame changes nothing.

    TapText("跳过");
    // Button reports the click when the callback next runs, so the count rises in the frame after
    // the tap.
    run.Frames(1);
    EXPECT_EQ(skips, 1);
    showExtra = false;
    run.Frames(1);
    EXPECT_EQ(UiQuery::VisibleTexts(), (std::vector<std::string>{"节点 B", "跳过"}));
    // The callback is tied to its owner: once that is destroyed, the panel disappears as well.
    Destroy(&owner);
    run.Frames(2);
    EXPECT_TRUE(UiQuery::VisibleTexts().empty());
}

TEST_F(UiWidgets, TheDebugPanelIsPlacedInReferenceUnitsScaledWithTheScreen) {
    GameObject& owner = GameObject::Create("Owner");
    DebugGui::Add(&owner, [](DebugGuiFrame& gui) {
        gui.BeginArea({30, 60, 600, 300});
        gui.Label("统计");
        gui.EndArea();
    });
    run.Frames(2);
    // 1280 x 720 is two thirds of the 1920 x 1080 reference.
    const Rect area = UiQuery::VisibleArea(*UiQuery::FindVisibleText("统计"));
    // At a scale of 2/3, the left edge of 30 becomes 20, the width of 600 becomes 400 and the top
    // offset of 60 becomes 40. Screen y grows upwards, so the top edge is found at 720 - 40.
    EXPECT_NEAR(area.x, 20, 0.5f);
    EXPECT_NEAR(area.width, 400, 0.5f);
    EXPECT_NEAR(area.y + area.height, 720 - 40, 0.5f);
}

/// Counts, in its update and in a routine, the frames in which the pointer went down.
class PressWatcher : public Component {
public:
    void Start() override { StartRoutine(Watch(this)); }
    void Update() override { updates += Input::GetPointerDown() ? 1 : 0; }
    static Routine Watch(PressWatcher* self) {
        for (;;) {
            // Tests the input before waiting, so the routine looks once in each frame, just as
            // Update does.
            self->routines += Input::GetPointerDown() ? 1 : 0;
            co_await NextFrame();
        }
    }
    int updates = 0, routines = 0;
};

class FocusWatcher : public Component {
public:
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
    std::vector<bool> seen;
};

TEST_F(UiWidgets, InputIsLatchedForTheWholeFrameAndFocusAndQuitReachTheGame) {
    PressWatcher& watcher = GameObject::Create("Watcher").AddComponent<PressWatcher>();
    run.Frames(1);
    // Press and release both arrive before one frame. That frame must report down and up together
    // and the pointer as not held, or a quick tap would be lost.
    InputInjection::PointerDown(FromCenter({0, 0}));
    InputInjection::PointerUp(FromCenter({0, 0}));
    run.Frames(1);
    EXPECT_EQ(watcher.updates, 1);
    EXPECT_EQ(watcher.routines, 1);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    run.Frames(1);
    EXPECT_FALSE(Input::GetPointerDown());

    InputInjection::KeyDown(KeyFromName("F9"));
    run.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::F9));
    // GetKeyDown holds for the frame of the press alone, while GetKey stays true until the release
    // is injected.
    run.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::F9));
    EXPECT_TRUE(Input::GetKey(Key::F9));
    InputInjection::KeyUp(Key::F9);
    run.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::F9));
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    EXPECT_EQ(KeyFromName("7"), Key::Digit7);
    EXPECT_EQ(KeyFromName("t"), Key::T);
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::Unknown);

    FocusWatcher& focus = GameObject::Create("Focus").AddComponent<FocusWatcher>();
    // The key is still down when focus is lost and no KeyUp is injected, so losing the focus
    // itself has to release it.
    InputInjection::KeyDown(Key::LeftShift);
    InputInjection::Focus(false);
    run.Frames(1);
    EXPECT_FALSE(Application::HasFocus());
    EXPECT_FALSE(Input::GetKey(Key::LeftShift));  // Its release went to another window.
    InputInjection::Focus(true);
    run.Frames(1);
    EXPECT_EQ(focus.seen, (std::vector<bool>{false, true}));

    int quits = 0;
    Input::SetQuitHandler([&quits] { ++quits; });
    InputInjection::Quit();
    run.Frames(1);
    EXPECT_EQ(quits, 1);
}

TEST_F(UiWidgets, TheScalerKeepsTheReferenceLayoutOnAnyScreen) {
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    struct ScreenCase {
        int width, height;
        float match, scale;
    };
    // The reference is 1920 x 1080; match 0 follows the width, 1 the height, and values between
    // blend the two ratios geometrically. For 1440 x 1080 at 0.5 the ratios are 0.75 and 1, giving
    // the square root of 0.75, about 0.866. For 1080 x 1920 at 1 it is 1920 / 1080, about 1.778.
    const ScreenCase cases[]{{1920, 1080, 0, 1}, {1280, 720, 0, 2.0f / 3},       {2400, 1080, 0, 1.25f},
                             {2400, 1080, 1, 1}, {1440, 1080, 0.5f, 0.8660254f}, {1080, 1920, 1, 1.7777778f}};
    for (const ScreenCase& test : cases) {
        SetScreenSize(test.width, test.height);
        scaler.SetMatchWidthOrHeight(test.match);
        run.Frames(1);
        const Canvas& root = *canvas.GetComponent<Canvas>();
        EXPECT_NEAR(root.ScaleFactor(), test.scale, 1e-4f) << test.width << "x" << test.height;
        // The canvas covers the screen exactly, in its own units.
        const auto corners = canvas.Transform().ScreenCorners();
        EXPECT_NEAR(corners[0].x, 0, 0.01f);
        EXPECT_NEAR(corners[0].y, 0, 0.01f);
        // Corner 2 is diagonally opposite corner 0, so these two corners are enough to pin down
        // the whole rectangle.
        EXPECT_NEAR(corners[2].x, static_cast<float>(test.width), 0.05f);
        EXPECT_NEAR(corners[2].y, static_cast<float>(test.height), 0.05f);
    }
}

}  // namespace
}  // namespace Reelplot
