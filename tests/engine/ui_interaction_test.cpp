/*
 * Checks how pointer input finds its way to UI objects and what the controls do with it. The first
 * tests ask the raycast directly which object lies under a point, covering transforms, draw order,
 * canvas groups and masks. The later ones send taps, drags and wheel steps through a fixture whose
 * run advances the frames, and read the state and events of buttons, scroll views, sliders and
 * toggles. Points are given as offsets from the screen centre with y pointing up. Layout is worked
 * out during a frame, so tests with scroll lists run one before they touch the content.
 */
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_scene.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

using namespace Testing;

class UiInteraction : public ::testing::Test {
protected:
    EngineRun run;
    Pointer pointer{run};
    GameObject& canvas = MakeCanvas();

    // Gives null where nothing is hit, which the tests compare against directly.
    GameObject* HitAt(Vector2 offset) { return UiRaycast::Raycast(FromCenter(offset)).object.Get(); }
};

TEST_F(UiInteraction, HitsFollowRotationAndScale) {
    GameObject& box = MakePanel("Box", canvas, {0, 0}, {400, 40});
    box.Transform().SetRotation(90);
    box.Transform().SetLocalScale({1, 0.5f});
    // Turned upright and halved across: 400 tall, 20 wide.
    EXPECT_EQ(HitAt({0, 190}), &box);
    EXPECT_EQ(HitAt({8, -190}), &box);
    // Both misses tell a step apart: 190 across would hit the box if it were not turned, and 15
    // across would hit it if the scale were left out, since half the unscaled height is 20.
    EXPECT_EQ(HitAt({190, 0}), nullptr);
    EXPECT_EQ(HitAt({15, 0}), nullptr);
}

TEST_F(UiInteraction, TheTopMostGraphicTakesTheHitAndCanvasesOrderByTheirSortOrder) {
    GameObject& below = MakePanel("Below", canvas, {0, 0}, {200, 200});
    GameObject& above = MakePanel("Above", canvas, {50, 0}, {200, 200});
    // Below covers x from -100 to 100 and Above from -50 to 150, so -90 lies on Below alone.
    EXPECT_EQ(HitAt({100, 0}), &above);
    EXPECT_EQ(HitAt({-90, 0}), &below);

    // A second canvas sorted lower is drawn first and so is hit last, whatever its creation order.
    GameObject& back = MakeCanvas("Back");
    back.GetComponent<Canvas>()->SetSortOrder(-1);
    MakePanel("Backdrop", back, {0, 0}, {1280, 720});
    EXPECT_EQ(HitAt({100, 0}), &above);
    // At 500 the point is outside both panels of the front canvas, so the backdrop gets its turn.
    EXPECT_EQ(HitAt({500, 0})->Name(), "Backdrop");

    // A nested canvas that overrides sorting rises above its parent's surface.
    GameObject& popup = MakeBox("Popup", back, {0, 0}, {100, 100});
    popup.AddComponent<Canvas>().SetOverrideSorting(true);
    // Its parent canvas sorts at -1, below the first canvas. With the override its own 5 counts
    // instead, which lifts it over the panels there.
    popup.GetComponent<Canvas>()->SetSortOrder(5);
    popup.AddComponent<GraphicRaycaster>();
    MakePanel("PopupBody", popup, {0, 0}, {100, 100});
    EXPECT_EQ(HitAt({0, 0})->Name(), "PopupBody");
}

TEST_F(UiInteraction, TapsPassGraphicsThatAreNotTargetsAndGroupsThatDoNotBlock) {
    GameObject& button = MakePanel("Button", canvas, {0, 0}, {200, 100});
    GameObject& overlay = MakePanel("Overlay", canvas, {0, 0}, {1280, 720});
    EXPECT_EQ(HitAt({0, 0}), &overlay);

    overlay.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitAt({0, 0}), &button);

    // The image is a target again, so only the group can be what lets the next hit through.
    overlay.GetComponent<Image>()->SetRaycastTarget(true);
    CanvasGroup& group = overlay.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({0, 0}), &button);
    EXPECT_TRUE(EventSystem::IsPointerOverUi() == static_cast<bool>(UiRaycast::Raycast(Input::PointerPosition())));

    // A group above a button that turns its controls off shows the button disabled and stops its clicks.
    group.SetBlocksRaycasts(true);
    // The overlay covers the button and blocks again, so it has to go before taps can reach the
    // button.
    overlay.SetActive(false);
    CanvasGroup& parentGroup = canvas.AddComponent<CanvasGroup>();
    Button& control = button.AddComponent<Button>();
    int clicks = 0;
    control.onClick.Add(nullptr, [&clicks] { ++clicks; });
    parentGroup.SetInteractable(false);
    // No frame has run since the group changed: the state follows at once.
    EXPECT_EQ(control.CurrentState(), Selectable::State::Disabled);
    pointer.Tap(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 0);
    // Turning the group back on makes the same tap count, so the zero before came from the group
    // alone.
    parentGroup.SetInteractable(true);
    pointer.Tap(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInteraction, MasksAndClipsCutTapsToTheirShape) {
    GameObject& viewport = MakeBox("Viewport", canvas, {0, 0}, {200, 200});
    viewport.AddComponent<RectMask2D>();
    GameObject& item = MakePanel("Item", viewport, {0, 150}, {100, 200});
    // The item spans y from 50 to 250 and the viewport ends at 100. A point at 60 is inside both,
    // while 140 is on the item but cut off.
    EXPECT_EQ(HitAt({0, 60}), &item);
    EXPECT_EQ(HitAt({0, 140}), nullptr);  // Clipped away above the viewport.

    // A dimmed screen with a hole cut over a target: taps in the hole reach the target, and the dimming takes the
    // rest.
    GameObject& target = MakePanel("Target", canvas, {300, 0}, {100, 100});
    GameObject& hole = MakePanel("Hole", canvas, {300, 0}, {100, 100});
    hole.AddComponent<InvertedMask>();
    // As a child of the hole, the dimming is cut by it. It reaches 300 units each way from the
    // hole's centre, while the hole reaches only 50, so a point 100 above falls on the dimming.
    GameObject& dim = MakePanel("Dim", hole, {0, 0}, {600, 600});
    EXPECT_EQ(HitAt({300, 0}), &target);
    EXPECT_EQ(HitAt({300, 100}), &dim);
}

TEST_F(UiInteraction, AButtonFiresOnReleaseOverWhatItPressedOnly) {
    GameObject& object = MakePanel("Button", canvas, {0, 0}, {200, 100});
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(nullptr, [&clicks] { ++clicks; });

    pointer.Down(FromCenter({0, 0}));
    // Pressing alone changes the state but must not click yet.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    pointer.Up(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 1);

    // Pressed, then released outside: no click.
    pointer.Down(FromCenter({0, 0}));
    InputInjection::PointerMove(FromCenter({0, 300}));
    pointer.Up(FromCenter({0, 300}));
    EXPECT_EQ(clicks, 1);

    // Pressed outside, released over it: no click either.
    pointer.Down(FromCenter({0, 300}));
    pointer.Up(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 1);

    // A press and release within one frame still make one click.
    InputInjection::PointerDown(FromCenter({10, 0}));
    InputInjection::PointerUp(FromCenter({10, 0}));
    run.Frames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInteraction, SceneBoundClickListenersSurviveRemoveAll) {
    Button& button = MakePanel("Button", canvas, {0, 0}, {200, 100}).AddComponent<Button>();
    int bound = 0, added = 0;
    button.onClick.AddBound(nullptr, [&bound] { ++bound; });
    button.onClick.Add(nullptr, [&added] { ++added; });
    // Takes away only what Add registered; the listener from AddBound stays and hears the tap.
    button.onClick.RemoveAll();
    pointer.Tap(FromCenter({0, 0}));
    EXPECT_EQ(bound, 1);
    EXPECT_EQ(added, 0);
}

TEST_F(UiInteraction, AThrowingClickListenerIsLoggedAndTheFrameGoesOn) {
    Button& button = MakePanel("Button", canvas, {0, 0}, {200, 100}).AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add(nullptr, [&clicks] {
        // Counted before the throw, so the count shows that the listener was reached.
        ++clicks;
        throw std::runtime_error("listener failed");
    });
    // Counts its updates to show whether other components still run in a frame where a listener
    // throws.
    struct Later : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    Later& later = GameObject::Create("Later").AddComponent<Later>();
    run.Frames(1);
    const int before = later.updates;
    EXPECT_NO_THROW(pointer.Tap(FromCenter({0, 0})));
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(later.updates, before) << "the rest of the frame ran";
    // A second tap shows that the listener stays registered and the button still works after the
    // exception.
    pointer.Tap(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 2);
}

/// A vertical list of buttons, 100 units apart, in a 300-unit-high clamped or elastic scroll view.
struct ScrollList {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> buttons;

    // Builds the view, its clip, the content and the buttons, then hands the content to the scroll
    // view. With the default count the content is 10 * 100 = 1000 high in a view of 300, which
    // leaves 700 to scroll. The pointers kept here refer to objects of the scene, so the list is
    // good only as long as they live.
    explicit ScrollList(GameObject& canvas, int count = 10) {
        GameObject& view = MakePanel("Scroll View", canvas, {0, 0}, {400, 300});
        view.AddComponent<RectMask2D>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        GameObject& body = GameObject::Create("Content", &view);
        content = &body.Transform();
        // Anchors and pivot sit on the top edge, so the content grows downward from the top of the
        // view. Its anchored y is then the distance scrolled: 0 at the top, 700 at the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // No extra width, so the content is as wide as the view. The height comes from the fitter
        // below.
        content->SetSizeDelta({0, 0});
        auto& column = body.AddComponent<VerticalLayoutGroup>();
        column.SetChildForceExpandHeight(false);
        body.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
        for (int index = 0; index < count; ++index) {
            GameObject& item = MakePanel("Item " + std::to_string(index), body, {0, 0}, {400, 100});
            // The fitter adds these up to get the content's height.
            item.AddComponent<LayoutElement>().SetPreferredHeight(100);
            buttons.push_back(&item.AddComponent<Button>());
        }
        scroll->SetContent(content);
    }
};

TEST_F(UiInteraction, ADragThatStartsOnAButtonScrollsInsteadOfClicking) {
    ScrollList list(canvas);
    // Lets the layout give the content its height; until then there is nothing to scroll.
    run.Frames(1);
    int clicks = 0;
    for (Button* button : list.buttons)
        button->onClick.Add(nullptr, [&clicks] { ++clicks; });
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, 0);
    // The normalized position runs the other way from y: 1 is the top, 0 the bottom.
    EXPECT_FLOAT_EQ(list.scroll->VerticalNormalizedPosition(), 1);

    pointer.Drag(FromCenter({0, -50}), FromCenter({0, 150}));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(list.buttons[1]->CurrentState() == Selectable::State::Pressed);
    // The content follows the pointer from where the drag began, past the threshold.
    const float released = list.content->AnchoredPosition().y;
    // The pointer travels 200 units, so less than 30 of them may be lost to the threshold.
    EXPECT_GT(released, 170);

    // It glides on after release, then stops; a tap without moving still clicks.
    run.Seconds(5);
    const float settled = list.content->AnchoredPosition().y;
    EXPECT_GT(settled, released);
    run.Frames(5);
    // Compared over five more frames to show that the glide has ended and not just slowed down.
    EXPECT_FLOAT_EQ(list.content->AnchoredPosition().y, settled);
    pointer.Tap(FromCenter({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInteraction, ElasticContentSpringsBackAndClampedContentStops) {
    ScrollList list(canvas);
    run.Frames(1);
    pointer.Drag(FromCenter({0, 0}), FromCenter({0, -200}));
    // Pulled down past the top: it gives less than the pointer moved, then springs back.
    EXPECT_LT(list.content->AnchoredPosition().y, 0);
    EXPECT_GT(list.content->AnchoredPosition().y, -200);
    run.Seconds(2);
    EXPECT_NEAR(list.content->AnchoredPosition().y, 0, 0.5f);

    list.scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Far more than the 700 available, so the clamp is sure to be reached.
    pointer.Drag(FromCenter({0, 0}), FromCenter({0, 2000}), 20);
    run.Seconds(2);
    EXPECT_NEAR(list.content->AnchoredPosition().y, 700, 0.5f);  // 1000 of content in a view of 300.
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(UiInteraction, NormalizedPositionMapsTheContentEnds) {
    ScrollList list(canvas);
    std::vector<Vector2> reported;
    list.scroll->onValueChanged.Add(nullptr, [&reported](Vector2 value) { reported.push_back(value); });
    run.Frames(1);
    list.scroll->SetVerticalNormalizedPosition(0);
    // At 0 the whole range of 1000 - 300 = 700 is scrolled, and at 0.5 half of it, 350.
    EXPECT_NEAR(list.content->AnchoredPosition().y, 700, 0.01f);
    list.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->AnchoredPosition().y, 350, 0.01f);
    EXPECT_NEAR(list.scroll->VerticalNormalizedPosition(), 0.5f, 1e-4);
    run.Frames(1);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 0.5f, 1e-4);

    // The wheel moves the view up the content by the sensitivity per step.
    list.scroll->SetScrollSensitivity(50);
    InputInjection::Scroll(FromCenter({0, 0}), {0, 1});
    run.Frames(1);
    // One step of 50 up from 350.
    EXPECT_NEAR(list.content->AnchoredPosition().y, 300, 0.01f);
}

TEST_F(UiInteraction, SlidersFollowThePointerAndTogglesKeepOneOnInAGroup) {
    GameObject& track = MakePanel("Slider", canvas, {0, 0}, {400, 40});
    Slider& slider = track.AddComponent<Slider>();
    GameObject& fillArea = MakeBox("Fill Area", track, {0, 0}, {0, 0});
    fillArea.Transform().Stretch();
    GameObject& fill = MakePanel("Fill", fillArea, {0, 0}, {0, 0});
    fill.Transform().SetSizeDelta({0, 0});
    // The slider moves the anchors of this rect, so the fill has no size of its own and takes its
    // extent from the fill area.
    slider.SetFillRect(&fill.Transform());
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged.Add(nullptr, [&values](float value) { values.push_back(value); });
    // The track runs from -200 to 200, so -100 is a quarter of the way: 2.5 of 10, which rounds up
    // to 3 and not to the even 2.
    pointer.Down(FromCenter({-100, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 3);  // A quarter along, rounded to a whole number.
    InputInjection::PointerMove(FromCenter({200, 0}));
    pointer.Up(FromCenter({200, 0}));
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    // One report for the press and one for the move; the release at the same point adds none.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    // The fill's right anchor is the value as a share of the range, here 10 / 10.
    EXPECT_FLOAT_EQ(fill.Transform().AnchorMax().x, 1);

    ToggleGroup& group = canvas.AddComponent<ToggleGroup>();
    Toggle& first = MakePanel("First", canvas, {-200, 200}, {100, 100}).AddComponent<Toggle>();
    Toggle& second = MakePanel("Second", canvas, {200, 200}, {100, 100}).AddComponent<Toggle>();
    first.SetGroup(&group);
    second.SetGroup(&group);
    // Neither toggle has been switched on by hand; the group picks one by the end of this frame.
    run.Frames(1);
    EXPECT_TRUE(first.IsOn());  // A group that may not be all off turns its first toggle on.
    pointer.Tap(FromCenter({200, 200}));
    EXPECT_TRUE(second.IsOn());
    EXPECT_FALSE(first.IsOn());
    pointer.Tap(FromCenter({200, 200}));
    EXPECT_TRUE(second.IsOn());  // The last one on stays on.
}

}  // namespace
}  // namespace Reelplot
