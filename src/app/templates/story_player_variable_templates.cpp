/*
 * Fills the in-play screen with its two kinds of variable display and hands them to the
 * StoryPlayerView. BuildVariableDisplays makes the strips and rows at once, but the bars and
 * resident entries only as templates, whose functions build the parts on a root given to them.
 * Those functions capture nothing, so they can run after this call has returned. A built bar is
 * tied to its controller by pointers, while a resident entry relies on the order of its children.
 */
#include "app/templates/story_player_variable_templates.h"

#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/keep_clear.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "player/view/resident_variable_ui.h"
#include "player/view/story_player_view.h"
#include "player/view/variable_bar_controller.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

namespace {

using namespace TemplateParts;

// The heights must add up inside the 76: the label covers 4 to 44 from the top, and the track
// covers 12 to 28 from the bottom, which is 48 to 64 from the top. That leaves 4 between the two,
// so a change to one of these numbers needs the others checked.
constexpr Vector2 BarSize{560, 76};
constexpr float BarLabelHeight = 40;
constexpr float BarTrackHeight = 16;
constexpr float BarInset = 16;
constexpr float BarStripMargin = 28;
constexpr Color BarBack{0.05f, 0.05f, 0.08f, 0.78f};
constexpr Color BarTrack{1, 1, 1, 0.14f};
constexpr float EntryHeight = 64;
constexpr float EntryIconSize = 44;
constexpr float ResidentMargin = 28;
constexpr std::string_view DefaultIconPath = "GameProduceFiles/GameResources/GameIcons/Default";

// The controller gets pointers to the two parts that change, the text and the fill. The panels and
// the fill turn raycasts off here and AddText does so itself, so a tap on a bar reaches what lies
// beneath it.
ObjectTemplate VariableBarTemplate() {
    return {"VariableBar", [](GameObject& root) {
                root.Transform().SetSizeDelta(BarSize);
                AddPanel(root, BarBack, Theme::panelRadius).SetRaycastTarget(false);
                VariableBarController& bar = root.AddComponent<VariableBarController>();
                // The label sits above the fill, never on it: a story may give the fill any colour, white included.
                GameObject& label = Child("Label", root);
                RectTransform& labelRect = label.Transform();
                // With anchors spread along the top edge, the width in the size delta is a
                // difference from the parent: 560 - 2 * 16 makes the label 528 wide. The height is
                // a plain 40, as both anchors have the same y.
                labelRect.SetAnchors({0, 1}, {1, 1});
                labelRect.SetPivot({0.5f, 1});
                labelRect.SetSizeDelta({-2 * BarInset, BarLabelHeight});
                labelRect.SetAnchoredPosition({0, -4});
                bar.variableText =
                    &AddText(label, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter, true);
                GameObject& track = Child("Track", root);
                RectTransform& trackRect = track.Transform();
                trackRect.SetAnchors({0, 0}, {1, 0});
                trackRect.SetPivot({0.5f, 0});
                trackRect.SetSizeDelta({-2 * BarInset, BarTrackHeight});
                trackRect.SetAnchoredPosition({0, BarInset - 4});
                // A radius of half the height rounds the ends fully, and the explicit 0 replaces
                // the border that AddPanel draws by default.
                AddPanel(track, BarTrack, BarTrackHeight / 2, 0).SetRaycastTarget(false);
                GameObject& fill = Stretched("Fill", track);
                // Shrinks the fill from the track's 528 by 16 to 524 by 12, so that a rim of the
                // track stays visible around it.
                fill.Transform().SetSizeDelta({-4, -4});
                Image& filling = fill.AddComponent<Image>();
                filling.SetColor(Theme::accent);
                filling.SetRaycastTarget(false);
                bar.variableFilling = &filling;
            }};
}

/// A strip holds its bars at the template's own place: each bar's offsets from the node decide where it sits, so
/// the strip must not lay its children out.
RectTransform& MakeBarStrip(const std::string& name, GameObject& root, float anchorY, float y) {
    GameObject& strip = Child(name, root);
    // Anchor and pivot are the same point, so y moves the strip's own edge: anchorY 1 with -28
    // hangs it 28 below the top, and anchorY 0 with 28 stands it 28 above the bottom.
    return Place(strip, {0.5f, anchorY}, {0.5f, anchorY}, {0, y}, BarSize);
}

ObjectTemplate ResidentEntryTemplate() {
    return {"ResidentVariable", [](GameObject& root) {
                // The width of 200 is only a start, since the fitter below sets it to the
                // preferred width of the row. No vertical fit is set, so the height stays 64.
                root.Transform().SetSizeDelta({200, EntryHeight});
                AddPanel(root, Theme::panel, EntryHeight / 2).SetRaycastTarget(false);
                HorizontalLayoutGroup& layout = root.AddComponent<HorizontalLayoutGroup>();
                layout.SetPadding({Theme::spacingSmall, Theme::spacing, 8, 8});
                layout.SetSpacing(Theme::spacingSmall);
                layout.SetChildAlignment(TextAnchor::MiddleLeft);
                // The group has to control the sizes for the preferred sizes of the children to
                // count. Force-expand is off so that spare room is not shared out between icon,
                // name and value.
                layout.SetChildControlWidth(true);
                layout.SetChildControlHeight(true);
                layout.SetChildForceExpandWidth(false);
                layout.SetChildForceExpandHeight(false);
                ContentSizeFitter& fitter = root.AddComponent<ContentSizeFitter>();
                fitter.SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);

                // The entry finds its parts by place: the icon under the first child, then the name, then the value.
                // The frame takes its size from the icon, so that an entry showing no icon leaves no gap for it.
                GameObject& iconFrame = Child("IconFrame", root);
                HorizontalLayoutGroup& frameLayout = iconFrame.AddComponent<HorizontalLayoutGroup>();
                frameLayout.SetChildControlWidth(true);
                frameLayout.SetChildControlHeight(true);
                frameLayout.SetChildForceExpandWidth(false);
                frameLayout.SetChildForceExpandHeight(false);
                GameObject& iconObject = Child("Icon", iconFrame);
                LayoutElement& iconSize = iconObject.AddComponent<LayoutElement>();
                iconSize.SetPreferredWidth(EntryIconSize);
                iconSize.SetPreferredHeight(EntryIconSize);
                Image& icon = iconObject.AddComponent<Image>();
                icon.SetPreserveAspect(true);
                icon.SetRaycastTarget(false);
                Text& name =
                    AddText(Child("Name", root), Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft);
                // A long name stays on one line and widens the entry through the fitter, where
                // wrapping would outgrow the fixed height. The value below follows the same rule.
                name.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
                Text& value =
                    AddText(Child("Value", root), Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
                value.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
                ResidentVariableUI& ui = root.AddComponent<ResidentVariableUI>();
                ui.defaultIcon = BuiltInResources::LoadSprite(DefaultIconPath);
            }};
}

/// A row whose first child lines up the entries, as the screen expects.
RectTransform& MakeResidentRow(const std::string& name, GameObject& root, bool horizontal) {
    GameObject& row = Child(name, root);
    // Both rows hang from the same corner, 28 in from the left and the top. The horizontal one is
    // a single entry high, the vertical one a column of 420 by 600.
    RectTransform& rect = Place(row, {0, 1}, {0, 1}, {ResidentMargin, -ResidentMargin},
                                horizontal ? Vector2{1200, EntryHeight} : Vector2{420, 600});
    GameObject& entries = Stretched("Entries", row);
    // The two group types are siblings, so the conditional has no common type until one side is
    // cast to their base. The other side then converts by itself, and the result is still a
    // reference to the added component.
    LinearLayoutGroup& layout = horizontal
                                    ? static_cast<LinearLayoutGroup&>(entries.AddComponent<HorizontalLayoutGroup>())
                                    : entries.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(Theme::spacingSmall);
    layout.SetChildAlignment(TextAnchor::UpperLeft);
    // The group only positions the entries and leaves their size alone, because an entry finds its
    // own width with its fitter.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    // Rows start hidden. They share a corner, so showing both at once would lay one over the
    // other.
    row.SetActive(false);
    return rect;
}

}  // namespace

// The two resident containers must be set on the view before the loop at the end, which reads them
// back from it.
void BuildVariableDisplays(GameObject& root, StoryPlayerView& view) {
    view.variableBarTopContainer = &MakeBarStrip("VariableBarTop", root, 1, -BarStripMargin);
    view.variableBarBottomContainer = &MakeBarStrip("VariableBarBottom", root, 0, BarStripMargin);
    view.variableBarPrefab = VariableBarTemplate();
    view.HorReVariableContainer = &MakeResidentRow("HorReVariableContainer", root, true);
    view.VerReVariableContainer = &MakeResidentRow("VerReVariableContainer", root, false);
    view.residentVariablePrefab = ResidentEntryTemplate();
    // The top bars share the top edge with the resident variables: where a row would cover them, they move under it.
    KeepClear& keepClear = view.variableBarTopContainer->Object().AddComponent<KeepClear>();
    // Child(0) is the Entries node that directly holds the resident entries, so MakeResidentRow
    // has to keep it as the row's first child. Both rows are listed, as either may be the one on
    // show.
    for (RectTransform* row : {view.HorReVariableContainer.Get(), view.VerReVariableContainer.Get()})
        keepClear.rows.push_back(&row->Object().Child(0).Transform());
}

}  // namespace Reelplot
