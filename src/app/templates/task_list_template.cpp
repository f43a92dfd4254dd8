/*
 * Builds the in-play task panel and the template for its rows, and hands both to a TaskListView.
 * The objects nest as root, slot and panel, with the heading and the rows inside; slot and panel
 * are separate so that one can move down and the other up without sharing a position. Heights
 * travel outwards, from a row's LayoutElement through the Rows stack to the panel's fitter, so the
 * panel grows with its tasks. No row is made here: the view only receives their template and
 * container.
 */
#include "app/templates/task_list_template.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "app/widgets/widgets.h"
#include "economy/task_item_view.h"
#include "economy/task_list_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

constexpr float PanelWidth = 580;
constexpr float RowHeight = 116;
/// Under the resident variables at the top left.
constexpr float PanelTop = -190;
constexpr float ClaimWidth = 168;
constexpr float HeadingHeight = 64;
// Leaves one spacing between texts and button. With s for Theme::spacing, a row is 580 - 2s wide,
// the texts end at s + 412 - 5s = 412 - 4s, and the button starts at 580 - 2s - s - 168 = 412 -
// 3s.
constexpr float TextWidth = PanelWidth - 2 * Theme::spacing - ClaimWidth - 3 * Theme::spacing;

void BuildRowTexts(GameObject& root, TaskItemView& row) {
    // Measured from the row's top, the name covers 8 to 52, the progress 50 to 80 and the reward
    // 80 to 110, which leaves 6 of the 116. A taller line therefore needs a larger RowHeight.
    GameObject& name = Child("Name", root);
    Place(name, {0, 1}, {0, 1}, {Theme::spacing, -8}, {TextWidth, 44});
    row.taskNameText = AddText(name, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& progress = Child("Progress", root);
    Place(progress, {0, 1}, {0, 1}, {Theme::spacing, -50}, {TextWidth, 30});
    row.progressText = AddText(progress, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft);
    GameObject& reward = Child("Reward", root);
    Place(reward, {0, 1}, {0, 1}, {Theme::spacing, -80}, {TextWidth, 30});
    row.rewardText = AddText(reward, Theme::captionSize, Theme::accent, TextAnchor::MiddleLeft);
}

void BuildClaimButton(GameObject& root, TaskItemView& row) {
    Button& claim = Widgets::MakeButton(root, "ClaimButton", "未完成", Widgets::ButtonStyle::Primary);
    Place(claim.Object(), {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, {ClaimWidth, Theme::tapTarget});
    row.claimButton = claim;
    row.claimButtonText = claim.Object().GetComponentInChildren<Text>(true);
    // A tick on the button's corner while the reward waits.
    GameObject& mark = Child("CompletedMark", claim.Object());
    // The mark's centre lies 6 inside the button's top right corner, so this disc of 44 juts out
    // 16 past both edges. The tick in it is 12 smaller, 32 by 32.
    Place(mark, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {44, 44});
    AddPanel(mark, Theme::background, 22, Theme::borderWidth);
    GameObject& tick = Stretched("Tick", mark);
    tick.Transform().SetSizeDelta({-12, -12});
    AddIcon(tick, "UI/Common/Check");
    row.completedMark = mark;
}

}  // namespace

ObjectTemplate TaskItemTemplate() {
    return {"TaskItem", [](GameObject& root) {
                root.Transform().SetSizeDelta({PanelWidth - 2 * Theme::spacing, RowHeight});
                LayoutElement& size = root.AddComponent<LayoutElement>();
                // The Rows stack controls the height of its children, so the size delta above
                // would not hold by itself. Equal preferred and minimum heights keep a row at 116.
                size.SetPreferredHeight(RowHeight);
                size.SetMinHeight(RowHeight);
                TaskItemView& row = root.AddComponent<TaskItemView>();
                // The state colours tint a faint face: plain, green when done, grey once claimed.
                Panel& face = root.AddComponent<Panel>();
                face.SetStyle({Theme::buttonRadius, {1, 1, 1, 0.12f}, 0, Theme::panelBorder});
                row.backgroundImage = face;
                BuildRowTexts(root, row);
                BuildClaimButton(root, row);
            }};
}

// Both pointers may be null, and then the panel does not keep clear on that side. The view sits on
// the root and not on the panel, which is switched off at the end.
TaskListView& BuildTaskList(GameObject& parent, RectTransform* choices, RectTransform* overhead) {
    GameObject& root = Child("TaskList", parent);
    root.Transform().Stretch();
    TaskListView& list = root.AddComponent<TaskListView>();

    // The slot goes down under what may come over the top left (the speed bar in portrait); the panel in it goes up
    // over the choices where three of them rise to meet it.
    GameObject& slot = Child("TaskSlot", root);
    Place(slot, {0, 1}, {0, 1}, {Theme::spacingLarge, PanelTop}, {PanelWidth, 0});
    if (overhead)
        slot.AddComponent<KeepClear>().controls = {overhead};
    GameObject& panel = Child("TaskPanel", slot);
    // The height of 0 is filled in by the fitter below. As the pivot is at the top, the panel
    // grows downwards and its top edge stays in place.
    Place(panel, {0, 1}, {0, 1}, {0, 0}, {PanelWidth, 0});
    AddPanel(panel, Theme::panel);
    // A claimed reward's popup rests off the rows still to claim.
    panel.AddComponent<ToastKeepOut>();
    VerticalLayoutGroup& stack = panel.AddComponent<VerticalLayoutGroup>();
    // One spacing on the left and right makes the inner width 580 - 2 * spacing, the same width
    // that TaskItemTemplate gives its root.
    stack.SetPadding({Theme::spacing, Theme::spacing, Theme::spacingSmall, Theme::spacing});
    stack.SetSpacing(Theme::spacingSmall);
    stack.SetChildControlWidth(true);
    stack.SetChildControlHeight(true);
    stack.SetChildForceExpandHeight(false);
    panel.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    if (choices) {
        KeepClear& clear = panel.AddComponent<KeepClear>();
        clear.way = KeepClear::Way::Up;
        clear.rows = {choices};
    }

    GameObject& heading = Child("Heading", panel);
    // The heading has no layout group, so its hand-placed icon and title report no height to the
    // stack; this element supplies it.
    heading.AddComponent<LayoutElement>().SetPreferredHeight(HeadingHeight);
    GameObject& icon = Child("Icon", heading);
    Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0}, {48, 48});
    AddIcon(icon, "UI/Economy/Tasks");
    GameObject& title = Child("Title", heading);
    // The icon ends at 48 and the title starts at 64, which leaves a gap of 16.
    Place(title, {0, 0.5f}, {0, 0.5f}, {64, 0}, {400, HeadingHeight});
    AddText(title, Theme::headingSize, Theme::accent, TextAnchor::MiddleLeft, true).SetText("任务");

    GameObject& rows = Child("Rows", panel);
    VerticalLayoutGroup& rowStack = rows.AddComponent<VerticalLayoutGroup>();
    rowStack.SetSpacing(Theme::spacingSmall);
    rowStack.SetChildControlWidth(true);
    rowStack.SetChildControlHeight(true);
    rowStack.SetChildForceExpandHeight(false);

    list.taskPanel = panel;
    list.taskContainer = rows;
    list.taskItemTemplate = TaskItemTemplate();
    list.claimSuccessSound = BuiltInResources::LoadAudioClip("Audio/UI/Notion_01");
    // Only the panel is switched off. The root with the TaskListView stays active, so the view can
    // bring the panel back.
    panel.SetActive(false);
    return list;
}

}  // namespace Reelplot
