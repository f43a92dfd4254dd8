/*
 * Builds a window at the right edge over a full-screen scrim: a header with a close button above a
 * scrolling column for variable rows. BuildVariablePanel adds the VariableView first and passes it
 * to BuildHeader and BuildList, which store the controls they make in its fields. No row is built
 * here: the view gets a template for one row and the content object to hold the rows. A
 * ConstructionScope is open during the whole build, so a new control has to be made and assigned
 * before the function returns.
 */
#include "app/templates/story_overlay_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "menus/variable_item_ui.h"
#include "menus/variable_view.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr float PanelWidth = 640;
constexpr float HeaderHeight = 120;
constexpr float IconSize = 72;
// Where a row's text starts: 24 of margin, the 72 wide icon and 24 of gap make 120. The row's left
// padding uses it, so a change of IconSize moves the text along.
constexpr float TextLeft = Theme::spacing * 2 + IconSize;
constexpr float NameHeight = 48;
constexpr float ValueWidth = 160;
/// Darker than the common panel: the list is read over a paused, bright picture.
constexpr Color WindowFill{0.06f, 0.06f, 0.08f, 0.96f};

void BuildHeader(GameObject& panel, VariableView& view) {
    GameObject& title = Child("Title", panel);
    // (120 - 72) / 2 = 24 below the top edge centres the 72 high title in the header.
    Place(title, {0, 1}, {0, 1}, {Theme::spacingLarge, -(HeaderHeight - 72) / 2}, {300, 72});
    AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText("变量");

    Button& close = Widgets::MakeButton(panel, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    // (120 - 88) / 2 = 16 below the top edge puts the button's middle at 60, level with the
    // title's.
    Place(close.Object(), {1, 1}, {1, 1}, {-Theme::spacing, -(HeaderHeight - Theme::tapTarget) / 2},
          {160, Theme::tapTarget});
    view.backButton = close;
}

void BuildList(GameObject& panel, VariableView& view) {
    GameObject& scroll = Child("VariableScroll", panel);
    RectTransform& rect = scroll.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // With a centred pivot, 144 less height would leave 72 free at each end. The shift of 48 down
    // turns that into 120 at the top for the header and 24 at the bottom, so size and position
    // must change together.
    rect.SetSizeDelta({-2 * Theme::spacing, -(HeaderHeight + Theme::spacing)});
    rect.SetAnchoredPosition({0, -(HeaderHeight - Theme::spacing) / 2});
    const ScrollView parts = AddScrollView(scroll, "Rows", false);
    GameObject& content = parts.content.Object();
    VerticalLayoutGroup& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.SetSpacing(Theme::spacingSmall);
    layout.SetChildControlWidth(true);
    // The column sets widths only. A row's height comes from its own fitter, and controlling it
    // here too would have two components writing one value.
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    // The content becomes as tall as its rows, which gives the scroll view its range.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    view.scrollRect = parts.scroll;
    view.contentContainer = parts.content;
}

/// A row grows with its description: the name and value on one line, the description wrapped under them.
ObjectTemplate VariableRowTemplate() {
    return {"VariableItem", [](GameObject& root) {
                // A starting size: in the list, the column sets the width and the fitter below
                // sets the height.
                root.Transform().SetSizeDelta({PanelWidth - 2 * Theme::spacing, IconSize + 2 * Theme::spacing});
                AddPanel(root, {1, 1, 1, 0.05f}, Theme::buttonRadius, 0);
                VariableItemUI& row = root.AddComponent<VariableItemUI>();
                VerticalLayoutGroup& layout = root.AddComponent<VerticalLayoutGroup>();
                // Left, right, top, bottom. With the spacing of 4, a row is 12 + 48 + 4 + 24 = 88
                // high plus its wrapped description.
                layout.SetPadding({TextLeft, Theme::spacing, Theme::spacingSmall, Theme::spacing});
                layout.SetSpacing(4);
                layout.SetChildControlWidth(true);
                // Unlike the column, a row does control heights: the header gets its preferred 48,
                // the description what its text needs.
                layout.SetChildControlHeight(true);
                layout.SetChildForceExpandWidth(true);
                layout.SetChildForceExpandHeight(false);
                root.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);

                GameObject& icon = Child("Icon", root);
                // Without this the layout would stack the icon as a line of its own above the
                // name. It is placed by hand in the left padding instead.
                icon.AddComponent<LayoutElement>().SetIgnoreLayout(true);
                Place(icon, {0, 1}, {0, 1}, {Theme::spacing, -Theme::spacing}, {IconSize, IconSize});
                row.iconImage = AddIcon(icon, "UI/Common/Variables");
                row.defaultIcon = BuiltInResources::LoadSprite("UI/Common/Variables");

                GameObject& header = Child("Header", root);
                header.AddComponent<LayoutElement>().SetPreferredHeight(NameHeight);
                GameObject& name = Child("Name", header);
                RectTransform& nameRect = name.Transform();
                nameRect.SetAnchors({0, 0}, {1, 1});
                nameRect.SetPivot({0, 0.5f});
                // Stretched over the header except for the last 160, which the value takes. In a
                // row 592 wide, 448 remain inside the padding, so the name gets 288.
                nameRect.SetSizeDelta({-ValueWidth, 0});
                nameRect.SetAnchoredPosition({0, 0});
                row.nameText = AddText(name, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
                GameObject& value = Child("Value", header);
                Place(value, {1, 0.5f}, {1, 0.5f}, {0, 0}, {ValueWidth, NameHeight});
                row.valueText = AddText(value, Theme::bodySize, Theme::accent, TextAnchor::MiddleRight, true);

                GameObject& description = Child("Description", root);
                row.descriptionText =
                    AddText(description, Theme::captionSize, Theme::textSecondary, TextAnchor::UpperLeft);
            }};
}

}  // namespace

VariableView& BuildVariablePanel(GameObject& parent) {
    // The panel connects its buttons as it is created: only once they are all set.
    ConstructionScope scope;
    // Over the whole screen, so that the paused story takes no tap while the list is open.
    GameObject& root = Stretched("VariablePanel", parent);
    root.AddComponent<Image>().SetColor(Theme::scrim);
    VariableView& view = root.AddComponent<VariableView>();

    GameObject& window = Child("Window", root);
    RectTransform& rect = window.Transform();
    rect.SetAnchors({1, 0}, {1, 1});
    rect.SetPivot({1, 0.5f});
    // The anchors span the right edge from bottom to top, so the height follows the screen, less
    // 24 at each end, while the width stays 640.
    rect.SetSizeDelta({PanelWidth, -2 * Theme::spacing});
    rect.SetAnchoredPosition({-Theme::spacing, 0});
    AddPanel(window, WindowFill);
    BuildHeader(window, view);
    BuildList(window, view);
    view.variableItemTemplate = VariableRowTemplate();
    // Hidden while the scope is still open, so the caller receives an inactive panel whose view
    // has all the fields set above.
    root.SetActive(false);
    return view;
}

}  // namespace Reelplot
