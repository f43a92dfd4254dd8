/*
 * Builds the achievement interface: the full-screen list, the row it repeats and the popup shown
 * on an unlock. Rows and popup are returned as templates, whose functions fill a root object and
 * store the created texts, images and buttons in the component that drives them. The panel is
 * built at once under its parent and hands the row template to its view. Row heights and text
 * columns derive from shared constants, so a changed line or icon size moves everything that
 * depends on it.
 */
#include "app/templates/progress_screen_parts.h"
#include "app/templates/progress_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "menus/achievement_item_ui.h"
#include "menus/achievement_unlock_view.h"
#include "menus/achievement_view.h"

namespace Reelplot {

using namespace TemplateParts;
using namespace ProgressScreenParts;

namespace {

/// The title, chapter and description lines, with as much room under the last as over the first.
constexpr float TextMargin = 20;
constexpr float TitleHeight = 48;
constexpr float ChapterHeight = 34;
constexpr float DescriptionHeight = 36;
constexpr float LineGap = 2;
// Each top is counted downwards from the row's upper edge: 20 + 48 + 2 puts the chapter at 70, 70
// + 34 + 2 the description at 106, and 106 + 36 + 20 makes the row 162 high.
constexpr float ChapterTop = TextMargin + TitleHeight + LineGap;
constexpr float DescriptionTop = ChapterTop + ChapterHeight + LineGap;
constexpr float RowHeight = DescriptionTop + DescriptionHeight + TextMargin;
constexpr float IconSize = 104;
constexpr Vector2 RewardSize{240, Theme::tapTarget};
constexpr Vector2 FilterSize{360, Theme::tapTarget};

// The three lines share one column between the icon and the reward button, with a gap on both
// sides of each. The column keeps the button's width free even while the button is hidden, so the
// texts do not shift when it appears.
void BuildRowTexts(GameObject& root, AchievementItemUI& row) {
    const float left = Theme::spacing * 2 + IconSize;
    const float right = RewardSize.x + Theme::spacing * 2;
    GameObject& title = Child("Title", root);
    RectTransform& titleRect = title.Transform();
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.SetPivot({0, 1});
    // The anchors span the row's width, so the size delta is what is taken off it. In a row 1000
    // wide the text gets 1000 - 104 - 240 = 656, less four times the spacing. The pivot on the
    // left lets the position be the left margin itself.
    titleRect.SetSizeDelta({-(left + right), TitleHeight});
    titleRect.SetAnchoredPosition({left, -TextMargin});
    row.titleText = AddText(title, Theme::bodySize + 4, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& chapter = Child("Chapter", root);
    RectTransform& chapterRect = chapter.Transform();
    chapterRect.SetAnchors({0, 1}, {1, 1});
    chapterRect.SetPivot({0, 1});
    chapterRect.SetSizeDelta({-(left + right), ChapterHeight});
    chapterRect.SetAnchoredPosition({left, -ChapterTop});
    row.chapterText = AddText(chapter, Theme::captionSize - 2, Theme::accent, TextAnchor::MiddleLeft);
    GameObject& description = Child("Description", root);
    RectTransform& descriptionRect = description.Transform();
    descriptionRect.SetAnchors({0, 1}, {1, 1});
    descriptionRect.SetPivot({0, 1});
    descriptionRect.SetSizeDelta({-(left + right), DescriptionHeight});
    descriptionRect.SetAnchoredPosition({left, -DescriptionTop});
    row.descriptionText = AddText(description, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleLeft);
}

// The button is made with an empty label because its content is three separate children: the coin
// and the amount from the left, the caption 领取 from the right. Only the amount is kept in the row.
void BuildRewardButton(GameObject& root, AchievementItemUI& row) {
    Button& reward = Widgets::MakeButton(root, "RewardButton", "", Widgets::ButtonStyle::Primary);
    Place(reward.Object(), {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, RewardSize);
    GameObject& coin = Child("Coin", reward.Object());
    Place(coin, {0, 0.5f}, {0, 0.5f}, {Theme::spacing, 0}, {44, 44});
    AddIcon(coin, "UI/Economy/Coin");
    GameObject& amount = Child("Amount", reward.Object());
    // 52 is the coin's 44 plus a gap of 8.
    Place(amount, {0, 0.5f}, {0, 0.5f}, {Theme::spacing + 52, 0}, {80, 48});
    row.coinAmountText = AddText(amount, Theme::bodySize, Theme::textOnAccent, TextAnchor::MiddleLeft, true);
    GameObject& caption = Child("Caption", reward.Object());
    Place(caption, {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, {80, 48});
    AddText(caption, Theme::bodySize, Theme::textOnAccent, TextAnchor::MiddleRight, true).SetText("领取");
    row.rewardButton = reward;
    // Hidden from the start, so a row shows no reward until the button is switched on.
    reward.Object().SetActive(false);
}

// Fills the right side of the header: the chapter dropdown at the edge and the completion rate to
// its left.
void BuildFilter(GameObject& panel, AchievementView& view) {
    GameObject& object = Child("ChapterFilter", panel);
    // Half of the height that the filter leaves free in the header goes above it, which centres it
    // vertically. The rate below does the same with its height of 56.
    Place(object, {1, 1}, {1, 1}, {-EdgeMargin, -(HeaderHeight - FilterSize.y) / 2}, FilterSize);
    AddPanel(object, Theme::panel, Theme::buttonRadius);
    Dropdown& filter = object.AddComponent<Dropdown>();
    GameObject& caption = Child("Caption", object);
    RectTransform& captionRect = caption.Transform();
    captionRect.Stretch();
    // After stretching, the negative width takes one spacing off each side.
    captionRect.SetSizeDelta({-2 * Theme::spacing, 0});
    filter.SetCaptionText(&AddText(caption, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleLeft));
    GameObject& arrow = Child("Arrow", object);
    Place(arrow, {1, 0.5f}, {1, 0.5f}, {-Theme::spacing, 0}, {36, 36});
    AddIcon(arrow, "UI/Common/ArrowDown");
    filter.SetItemHeight(Theme::tapTarget);
    // Five entries fit; a longer list gets no taller.
    filter.SetMaxListHeight(Theme::tapTarget * 5);
    view.chapterFilter = filter;

    GameObject& rate = Child("CompletionRate", panel);
    // Its right edge lies one gap left of the filter, so a wider filter pushes the rate along.
    Place(rate, {1, 1}, {1, 1}, {-(EdgeMargin + FilterSize.x + Theme::spacing), -(HeaderHeight - 56) / 2}, {300, 56});
    view.completionRateText = AddText(rate, Theme::bodySize, Theme::accent, TextAnchor::MiddleRight, true);
}

}  // namespace

ObjectTemplate AchievementRowTemplate() {
    return {"AchievementRow", [](GameObject& root) {
                root.Transform().SetSizeDelta({0, RowHeight});
                AddPanel(root, Theme::panel, Theme::panelRadius);
                // The list's layout sets the height of its children, so the row states its height
                // here as well as in its size.
                root.AddComponent<LayoutElement>().SetPreferredHeight(RowHeight);
                AchievementItemUI& row = root.AddComponent<AchievementItemUI>();
                row.canvasGroup = root.AddComponent<CanvasGroup>();
                GameObject& icon = Child("Icon", root);
                Place(icon, {0, 0.5f}, {0, 0.5f}, {Theme::spacing, 0}, {IconSize, IconSize});
                row.iconImage = AddIcon(icon, "UI/Menus/Achievement");
                GameObject& lock = Child("Lock", icon);
                // The lock's centre lies 8 inside the icon's lower right corner. At 48 wide it
                // reaches 24 from there, so it juts out 16 past the icon on both sides.
                Place(lock, {1, 0}, {0.5f, 0.5f}, {-8, 8}, {48, 48});
                row.lockIcon = AddIcon(lock, "UI/Menus/Lock");
                BuildRowTexts(root, row);
                BuildRewardButton(root, row);
            }};
}

// The view sits on the outer screen object, while the panel inside it is given to the view as its
// root panel.
AchievementView& BuildAchievementPanel(GameObject& parent) {
    const FullScreen parts = AddFullScreen(parent, "AchievementScreen", "成就");
    GameObject& panel = parts.panel;
    AchievementView& view = parts.screen.AddComponent<AchievementView>();
    view.rootPanel = panel;
    view.closeButton = parts.back;
    BuildFilter(panel, view);
    RectTransform& content = AddScrollBody(panel, "List");
    VerticalLayoutGroup& rows = content.Object().AddComponent<VerticalLayoutGroup>();
    rows.SetSpacing(Theme::spacing);
    rows.SetChildControlWidth(true);
    rows.SetChildForceExpandWidth(true);
    // Heights come from the rows' preferred height. Without forced expansion a short list keeps
    // its rows at that height instead of spreading them over the space.
    rows.SetChildControlHeight(true);
    rows.SetChildForceExpandHeight(false);
    view.achievementContainer = content;
    view.achievementItemTemplate = AchievementRowTemplate();
    return view;
}

ObjectTemplate AchievementUnlockPopupTemplate() {
    return {"AchievementUnlockPopup", [](GameObject& root) {
                // The popup's centre is anchored to the parent's top edge, so in the position
                // built here its upper half lies above that edge.
                Place(root, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, AchievementUnlockPopupSize);
                AddPanel(root, Theme::panel, 60);
                AchievementUnlockView& popup = root.AddComponent<AchievementUnlockView>();
                popup.canvasGroup = root.AddComponent<CanvasGroup>();
                // It comes down over the picture where other notices fill the top: a tap goes through to what is
                // under it.
                popup.canvasGroup->SetBlocksRaycasts(false);
                GameObject& icon = Child("Icon", root);
                Place(icon, {0, 0.5f}, {0, 0.5f}, {Theme::spacing + 8, 0}, {80, 80});
                popup.iconImage = AddIcon(icon, "UI/Menus/Achievement");
                GameObject& title = Child("Title", root);
                RectTransform& titleRect = title.Transform();
                titleRect.Stretch();
                // On the left the title leaves out the icon's 80, its offset of 8 and two gaps, on
                // the right one gap: 88 plus three spacings in all.
                titleRect.SetSizeDelta({-(80 + 3 * Theme::spacing + 8), 0});
                // The centre moves right by half the difference of the two margins, (88 + spacing)
                // / 2. Change the icon's size or offset and both this and the width above must
                // follow.
                titleRect.SetAnchoredPosition({(80 + Theme::spacing + 8) / 2.0f, 0});
                popup.titleText = AddText(title, Theme::bodySize + 4, Theme::accent, TextAnchor::MiddleLeft, true);
            }};
}

}  // namespace Reelplot
