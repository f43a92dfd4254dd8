/*
 * Builds the speed bar and the skip button as templates and puts both into the play screen.
 * PlaceVideoControls instantiates the bar, then the button, and connects them to the StoryPlayer
 * and StoryPlayerView it finds among the parents, so the play screen must already hang under these
 * for the links to be made. It also gives both controls KeepClear components, which name the parts
 * of the view they must not cover. The pointers it returns refer to objects that live in the scene
 * under the play screen.
 */
#include "app/templates/video_controls_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "player/story_player.h"
#include "player/video/skip_video_button.h"
#include "player/video/video_speed_controller.h"
#include "player/video/video_speed_view.h"
#include "player/view/story_player_view.h"

namespace Reelplot {
namespace {

using namespace TemplateParts;

// The 88 high buttons plus the row's padding of 8 above and 8 below: taller buttons need a taller
// bar.
constexpr float barHeight = 104;
constexpr float speedButtonWidth = 120;
constexpr std::string_view adBadgePath = "UI/Common/AdBadge";

/// A compact rounded button whose face is what a selection tints.
Button& BarButton(GameObject& parent, const std::string& name, const std::string& label, float width) {
    Button& button = Widgets::MakeButton(parent, name, label, Widgets::ButtonStyle::Secondary);
    button.SetTargetGraphic(button.GetComponent<Panel>());
    // The row controls its children's sizes, so the width has to come from a layout element. A
    // size set on the transform would be overwritten.
    LayoutElement& size = button.Object().AddComponent<LayoutElement>();
    size.SetPreferredWidth(width);
    size.SetPreferredHeight(Theme::tapTarget);
    return button;
}

/// A row of resident variables lines its entries up in its first child, when it has one.
RectTransform& ResidentEntriesOf(RectTransform& row) {
    // Looked up once, when the bar is placed: a first child added later to an empty row is not
    // picked up.
    return row.Object().ChildCount() > 0 ? row.Object().Child(0).Transform() : row;
}

}  // namespace

ObjectTemplate VideoSpeedSelectorTemplate() {
    return {"VideoSpeedSelector", [](GameObject& root) {
                // Widgets::Place takes the anchor, the size and the position of the centre, while
                // Place in TemplateParts takes anchor, pivot, position and size. Half the size
                // plus 40 puts the centre at (-430, -92), so the bar ends 40 from the right and
                // top edges.
                Widgets::Place(root, {1, 1}, {780, barHeight},
                               {-390 - Theme::spacingLarge, -barHeight / 2 - Theme::spacingLarge});
                AddPanel(root, Theme::panel);
                HorizontalLayoutGroup& row = root.AddComponent<HorizontalLayoutGroup>();
                row.SetPadding({Theme::spacing, Theme::spacing, 8, 8});
                row.SetSpacing(Theme::spacingSmall);
                row.SetChildAlignment(TextAnchor::MiddleCenter);
                row.SetChildControlWidth(true);
                row.SetChildControlHeight(true);
                // The entries keep their preferred widths and are centred as a group, rather than
                // being spread over spare room.
                row.SetChildForceExpandWidth(false);

                VideoSpeedView& view = root.AddComponent<VideoSpeedView>();
                view.selectedColor = Theme::accent;
                // The speed in force, captioned so that it does not read as a fourth button.
                GameObject& reading = GameObject::Create("SpeedReading", &root);
                // A fixed width, so that a longer reading such as 1.5x does not push the buttons
                // beside it.
                reading.AddComponent<LayoutElement>().SetPreferredWidth(110);
                VerticalLayoutGroup& lines = reading.AddComponent<VerticalLayoutGroup>();
                lines.SetChildAlignment(TextAnchor::MiddleCenter);
                lines.SetChildControlWidth(true);
                lines.SetChildControlHeight(true);
                Text& caption = Widgets::MakeLabel(reading, "SpeedCaption", "倍速", Theme::captionSize);
                caption.SetAlignment(TextAnchor::MiddleCenter);
                caption.SetColor(Theme::textSecondary);
                Text& current = Widgets::MakeLabel(reading, "CurrentSpeed", "1x", Theme::bodySize);
                current.SetAlignment(TextAnchor::MiddleCenter);
                current.SetColor(Theme::accent);
                view.txtCurrentSpeed = &current;
                view.btn1x = &BarButton(root, "Speed1x", "1x", speedButtonWidth);
                view.btn2x = &BarButton(root, "Speed2x", "1.5x", speedButtonWidth);
                view.btn3x = &BarButton(root, "Speed3x", "3x", speedButtonWidth);

                GameObject& unlockPanel = Child("Unlock3xPanel", root);
                // The wrapper carries the width in the row and the button stretches over it.
                // Hiding the wrapper therefore takes the button and its badge along.
                unlockPanel.AddComponent<LayoutElement>().SetPreferredWidth(220);
                Button& unlock = Widgets::MakeButton(unlockPanel, "Unlock3x", "解锁3倍速");
                unlock.Object().Transform().Stretch();
                GameObject& badge = Child("AdBadge", unlock.Object());
                // The centre lies 10 inside the corner and half the badge is 22, so it sticks out
                // 12 above and to the right of the button.
                Widgets::Place(badge, {1, 1}, {44, 44}, {-10, -10});
                AddIcon(badge, adBadgePath);
                view.unlock3xPanel = &unlockPanel;
                view.btnUnlock3x = &unlock;

                // On the root, beside the view: PlaceVideoControls looks for the controller on the
                // instantiated object itself.
                root.AddComponent<VideoSpeedController>().view = &view;
            }};
}

ObjectTemplate SkipVideoButtonTemplate() {
    return {"SkipVideoButton", [](GameObject& root) {
                // The button is 220 by 96 with its centre at (-150, 208), which leaves 40 free at
                // the right and 160 below it.
                Widgets::Place(root, {1, 0}, {220, Theme::tapTarget + 8},
                               {-110 - Theme::spacingLarge, Theme::tapTarget / 2 + 4 + Theme::spacingLarge * 4});
                // A radius of half the height, 48, makes the ends full half circles.
                AddPanel(root, Theme::panel, (Theme::tapTarget + 8) / 2);
                Button& button = root.AddComponent<Button>();
                Text& label = Widgets::MakeLabel(root, "Label", "跳过 ››", Theme::bodySize);
                label.SetAlignment(TextAnchor::MiddleCenter);
                label.Object().Transform().Stretch();
                root.AddComponent<SkipVideoButton>().button = &button;
            }};
}

PlacedVideoControls PlaceVideoControls(GameObject& playScreen) {
    PlacedVideoControls placed;
    GameObject& selector = Instantiate(VideoSpeedSelectorTemplate(), &playScreen);
    placed.speedController = selector.GetComponent<VideoSpeedController>();
    placed.speedSelector = &selector.Transform();
    // On a narrow screen the bar would cover the resident variables of the top left.
    if (StoryPlayerView* view = playScreen.GetComponentInParent<StoryPlayerView>(true)) {
        KeepClear& keepClear = selector.AddComponent<KeepClear>();
        // Either container may be missing from the view and is then skipped.
        for (RectTransform* row : {view->HorReVariableContainer.Get(), view->VerReVariableContainer.Get()})
            if (row)
                keepClear.rows.push_back(&ResidentEntriesOf(*row));
        // The bars of the top strip go under the bar where it covers them.
        if (RectTransform* strip = view->variableBarTopContainer.Get())
            if (auto* bars = strip->Object().GetComponent<KeepClear>())
                bars->controls.push_back(&selector.Transform());
    }
    GameObject& skip = Instantiate(SkipVideoButtonTemplate(), &playScreen);
    // The template must keep SkipVideoButton on its root: the pointer is used below without a
    // check.
    placed.skipButton = skip.GetComponent<SkipVideoButton>();
    // On a narrow screen the choices come up where it rests: it rises over them.
    if (StoryPlayerView* view = playScreen.GetComponentInParent<StoryPlayerView>(true))
        if (RectTransform* choices = view->choicesContainer.Get()) {
            KeepClear& keepClear = skip.AddComponent<KeepClear>();
            keepClear.way = KeepClear::Way::Up;
            keepClear.rows = {choices};
        }
    // The argument true includes inactive objects, so a play screen that is still hidden finds its
    // parents too. With no player above it, the speed controller is handed to none and the skip
    // button's player stays null.
    StoryPlayer* player = playScreen.GetComponentInParent<StoryPlayer>(true);
    if (player)
        player->videoSpeedController = placed.speedController;
    placed.skipButton->storyPlayer = player;
    placed.skipButton->storyPlayerView = playScreen.GetComponentInParent<StoryPlayerView>(true);
    return placed;
}

}  // namespace Reelplot
