/*
 * Checks four small scene components by stepping the run and reading transforms, active states and
 * events at chosen moments. The times are picked to fall inside or at the end of a phase, and the
 * tolerances leave room for whole frames. Each test builds its own objects, so they share nothing
 * but the fixture.
 */
#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"
#include "ui/common/card_placement_animation.h"
#include "ui/common/loading_circle_animation.h"
#include "ui/common/mask_changed_to_child.h"
#include "ui/common/scene_object_activator.h"
#include "ui_common_run.h"

namespace Reelplot::Testing {
namespace {

using WidgetsTest = UiCommonRun;

// The drop takes 0.5 s from 500 above the rest position, at scale 0.8. The pulse reaches 1.2 after
// another 0.3 s and is over 0.2 s later.
TEST_F(WidgetsTest, ACardDropsPulsesAndSettlesAndADisabledOneReturnsToRest) {
    GameObject& card = GameObject::Create("Card");
    // Enabling the card starts the animation, so its rest position has to be set before that.
    card.SetActive(false);
    card.Transform().SetAnchoredPosition({10, 20});
    CardPlacementAnimation& animation = card.AddComponent<CardPlacementAnimation>();
    card.SetActive(true);
    EXPECT_TRUE(animation.IsAnimating());
    EXPECT_EQ(card.Transform().AnchoredPosition(), (Vector2{10, 520}));
    EXPECT_EQ(card.Transform().LocalScale(), (Vector2{0.8f, 0.8f}));

    run->Seconds(0.25f);  // Half-way down: the curve is at a half.
    // Half-way between 520 and 20 is 270.
    EXPECT_NEAR(card.Transform().AnchoredPosition().y, 270, 20);
    run->Seconds(0.25f + 0.3f);  // At the pulse's peak.
    EXPECT_EQ(card.Transform().AnchoredPosition(), (Vector2{10, 20}));
    EXPECT_NEAR(card.Transform().LocalScale().x, 1.2f, 0.02f);
    run->Seconds(0.2f);
    EXPECT_FALSE(animation.IsAnimating());
    EXPECT_EQ(card.Transform().LocalScale(), (Vector2{1, 1}));

    animation.TriggerAnimation();
    run->Seconds(0.2f);
    // Disabled in mid-drop, the card must go back to its rest position at once. If it kept the
    // height it had reached, the next drop would take that as its rest and not start at 520 again.
    card.SetActive(false);
    EXPECT_EQ(card.Transform().AnchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(card.Transform().LocalScale(), (Vector2{1, 1}));
    EXPECT_FALSE(animation.IsAnimating());
    card.SetActive(true);
    EXPECT_EQ(card.Transform().AnchoredPosition(), (Vector2{10, 520}));
}

TEST_F(WidgetsTest, TheActivatorTellsTheSceneWhatItDid) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& target = GameObject::Create("Target", &parent);
    SceneObjectActivator& activator = GameObject::Create("Activator").AddComponent<SceneObjectActivator>();
    std::vector<std::string> told;
    activator.onActivate.AddBound(nullptr, [&told] { told.push_back("on"); });
    activator.onDeactivate.AddBound(nullptr, [&told] { told.push_back("off"); });
    activator.onToggle.AddBound(nullptr, [&told](bool state) { told.push_back(state ? "toggle on" : "toggle off"); });

    activator.Activate();
    EXPECT_TRUE(told.empty()) << "no target yet";
    activator.SetTarget(&target);
    // The target is active already, yet both events fire: they report the call, not a change of
    // state.
    activator.SetActive(true);
    EXPECT_EQ(told, (std::vector<std::string>{"on", "toggle on"}));

    told.clear();
    // The parent makes the target inactive in the scene while its own flag stays on. Toggle goes
    // by the own flag and so switches it off; going by the scene state, it would switch it on.
    parent.SetActive(false);
    activator.Toggle();
    EXPECT_FALSE(target.ActiveSelf());
    EXPECT_FALSE(activator.IsTargetActive());
    EXPECT_EQ(told, (std::vector<std::string>{"off", "toggle off"}));

    told.clear();
    // The two delays run side by side, and the second does not cancel the first: on at 0.5 s, off
    // at 1 s, checked at 0.6 and 1.1 s. The parent is still inactive, so the checks read the
    // target's own flag.
    activator.ActivateWithDelay(0.5f);
    activator.DeactivateWithDelay(1);
    run->Seconds(0.6f);
    EXPECT_TRUE(target.ActiveSelf());
    run->Seconds(0.5f);
    EXPECT_FALSE(target.ActiveSelf());
    EXPECT_EQ(told, (std::vector<std::string>{"on", "toggle on", "off", "toggle off"}));
}

TEST_F(WidgetsTest, TheLoadingCircleTurnsClockwiseOnceASecondWhileEnabled) {
    GameObject& icon = GameObject::Create("Icon");
    LoadingCircleAnimation& spinner = icon.AddComponent<LoadingCircleAnimation>();
    run->Seconds(0.5f);
    // A frame of 1/60 s turns the icon by 6 degrees, so 8 allows for one frame more or less.
    EXPECT_NEAR(icon.Transform().Rotation(), -180, 8);
    run->Seconds(0.75f);
    // After 1.25 s the angle is -90, not -450.
    EXPECT_NEAR(icon.Transform().Rotation(), -90, 8) << "the second turn starts from the beginning";
    // Disabling leaves the icon at the angle it has reached instead of turning it back.
    spinner.SetEnabled(false);
    const float stopped = icon.Transform().Rotation();
    run->Seconds(0.5f);
    EXPECT_FLOAT_EQ(icon.Transform().Rotation(), stopped);
}

TEST_F(WidgetsTest, AMasksChildrenTakeItsSize) {
    GameObject& mask = GameObject::Create("Mask");
    GameObject& child = GameObject::Create("Child", &mask);
    GameObject& hidden = GameObject::Create("Hidden", &mask);
    hidden.SetActive(false);
    mask.Transform().SetSizeDelta({300, 200});
    MaskChangedToChild& keeper = mask.AddComponent<MaskChangedToChild>();
    // Inactive children are listed too, although they are not resized.
    EXPECT_EQ(keeper.Childs.size(), 2u);
    EXPECT_EQ(child.Transform().SizeDelta(), (Vector2{300, 200}));

    mask.Transform().SetSizeDelta({120, 80});
    // A later change of the mask's size is taken over in the next frame, not inside SetSizeDelta.
    run->Frames(1);
    EXPECT_EQ(child.Transform().SizeDelta(), (Vector2{120, 80}));
    // Still the size it was created with: the hidden child followed neither of the mask's two
    // sizes.
    EXPECT_EQ(hidden.Transform().SizeDelta(), (Vector2{100, 100}));
}

}  // namespace
}  // namespace Reelplot::Testing
